/*
 * Creates a real AppKit window through Objective-C messages sent by selector name, and ties its
 * life on screen to a C++ scope.
 */
#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"

namespace Vela::Testing
{
// A titled window with a content of 300 by 200, shown; closed and released when it goes. The
// host's window in which the tests embed what they test.
class CShownWindow
{
public:
    CShownWindow()
    {
        Platform::ObjC::Object* const window =
            Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow"));
        // The result of the initializer is kept, not the object it was sent to, because an init
        // method may return a different one.
        m_Window = Send<Platform::ObjC::Object*>(
            window,
            "initWithContentRect:styleMask:backing:defer:", Platform::ObjC::Rect{{100.0, 100.0}, {300.0, 200.0}},
            Platform::Cocoa::NSWindowStyleMaskTitled, Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
        // Without this, close would itself release the window and the destructor's release would
        // be one too many.
        Send<void>(m_Window, "setReleasedWhenClosed:", Platform::ObjC::kNo);
        Send<void>(m_Window, "orderFront:", static_cast<Platform::ObjC::Object*>(nullptr));
    }
    ~CShownWindow()
    {
        Send<void>(m_Window, "close");
        Send<void>(m_Window, "release");
    }
    CShownWindow(CShownWindow const&) = delete;
    CShownWindow& operator=(CShownWindow const&) = delete;

    Platform::ObjC::Object* Get() const { return m_Window; }
    Platform::ObjC::Object* GetContentView() const { return Send<Platform::ObjC::Object*>(m_Window, "contentView"); }

private:
    // Argument types are deduced from the call, so they must match the method's own; hence the
    // cast of the null sender to an object pointer.
    template <typename Result, typename... Arguments>
    static Result Send(Platform::ObjC::Object* receiver, char const* name, Arguments... arguments)
    {
        return Platform::ObjC::Send<Result>(receiver, Platform::ObjC::RegisterSelector(name), arguments...);
    }

    Platform::ObjC::Object* m_Window = nullptr;
};
}
