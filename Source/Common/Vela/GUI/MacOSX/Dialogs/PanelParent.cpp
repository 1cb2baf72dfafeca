/*
 * Links a panel to its parent window for one run and unlinks it afterwards.
 */
#include "Vela/GUI/MacOSX/Dialogs/PanelParent.h"

#include "Platform/Cocoa/AppKit.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include <utility>

namespace Vela::GUI::Dialogs
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;

void AdoptPanel(Object*& parent, Object* panel)
{
    if (Object* const window = std::exchange(parent, nullptr))
        SendNamed<void>(window, Selectors::kAddChildWindowOrdered, panel, Platform::Cocoa::NSWindowAbove);
}

void LeaveParent(Object* panel)
{
    // The panel itself is asked for its parent, since AdoptPanel cleared the caller's pointer;
    // without one nothing is removed.
    if (Object* const window = SendNamed<Object*>(panel, Selectors::kParentWindow))
        SendNamed<void>(window, Selectors::kRemoveChildWindow, panel);
}
}
