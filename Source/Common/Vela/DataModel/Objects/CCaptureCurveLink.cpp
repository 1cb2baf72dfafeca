/*
 * Compiles here, once, the link templates that copy one curve object into another; the header's
 * extern declarations keep its includers from instantiating them again, and the constructor merely
 * hands both ends to the base.
 */
#include "Vela/DataModel/Objects/CCaptureCurveLink.h"

namespace Vela::DataModel
{
template class TBaseCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>,
                                      TICaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>>;
template class TCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>,
                                  TICaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>>;
}

namespace Vela::DataModel::Objects
{
CCaptureCurveLink::CCaptureCurveLink(CSource* source, CTarget* target)
    : TCaptureObjectLink(source, target)
{
}
}
