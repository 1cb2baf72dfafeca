#pragma once

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"

// Sends by selector name, for the helpers of OSXGUIUtils: Cocoa code writes [view frame], the
// helpers write SendNamed<Rect>(view, "frame"). A nil receiver answers zero.
// Thread: the receiver's.
namespace Vela::GUI::OSXGUIUtils
{
template <typename Result, typename... Arguments>
Result SendNamed(Platform::ObjC::Object* receiver, char const* name, Arguments... arguments)
{
    return Platform::ObjC::Send<Result>(receiver, Platform::ObjC::RegisterSelector(name), arguments...);
}

// respondsToSelector: of the selector of that name; false for nil.
inline bool RespondsTo(Platform::ObjC::Object* object, char const* name)
{
    return SendNamed<Platform::ObjC::Bool>(object, "respondsToSelector:", Platform::ObjC::RegisterSelector(name)) != 0;
}
}
