#pragma once

#include "Vela/DataModel/Objects/CConstCaptureString.h"

namespace Vela::DataModel::Objects
{
// A writable text value with a string description. It notifies only when the text differs
// from the one it holds (null and "" are the same text). Derived classes decide what is stored
// by overriding StoreValue.
// Thread: one thread at a time (the thread that owns the model).
class CCaptureString : public CConstCaptureString, public virtual TICaptureObject<char const*, IConstStringInfo>
{
public:
    // Holds the empty text.
    CCaptureString();

    // When the text differs from the stored one: StoreValue, then value-changed. Otherwise
    // nothing at all.
    void SetValue(char const* text) override;
    void BeginCapture() override;
    void EndCapture() override;

    // Stores the text without notifying; null clears it. The hook SetValue calls.
    virtual void StoreValue(char const* text);
};
}
