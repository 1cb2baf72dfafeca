#include "Vela/GUI/CKeyboardTarget.h"

namespace Vela::GUI
{
CKeyboardTarget::CKeyboardTarget(IKeyboardTarget* handler)
    : m_Handler(handler)
{
}

void CKeyboardTarget::OnKeyDown(IKeyEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnKeyDown(event);
}

void CKeyboardTarget::OnKeyUp(IKeyEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnKeyUp(event);
}

void CKeyboardTarget::OnKeyNotify(IKeyEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnKeyNotify(event);
}

bool CKeyboardTarget::WantsKey(IKeyEvent const& event)
{
    return m_Handler != nullptr && m_Handler->WantsKey(event);
}

void CKeyboardTarget::OnFocusGained(IEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnFocusGained(event);
}

void CKeyboardTarget::OnFocusLost(IEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnFocusLost(event);
}
}
