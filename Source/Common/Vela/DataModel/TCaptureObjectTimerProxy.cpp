/*
 * Compiles the read-only and writable timer proxies once for curves, strings, surfaces and custom
 * properties; the header's extern declarations keep including files from instantiating them again.
 */
#include "Vela/DataModel/TCaptureObjectTimerProxy.h"

namespace Vela::DataModel
{
// A kind declared extern in the header needs its definition here too, or its users can fail to
// link.
template class TConstCaptureObjectTimerProxy<Math::IFunction const&, Objects::IConstCurveInfo>;
template class TConstCaptureObjectTimerProxy<char const*, Objects::IConstStringInfo>;
template class TConstCaptureObjectTimerProxy<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>;
template class TConstCaptureObjectTimerProxy<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>;
template class TCaptureObjectTimerProxy<Math::IFunction const&, Objects::IConstCurveInfo>;
template class TCaptureObjectTimerProxy<char const*, Objects::IConstStringInfo>;
template class TCaptureObjectTimerProxy<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>;
template class TCaptureObjectTimerProxy<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>;
}
