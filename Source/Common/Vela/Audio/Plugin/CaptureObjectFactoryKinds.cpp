/*
 * Compiles the factory templates for curves, surfaces, strings and custom properties in this one
 * unit. The header's extern template declarations keep the including units from instantiating
 * them, so their calls link to the code made here. Each extern declaration needs a definition here
 * with the same arguments, or the link fails.
 */
#include "Vela/Audio/Plugin/CaptureObjectFactoryKinds.h"

namespace Vela::Audio::Plugin
{
// An explicit instantiation compiles the template's members even when nothing calls them, so a
// member added to the template must compile for all four kinds.
template class TMTCaptureObjectFactory<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                       DataModel::Objects::CCurveInfo>;
template class TMTCaptureObjectFactory<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo,
                                       DataModel::Objects::CSurfaceInfo>;
template class TMTCaptureObjectFactory<char const*, DataModel::Objects::IConstStringInfo,
                                       DataModel::Objects::CStringInfo>;
template class TMTCaptureObjectFactory<DataModel::Objects::IDynamicPropertyValue const&,
                                       DataModel::Objects::IConstCustomPropertyInfo,
                                       DataModel::Objects::CCustomPropertyInfo>;

// A separate template from the one above, so it needs its own four instantiations.
template class TMTRefCountCaptureObjectFactory<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                               DataModel::Objects::CCurveInfo>;
template class TMTRefCountCaptureObjectFactory<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo,
                                               DataModel::Objects::CSurfaceInfo>;
template class TMTRefCountCaptureObjectFactory<char const*, DataModel::Objects::IConstStringInfo,
                                               DataModel::Objects::CStringInfo>;
template class TMTRefCountCaptureObjectFactory<DataModel::Objects::IDynamicPropertyValue const&,
                                               DataModel::Objects::IConstCustomPropertyInfo,
                                               DataModel::Objects::CCustomPropertyInfo>;
}
