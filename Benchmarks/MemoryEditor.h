#pragma once

// What the widget benchmarks share: the in-memory window system, a grey panel of light widgets
// and its host in a window, shown by the display pass.
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Support/GreyPanel/CGreyPanel.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Vela::Benchmarks
{
template <typename Result, typename... Arguments>
Result SendTo(Platform::ObjC::Object* receiver, char const* name, Arguments... arguments)
{
    return Platform::ObjC::Send<Result>(receiver, Platform::ObjC::RegisterSelector(name), arguments...);
}

// Once per process; null when another window system is installed.
inline Platform::Cocoa::CMemoryWindowSystem* InstallMemoryWindowSystem()
{
    static Platform::Cocoa::CMemoryWindowSystem* const s_Installed = []
    {
        auto windowSystem = std::make_unique<Platform::Cocoa::CMemoryWindowSystem>(1440, 900);
        Platform::Cocoa::CMemoryWindowSystem* const installed = windowSystem.get();
        return Platform::Cocoa::InstallWindowSystem(std::move(windowSystem)) ? installed : nullptr;
    }();
    return s_Installed;
}

// One pass of the run loop, which displays what was invalidated.
inline void Display()
{
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
}

// Another program offers a text of that many digits on the clipboard, as a paste reads it.
inline void OfferDigits(Platform::Cocoa::CMemoryWindowSystem& windowSystem, std::size_t size)
{
    std::vector<unsigned char> digits(size);
    for (std::size_t index = 0; index < size; ++index)
        digits[index] = static_cast<unsigned char>('0' + index % 10);
    windowSystem.GetMemoryClipboard().TakeForOtherProgram(
        {{"NSStringPboardType"}, {{"NSStringPboardType", std::move(digits)}}});
}

// A window of the panel's size whose content is the panel's host; the widgets on the panel
// leave it before the window closes.
class CEditorWindow
{
public:
    explicit CEditorWindow(Core::C2DSize size)
        : m_Panel(size)
    {
        Platform::ObjC::Object* const window =
            Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow"));
        m_Window = SendTo<Platform::ObjC::Object*>(
            window, "initWithContentRect:styleMask:backing:defer:",
            Platform::ObjC::Rect{{100.0, 100.0}, {double(size.GetWidth()), double(size.GetHeight())}},
            Platform::Cocoa::NSWindowStyleMaskTitled, Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
        SendTo<void>(m_Window, "setReleasedWhenClosed:", Platform::ObjC::kNo);
        SendTo<void>(m_Window, "orderFront:", static_cast<Platform::ObjC::Object*>(nullptr));
        m_Host.CreatePlainViewInNativeParent(SendTo<Platform::ObjC::Object*>(m_Window, "contentView"));
    }
    ~CEditorWindow()
    {
        m_Panel.RemoveAllChildren();
        SendTo<void>(m_Window, "close");
        SendTo<void>(m_Window, "release");
    }
    CEditorWindow(CEditorWindow const&) = delete;
    CEditorWindow& operator=(CEditorWindow const&) = delete;

    Testing::CGreyPanel& GetPanel() { return m_Panel; }
    Testing::CLightWidgetHost& GetHost() { return m_Host; }

private:
    GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Testing::CGreyPanel m_Panel;
    Testing::CLightWidgetHost m_Host{m_Panel, false};
    Platform::ObjC::Object* m_Window = nullptr;
};
}
