/*
 * Wraps an NSButton that Cocoa itself toggles on a click before sending its action through the
 * action target and the click command to OnClicked. The checked state lives only in the view,
 * whereas the push-like style is stored here and can be chosen before the view exists.
 */
#include "Vela/GUI/MacOSX/Widgets/CCheckBoxBase.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/Menu.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXActionTarget.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include <cstdint>

namespace Vela::GUI::Widgets
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;
}

CCheckBoxBase::CCheckBoxBase()
{
    m_ActionTarget = OSXGUIUtils::CreateActionTarget(&m_ClickCommand);
    SetSize({18, 18});
    SetAcceptsFocus(true);
}

CCheckBoxBase::~CCheckBoxBase()
{
    // The view does not retain its target, so the pointer has to go before the target is released.
    SendNamed<void>(m_NativeView, Selectors::kSetTarget, static_cast<Object*>(nullptr));
    SendNamed<void>(m_ActionTarget, Selectors::kRelease);
}

void CCheckBoxBase::SetText(char const* text)
{
    m_Label = text;
    if (m_NativeView == nullptr)
        return;
    Object* const label = OSXGUIUtils::ToNSString(m_Label.GetString());
    SendNamed<void>(m_NativeView, Selectors::kSetTitle, label);
    SendNamed<void>(label, Selectors::kRelease);
}

void CCheckBoxBase::SetPushLike(bool pushLike)
{
    m_PushLike = pushLike;
    ApplyStyle();
}

void CCheckBoxBase::SetChecked(bool checked)
{
    // Setting the state sends no action, so OnClicked does not run and code can update the button
    // without reporting an edit.
    SendNamed<void>(m_NativeView, Selectors::kSetState,
                    checked ? Platform::Cocoa::NSControlStateValueOn : Platform::Cocoa::NSControlStateValueOff);
}

bool CCheckBoxBase::IsChecked() const
{
    // A nil view answers 0, which is the off state.
    return SendNamed<std::int64_t>(m_NativeView, Selectors::kState) == Platform::Cocoa::NSControlStateValueOn;
}

void CCheckBoxBase::OnClicked()
{
    if (IButtonEventsHandler* const handler = GetEventsHandler())
        handler->OnClick();
    m_ClickEvent.Notify();
}

bool CCheckBoxBase::DoCreateInWidget(IWidget& parent)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    bool const created =
        CreateView(parent.GetNativeView(), Platform::Cocoa::GetAppKitClass("NSButton"), "CCheckBoxBase");
    // Without a mixed state a click has just on and off to switch between.
    SendNamed<void>(m_NativeView, Selectors::kSetAllowsMixedState, Platform::ObjC::kNo);
    // Brings in a style that SetPushLike stored while there was no view.
    ApplyStyle();
    SendNamed<void>(m_NativeView, Selectors::kSetAction, OSXGUIUtils::GetActionSelector());
    SendNamed<void>(m_NativeView, Selectors::kSetTarget, m_ActionTarget);
    Invalidate();
    return created;
}

void CCheckBoxBase::ApplyStyle()
{
    if (m_NativeView == nullptr)
        return;
    if (m_PushLike)
    {
        SendNamed<void>(m_NativeView, Selectors::kSetButtonType, Platform::Cocoa::NSButtonTypePushOnPushOff);
        SendNamed<void>(m_NativeView, Selectors::kSetBezelStyle, Platform::Cocoa::NSBezelStyleRounded);
    }
    else
    {
        SendNamed<void>(m_NativeView, Selectors::kSetButtonType, Platform::Cocoa::NSButtonTypeSwitch);
    }
}
}
