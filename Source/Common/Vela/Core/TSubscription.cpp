/*
 * Instantiates the argument-free subscription once, matching the header's extern template
 * declaration.
 */
#include "Vela/Core/TSubscription.h"

namespace Vela::Core
{
template class TSubscription<IEventProvider, ICommand>;
}
