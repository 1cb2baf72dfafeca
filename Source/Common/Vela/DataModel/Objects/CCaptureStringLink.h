#pragma once

#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/TCaptureObjectLink.h"

namespace Vela::DataModel
{
extern template class TBaseCaptureObjectLink<TIConstCaptureObject<char const*, Objects::IConstStringInfo>,
                                             TICaptureObject<char const*, Objects::IConstStringInfo>>;
extern template class TCaptureObjectLink<TIConstCaptureObject<char const*, Objects::IConstStringInfo>,
                                         TICaptureObject<char const*, Objects::IConstStringInfo>>;
}

namespace Vela::DataModel::Objects
{
// Copies one string object's text into another.
// Thread: one thread at a time, as every link.
class CCaptureStringLink : public TCaptureObjectLink<TIConstCaptureObject<char const*, IConstStringInfo>,
                                                     TICaptureObject<char const*, IConstStringInfo>>
{
public:
    using CSource = TIConstCaptureObject<char const*, IConstStringInfo>;
    using CTarget = TICaptureObject<char const*, IConstStringInfo>;

    // Either end may be null.
    CCaptureStringLink(CSource* source, CTarget* target);
};
}
