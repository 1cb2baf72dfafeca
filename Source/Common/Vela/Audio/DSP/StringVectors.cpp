/*
 * Holds the explicit instantiations behind the header's extern template declarations, so the
 * templates' out-of-line members exist for the linker exactly once.
 */
#include "Vela/Audio/DSP/StringVectors.h"

template class Vela::Core::TNCDynamicVector<Vela::Core::CCharString, Vela::Core::CStepGrowthStrategy>;
template class Vela::Core::TDynamicVector<Vela::Core::CCharString, Vela::Core::CStepGrowthStrategy,
                                          Vela::Core::TEqualOperatorCopier>;
template class Vela::Containers::ValueVector<char const*, Vela::Core::CCharString>;
