/*
 * Hands the next handler to TNextHandler, where relayed mouse calls continue.
 */
#include "Vela/GUI/CMouseTarget.h"

namespace Vela::GUI
{
CMouseTarget::CMouseTarget(IMouseTarget* handler)
    : TNextHandler(handler)
{
}
}
