#pragma once

#include "Platform/ObjC/Types.h"

namespace Vela::Core
{
class ICommand;
}

// The target of the native controls' actions: an object of the run-time class
// "COSXActionTarget" whose "onAction:" runs the command in its "m_callbackMember", so that a
// push button or check box turns each click into a framework command, synchronously inside
// the Cocoa action.
namespace Vela::GUI::OSXGUIUtils
{
// The selector the controls set as their action with an action target.
// Thread: any.
Platform::ObjC::Selector GetActionSelector();

// The action target class under NSObject, with "onAction:" and the variable
// "m_callbackMember"; built and registered on first use, once per image. Null when it cannot
// be built.
// Thread: GUI.
Platform::ObjC::Class* GetActionTargetClass();

// A new action target running the command, which it does not own: the caller keeps the command
// alive while the target exists, sets the target on its control and releases it when the
// control goes. Made without an init message; nil when none is made.
// Thread: GUI.
Platform::ObjC::Object* CreateActionTarget(Vela::Core::ICommand* command);
}
