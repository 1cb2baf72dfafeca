#pragma once

#include "Vela/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"
#include "Vela/DataModel/TCaptureObjectLink.h"

namespace Vela::DataModel
{
extern template class TBaseCaptureObjectLink<
    TIConstCaptureObject<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>,
    TICaptureObject<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>>;
extern template class TCaptureObjectLink<
    TIConstCaptureObject<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>,
    TICaptureObject<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>>;
}

namespace Vela::DataModel::Objects
{
// Copies one custom property's value into another; the target keeps its own copy.
// Thread: one thread at a time, as every link.
class CCaptureCustomPropertyLink
    : public TCaptureObjectLink<TIConstCaptureObject<IDynamicPropertyValue const&, IConstCustomPropertyInfo>,
                                TICaptureObject<IDynamicPropertyValue const&, IConstCustomPropertyInfo>>
{
public:
    using CSource = TIConstCaptureObject<IDynamicPropertyValue const&, IConstCustomPropertyInfo>;
    using CTarget = TICaptureObject<IDynamicPropertyValue const&, IConstCustomPropertyInfo>;

    // Either end may be null.
    CCaptureCustomPropertyLink(CSource* source, CTarget* target);
};
}
