/*
 * Asks the next handler whether it wants a key; without a handler the answer is no.
 */
#include "Vela/GUI/CKeyboardTarget.h"

namespace Vela::GUI
{
CKeyboardTarget::CKeyboardTarget(IKeyboardTarget* handler)
    : TNextHandler(handler)
{
}

bool CKeyboardTarget::WantsKey(IKeyEvent const& event)
{
    IKeyboardTarget* const handler = GetHandler();
    return handler != nullptr && handler->WantsKey(event);
}
}
