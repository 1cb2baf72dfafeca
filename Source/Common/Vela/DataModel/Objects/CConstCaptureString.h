#pragma once

#include "Vela/Core/CCapture.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/DataModel/Objects/CStringInfo.h"
#include "Vela/DataModel/TICaptureObject.h"

namespace Vela::DataModel::Objects
{
// A text value, read-only, with its string description and capture state. The object keeps
// its own copy of the text; an unset text reads as "".
// Thread: one thread at a time (the thread that owns the model).
class CConstCaptureString : public virtual TIConstCaptureObject<char const*, IConstStringInfo>
{
public:
    // Copies the text; null gives the empty text.
    explicit CConstCaptureString(char const* text);
    ~CConstCaptureString() override = default;

    Core::IEventProvider& GetValueChangedEventProvider() override;
    // Never null; valid until the next change.
    char const* GetValue() const override;
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstStringInfo const& GetInfo() const override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;

    // For the owner to configure the description.
    CStringInfo& GetWritableInfo();

    CConstCaptureString(CConstCaptureString const&) = delete;
    CConstCaptureString& operator=(CConstCaptureString const&) = delete;

protected:
    // Copies the text without notifying; null clears it. A text inside the current one is safe.
    void AssignText(char const* text);
    void NotifyValueChanged();
    Core::CCapture& GetCapture();

private:
    CStringInfo m_Info;
    Core::CCharString m_Value;
    Core::CEventProvider m_ValueChanged;
    Core::CCapture m_Capture;
};
}
