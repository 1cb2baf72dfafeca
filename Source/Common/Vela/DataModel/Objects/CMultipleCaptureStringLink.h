#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/TMultipleCaptureObjectLink.h"

namespace Vela::DataModel
{
extern template class TMultipleCaptureObjectLink<TIConstCaptureObject<char const*, Objects::IConstStringInfo>,
                                                 TICaptureObject<char const*, Objects::IConstStringInfo>>;
}

namespace Vela::DataModel::Objects
{
// Joins the sources' texts with a separator (empty until set) and writes the result into
// every target, the changed source included when it is also a target.
// Thread: one thread at a time, as every link.
class CMultipleCaptureStringLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<char const*, IConstStringInfo>,
                                        TICaptureObject<char const*, IConstStringInfo>>
{
public:
    using CSource = TIConstCaptureObject<char const*, IConstStringInfo>;
    using CTarget = TICaptureObject<char const*, IConstStringInfo>;

    CMultipleCaptureStringLink() = default;

    // Copies the text; a change refreshes the targets when enabled and not triggered on
    // modify. Null is the empty separator.
    void SetSeparator(char const* separator);
    char const* GetSeparator() const;

protected:
    void Update(CSource* changed) override;

private:
    Core::CCharString m_Separator;
};
}
