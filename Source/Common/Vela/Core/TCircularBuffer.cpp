/*
 * Instantiates the float ring once, matching the header's extern template declaration.
 */
#include "Vela/Core/TCircularBuffer.h"

namespace Vela::Core
{
template class TCircularBuffer<float>;
}
