/*
 * Emits the read-only and writable multi-thread proxies of curves, surfaces and custom properties
 * once, so that files seeing the header's extern declarations link to this copy instead of
 * instantiating their own.
 */
#include "Vela/DataModel/TObjectMTProxy.h"

namespace Vela::DataModel
{
template class TConstObjectMTProxy<Math::IFunction, Objects::IConstCurveInfo>;
template class TObjectMTProxy<Math::IFunction, Objects::IConstCurveInfo>;
template class TConstObjectMTProxy<Math::IBinaryFunction, Objects::IConstSurfaceInfo>;
template class TObjectMTProxy<Math::IBinaryFunction, Objects::IConstSurfaceInfo>;
template class TConstObjectMTProxy<Objects::IDynamicPropertyValue, Objects::IConstCustomPropertyInfo>;
template class TObjectMTProxy<Objects::IDynamicPropertyValue, Objects::IConstCustomPropertyInfo>;
}
