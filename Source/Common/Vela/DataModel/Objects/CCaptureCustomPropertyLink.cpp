/*
 * Holds the one compiled copy of the link templates that carry a custom property's value from a
 * source to a target; the constructor adds nothing, so all copying behaviour comes from the base
 * link.
 */
#include "Vela/DataModel/Objects/CCaptureCustomPropertyLink.h"

namespace Vela::DataModel
{
template class TBaseCaptureObjectLink<
    TIConstCaptureObject<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>,
    TICaptureObject<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>>;
template class TCaptureObjectLink<
    TIConstCaptureObject<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>,
    TICaptureObject<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>>;
}

namespace Vela::DataModel::Objects
{
CCaptureCustomPropertyLink::CCaptureCustomPropertyLink(CSource* source, CTarget* target)
    : TCaptureObjectLink(source, target)
{
}
}
