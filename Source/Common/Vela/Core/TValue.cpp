/*
 * Emits the four instantiations the header declares extern; other combinations instantiate where
 * used.
 */
#include "Vela/Core/TValue.h"

namespace Vela::Core
{
template class TValue<bool, CEventProvider>;
template class TValue<int, CEventProvider>;
template class TValue<double, CEventProvider>;
template class TValue<char const*, CEventProvider>;
}
