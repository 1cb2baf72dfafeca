/*
 * Compiles the members of the formula-bound value here for constants, curves and surfaces, so that
 * files including the header can link to them.
 */
#include "Vela/DataModel/Objects/TParametrizedCaptureObject.h"

namespace Vela::DataModel::Objects
{
// Each argument list must match its extern declaration in the header, or users of that kind can
// fail to link.
template class TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                          TIConstCaptureObjectWrapper<double, IConstParamInfo>>;
template class TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve,
                                          TIConstCaptureObjectWrapper<Math::IFunction const&, IConstCurveInfo>>;
template class TParametrizedCaptureObject<Math::IBinaryFunction, CConstCaptureSurface,
                                          TIConstCaptureObjectWrapper<Math::IBinaryFunction const&, IConstSurfaceInfo>>;
}
