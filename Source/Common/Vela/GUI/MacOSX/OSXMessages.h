#pragma once

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/GUI/MacOSX/OSXSelectors.h"

// Sends by the selectors of the table (OSXSelectors.h), for the helpers of OSXGUIUtils: Cocoa
// code writes [view frame], the helpers write SendNamed<Rect>(view, Selectors::kFrame). A nil
// receiver answers zero.
// Thread: the receiver's.
namespace Vela::GUI::OSXGUIUtils
{
// The registered selector of the entry.
// Thread: any.
inline Platform::ObjC::Selector GetSelector(CCocoaSelector const& selector)
{
    return Platform::ObjC::RegisterSelector(selector.m_Name);
}

template <typename Result, typename... Arguments>
Result SendNamed(Platform::ObjC::Object* receiver, CCocoaSelector const& selector, Arguments... arguments)
{
    return Platform::ObjC::Send<Result>(receiver, GetSelector(selector), arguments...);
}

// respondsToSelector: of the entry's selector; false for nil.
inline bool RespondsTo(Platform::ObjC::Object* object, CCocoaSelector const& selector)
{
    return SendNamed<Platform::ObjC::Bool>(object, Selectors::kRespondsToSelector, GetSelector(selector)) != 0;
}
}
