/*
 * Instantiates the pixel access for each layout that the header declares as extern template.
 */
#include "Vela/Graphics/TDIBPixelAccess.h"

namespace Vela::Graphics
{
template class TDIBPixelAccess<CDIB8MonoIterator>;
template class TDIBPixelAccess<CDIB16BGRIterator>;
template class TDIBPixelAccess<CDIB24BGRIterator>;
template class TDIBPixelAccess<CDIB32BGRIterator>;
}
