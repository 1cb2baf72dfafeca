/*
 * Offers keyboard events to the custom widget's handler, fetched anew for each event, and leaves
 * the rest to the base class with the next target given at construction. How an answer counts
 * differs by event: key downs and ups fall through on false, WantsKey does not, and focus changes
 * go to both.
 */
#include "Vela/AppEngine/SkinUI/CCustomWidgetKeyboardHandler.h"

#include "Vela/AppEngine/SkinUI/ICustomWidget.h"

namespace Vela::AppEngine
{
CCustomWidgetKeyboardHandler::CCustomWidgetKeyboardHandler(GUI::IKeyboardTarget& next, ICustomWidget* widget)
    : CKeyboardTarget(&next)
    , m_Widget(widget)
{
}

ICustomWidgetKeyboardHandler* CCustomWidgetKeyboardHandler::GetCustomHandler() const
{
    return m_Widget != nullptr ? m_Widget->GetKeyboardHandler() : nullptr;
}

void CCustomWidgetKeyboardHandler::OnKeyDown(GUI::IKeyEvent const& event)
{
    ICustomWidgetKeyboardHandler* const handler = GetCustomHandler();
    if (handler == nullptr || !handler->OnKeyDown(event))
        CKeyboardTarget::OnKeyDown(event);
}

void CCustomWidgetKeyboardHandler::OnKeyUp(GUI::IKeyEvent const& event)
{
    ICustomWidgetKeyboardHandler* const handler = GetCustomHandler();
    if (handler == nullptr || !handler->OnKeyUp(event))
        CKeyboardTarget::OnKeyUp(event);
}

bool CCustomWidgetKeyboardHandler::WantsKey(GUI::IKeyEvent const& event)
{
    ICustomWidgetKeyboardHandler* const handler = GetCustomHandler();
    // A false from the custom handler is final here; the base is asked only when there is no
    // handler.
    return handler != nullptr ? handler->WantsKey(event) : CKeyboardTarget::WantsKey(event);
}

void CCustomWidgetKeyboardHandler::OnFocusGained(GUI::IEvent const& event)
{
    if (ICustomWidgetKeyboardHandler* const handler = GetCustomHandler())
        handler->OnFocusGained(event);
    // The custom handler has been told by now, before the focus state changes.
    CKeyboardTarget::OnFocusGained(event);
}

void CCustomWidgetKeyboardHandler::OnFocusLost(GUI::IEvent const& event)
{
    if (ICustomWidgetKeyboardHandler* const handler = GetCustomHandler())
        handler->OnFocusLost(event);
    CKeyboardTarget::OnFocusLost(event);
}
}
