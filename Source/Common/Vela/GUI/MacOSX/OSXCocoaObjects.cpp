#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

#include <cstdint>

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
using Platform::ObjC::Object;

// A class that this image's AppKit does not have (yet) matches no object.
Object* CastToAppKitClass(Object* object, char const* name)
{
    if (object == nullptr)
        return nullptr;
    Platform::ObjC::Class* const runtimeClass = Platform::Cocoa::GetAppKitClass(name);
    return runtimeClass != nullptr ? CastToClass(object, runtimeClass) : nullptr;
}
}

void LoadApplication()
{
    Platform::Cocoa::ApplicationLoad();
    // Once per image, as AppKit's classes are registered: a selector of the table that its class
    // does not answer is reported now rather than when a person first clicks what sends it.
    [[maybe_unused]] static bool const s_SelectorsAnswered = CheckCocoaSelectorTable();
}

Object* GetFirstScreen()
{
    CAutoreleasePool const pool;
    // NSApp keeps the screen; only the array is autoreleased.
    return Platform::ObjC::Send<Object*>(Platform::Cocoa::GetScreens(),
                                         OSXGUIUtils::GetSelector(Selectors::kObjectAtIndex), std::int64_t{0});
}

Platform::ObjC::Rect GetFirstScreenFrame()
{
    return Platform::ObjC::Send<Platform::ObjC::Rect>(GetFirstScreen(), OSXGUIUtils::GetSelector(Selectors::kFrame));
}

Object* CastToEvent(Object* object)
{
    return CastToAppKitClass(object, "NSEvent");
}

Object* CastToCursor(Object* object)
{
    return CastToAppKitClass(object, "NSCursor");
}

Object* CastToWindow(Object* object)
{
    return CastToAppKitClass(object, "NSWindow");
}

Object* CastToView(Object* object)
{
    return CastToAppKitClass(object, "NSView");
}

Object* CastToFont(Object* object)
{
    return CastToAppKitClass(object, "NSFont");
}
}
