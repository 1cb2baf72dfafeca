/*
 * Wraps an NSButton whose action travels through an action target and a click command to
 * OnClicked, which notifies the listeners. The target is made with the button and lives until its
 * destructor, while the view appears only in DoCreateInWidget, which connects the two.
 */
#include "Vela/GUI/MacOSX/Widgets/CButton.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Button.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXActionTarget.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

namespace Vela::GUI::Widgets
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;
}

CButton::CButton()
{
    m_ActionTarget = OSXGUIUtils::CreateActionTarget(&m_ClickCommand);
    SetSize({80, 25});
    SetAcceptsFocus(true);
}

CButton::~CButton()
{
    // A Cocoa control does not retain its target, so a view that outlives this object would
    // otherwise keep a dangling pointer after the release below.
    SendNamed<void>(m_NativeView, Selectors::kSetTarget, static_cast<Object*>(nullptr));
    SendNamed<void>(m_ActionTarget, Selectors::kRelease);
}

void CButton::SetText(char const* text)
{
    m_Title = text;
    if (m_NativeView == nullptr)
        return;
    Object* const title = OSXGUIUtils::ToNSString(m_Title.GetString());
    SendNamed<void>(m_NativeView, Selectors::kSetTitle, title);
    SendNamed<void>(title, Selectors::kRelease);
}

void CButton::SetDefault(bool isDefault)
{
    // Without a view both messages go to nil and answer nil, so the check below covers that case
    // too.
    Object* const window = SendNamed<Object*>(m_NativeView, Selectors::kWindow);
    Object* const cell = SendNamed<Object*>(m_NativeView, Selectors::kCell);
    if (window == nullptr || cell == nullptr)
        return;
    // Clearing asks who holds the role first: if "Cancel" is the default, SetDefault(false) on
    // "Ok" leaves it there.
    if (isDefault)
        SendNamed<void>(window, Selectors::kSetDefaultButtonCell, cell);
    else if (SendNamed<Object*>(window, Selectors::kDefaultButtonCell) == cell)
        SendNamed<void>(window, Selectors::kSetDefaultButtonCell, static_cast<Object*>(nullptr));
}

void CButton::Click()
{
    SendNamed<void>(m_NativeView, Selectors::kPerformClick, static_cast<Object*>(nullptr));
}

void CButton::OnClicked()
{
    m_ClickEvent.Notify();
}

bool CButton::DoCreateInWidget(IWidget& parent)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    bool const created = CreateView(parent.GetNativeView(), Platform::Cocoa::GetAppKitClass("NSButton"), "CButton");
    SendNamed<void>(m_NativeView, Selectors::kSetAllowsMixedState, Platform::ObjC::kNo);
    SendNamed<void>(m_NativeView, Selectors::kSetButtonType, Platform::Cocoa::NSButtonTypeMomentaryLight);
    SendNamed<void>(m_NativeView, Selectors::kSetAction, OSXGUIUtils::GetActionSelector());
    SendNamed<void>(m_NativeView, Selectors::kSetTarget, m_ActionTarget);
    SendNamed<void>(m_NativeView, Selectors::kSetBezelStyle, Platform::Cocoa::NSBezelStyleRounded);
    return created;
}
}
