/*
 * Builds an Objective-C class at run time whose instances forward a control's action to an
 * ICommand. CreateActionTarget stores the command pointer in an instance variable, and OnAction
 * reads it back by the same name when the control sends the selector from GetActionSelector.
 */
#include "Vela/GUI/MacOSX/OSXActionTarget.h"

#include "Vela/Core/CCharString.h"
#include "Vela/Core/ICommand.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
using Platform::ObjC::Class;
using Platform::ObjC::Object;
using Platform::ObjC::Selector;

constexpr char kCallbackMember[] = "m_callbackMember";

// Registered once, as the image loads.
Selector const s_OnAction = OSXGUIUtils::GetSelector(Selectors::kOnAction);

void OnAction(Object* self, Selector, Object*)
{
    void* command = nullptr;
    Platform::ObjC::GetInstanceVariable(self, kCallbackMember, command);
    // A target whose variable holds null ignores the action.
    if (command != nullptr)
        static_cast<Vela::Core::ICommand*>(command)->Execute();
}
}

Selector GetActionSelector()
{
    return s_OnAction;
}

Class* GetActionTargetClass()
{
    Vela::Core::CCharString name;
    name.Attach(GetUniqueClassName("COSXActionTarget"));
    if (Class* const found = FindRuntimeClass(name.GetString()))
        return found;
    Class* const built = AllocateRuntimeClass(name.GetString(), nullptr);
    AddObjCMethod(built, s_OnAction, OnAction);
    // Has to come before RegisterRuntimeClass, as the Objective-C runtime accepts new instance
    // variables only while a class is still unregistered.
    Platform::ObjC::AddInstanceVariable(built, kCallbackMember, sizeof(void*), 3);
    return RegisterRuntimeClass(built) ? built : nullptr;
}

Object* CreateActionTarget(Vela::Core::ICommand* command)
{
    Object* const target = Platform::ObjC::CreateInstance(GetActionTargetClass());
    Platform::ObjC::SetInstanceVariable(target, kCallbackMember, command);
    return target;
}
}
