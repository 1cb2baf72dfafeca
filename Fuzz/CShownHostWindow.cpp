/*
 * Installs one in-memory window system for the process and opens titled windows on it by sending
 * Objective-C messages by selector name. A window's constructor makes sure of the window system
 * first, then shows the window; the destructor closes it and gives up the reference the
 * constructor took.
 */
#include "CShownHostWindow.h"

#include "FuzzSupport.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"

#include <memory>

namespace Fuzz
{
namespace
{
// The screen of the test executables' window system.
constexpr int kScreenWidth = 1440;
constexpr int kScreenHeight = 900;

template <typename Result, typename... Arguments>
Result Send(Platform::ObjC::Object* receiver, char const* name, Arguments... arguments)
{
    return Platform::ObjC::Send<Result>(receiver, Platform::ObjC::RegisterSelector(name), arguments...);
}
}

Platform::Cocoa::CMemoryWindowSystem& GetMemoryWindowSystem()
{
    // The raw pointer is taken before the move, because ownership passes to the installer. The
    // initializer runs once, so a refused install leaves null and later calls fail too.
    static Platform::Cocoa::CMemoryWindowSystem* const s_System = []
    {
        auto system = std::make_unique<Platform::Cocoa::CMemoryWindowSystem>(kScreenWidth, kScreenHeight);
        Platform::Cocoa::CMemoryWindowSystem* const installed = system.get();
        return Platform::Cocoa::InstallWindowSystem(std::move(system)) ? installed : nullptr;
    }();
    Require(s_System != nullptr, "the in-memory window system is the process's");
    return *s_System;
}

CShownHostWindow::CShownHostWindow()
{
    GetMemoryWindowSystem();
    Platform::ObjC::Object* const window = Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow"));
    m_Window = Send<Platform::ObjC::Object*>(
        window, "initWithContentRect:styleMask:backing:defer:", Platform::ObjC::Rect{{100.0, 100.0}, {300.0, 200.0}},
        Platform::Cocoa::NSWindowStyleMaskTitled, Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
    // By default an AppKit window releases itself on close, which would make the destructor's
    // release one too many.
    Send<void>(m_Window, "setReleasedWhenClosed:", Platform::ObjC::kNo);
    Send<void>(m_Window, "orderFront:", static_cast<Platform::ObjC::Object*>(nullptr));
}

CShownHostWindow::~CShownHostWindow()
{
    Send<void>(m_Window, "close");
    Send<void>(m_Window, "release");
}

Platform::ObjC::Object* CShownHostWindow::GetContentView() const
{
    return Send<Platform::ObjC::Object*>(m_Window, "contentView");
}
}
