#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/DataModel/CObjectInfo.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"

namespace Vela::DataModel::Objects
{
// The description of a string value: name, comment and default text, all "" until given.
// Thread: one thread at a time (the thread that owns the model).
class CStringInfo : public CObjectInfo, public virtual IConstStringInfo
{
public:
    CStringInfo() = default;
    // Copy name, comment and default text; listeners stay with the original.
    explicit CStringInfo(IConstStringInfo const& other);
    CStringInfo(CStringInfo const& other) = default;

    // Forward to CopyFrom (one notification).
    CStringInfo& operator=(IConstStringInfo const& other);
    CStringInfo& operator=(CStringInfo const& other);

    char const* GetDefault() const override;

    // Notifies, also when unchanged; null leaves the default unset.
    void SetDefault(char const* text);
    // Takes name, comment and default text, then notifies once.
    void CopyFrom(IConstStringInfo const& other);

private:
    Core::CCharString m_Default;
};
}
