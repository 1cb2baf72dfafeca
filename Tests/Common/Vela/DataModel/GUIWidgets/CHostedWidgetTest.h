#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Support/TestWindowSystem.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "WidgetTestObjects.h"

#include <gtest/gtest.h>

// The skin widgets' tests in a key window of the in-memory window system.
namespace Vela::DataModel::GUIWidgets::Testing
{
template <typename Result, typename... Arguments>
Result SendTo(Platform::ObjC::Object* receiver, char const* name, Arguments... arguments)
{
    return Platform::ObjC::Send<Result>(receiver, Platform::ObjC::RegisterSelector(name), arguments...);
}

// A point on and one off the widget of 8 by 8 that the push button and switch tests put at (20, 30).
C2DPoint const kInside(24, 34);
C2DPoint const kOutside(100, 100);

// A key window of the in-memory window system, content 300 by 300 at (100, 100) from the
// screen's bottom left; closed and released when the test ends.
class CKeyWindow
{
public:
    CKeyWindow()
    {
        Platform::ObjC::Object* const window =
            Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow"));
        m_Window = SendTo<Platform::ObjC::Object*>(
            window,
            "initWithContentRect:styleMask:backing:defer:", Platform::ObjC::Rect{{100.0, 100.0}, {300.0, 300.0}},
            Platform::Cocoa::NSWindowStyleMaskTitled, Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
        SendTo<void>(m_Window, "setReleasedWhenClosed:", Platform::ObjC::kNo);
        SendTo<void>(m_Window, "orderFront:", static_cast<Platform::ObjC::Object*>(nullptr));
        SendTo<void>(m_Window, "makeKeyWindow");
    }
    ~CKeyWindow()
    {
        SendTo<void>(m_Window, "close");
        SendTo<void>(m_Window, "release");
    }
    CKeyWindow(CKeyWindow const&) = delete;
    CKeyWindow& operator=(CKeyWindow const&) = delete;

    Platform::ObjC::Object* Get() const { return m_Window; }
    Platform::ObjC::Object* GetContentView() const { return SendTo<Platform::ObjC::Object*>(m_Window, "contentView"); }

private:
    Platform::ObjC::Object* m_Window = nullptr;
};

// A key window whose content holds a host at (0, 0) over a panel of 300 by 300; the widgets
// tested go on the panel. Input goes to the host in its coordinates.
class CHostedWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_WindowSystem);
        ASSERT_TRUE(m_Host.CreatePlainViewInNativeParent(m_Window.GetContentView()));
    }

    // The widget joins the panel at the position.
    void Add(GUI::ILightWidget& widget, C2DPoint position)
    {
        widget.SetPosition(position);
        m_Panel.AddChild(&widget, false);
    }

    GUI::IMouseTarget& Mouse() { return m_Host.GetMouseTarget(); }
    GUI::IKeyboardTarget& Keys() { return m_Host.GetKeyboardTarget(); }

    // A press and a release of the left button at the point, with the modifiers.
    void Click(C2DPoint point, int modifiers = 0)
    {
        Mouse().OnLeftButtonDown(CMouseEvent(point, modifiers, kLeftButton));
        Mouse().OnLeftButtonUp(CMouseEvent(point, modifiers));
    }

    // The key down and its key up, each when the focus holder wants the key, as the view asks.
    void Press(CKeyEvent const& key)
    {
        if (Keys().WantsKey(key))
            Keys().OnKeyDown(key);
        if (Keys().WantsKey(key))
            Keys().OnKeyUp(key);
    }

    // The window's pixel at the host's point after a display pass.
    CRGBColor Shown(C2DPoint point)
    {
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        return ToColor(m_WindowSystem->GetTopLevelSurfaces().back()->GetPixel(point.GetX(), point.GetY()));
    }

    // How many pixels of the host's area show the colour after a display pass.
    int CountShown(C2DRectangle const& area, CRGBColor const& color)
    {
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        Platform::Cocoa::CMemorySurface const& surface = *m_WindowSystem->GetTopLevelSurfaces().back();
        int count = 0;
        for (int y = area.GetY(); y < area.GetY() + area.GetHeight(); ++y)
            for (int x = area.GetX(); x < area.GetX() + area.GetWidth(); ++x)
                count += ToColor(surface.GetPixel(x, y)) == color ? 1 : 0;
        return count;
    }

    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    CKeyWindow m_Window;
    CGreyPanel m_Panel{{300, 300}};
    CLightWidgetHost m_Host{m_Panel, false};
};
}
