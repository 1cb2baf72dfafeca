#include "Vela/GUI/CKeyboardTarget.h"

namespace Vela::GUI
{
CKeyboardTarget::CKeyboardTarget(IKeyboardTarget* handler)
    : m_Handler(handler)
{
}

bool CKeyboardTarget::WantsKey(IKeyEvent const& event)
{
    return m_Handler != nullptr && m_Handler->WantsKey(event);
}
}
