#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include "SkinGUIFakes.h"

#include <functional>

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11MenuTest.h"

namespace Vela::Audio::Plugin::Testing
{
// The GUI connected to the fake engine, opened by a test in the test host's parent window
// under Xvfb, where the test plays the user through XTEST.
class CSkinGUIX11Fixture : public Platform::Cocoa::Testing::X11MenuTest
{
protected:
    // The test host's parent window, where the editor opens, is at (50, 50) on the screen.
    static constexpr int kParentLeft = 50;
    static constexpr int kParentTop = 50;
    // Where PointIntoEditor puts the pointer on the screen.
    static constexpr int kInEditorX = kParentLeft + 10;
    static constexpr int kInEditorY = kParentTop + 10;
    // Menu rows below a margin of 4: items 22 pixels high, separators 9.
    static constexpr int kMenuMargin = 4;
    static constexpr int kItemHeight = 22;
    static constexpr int kSeparatorHeight = 9;

    // Connects, opens and shows the editor; false when it does not open.
    bool OpenEditor(CTestSkinGUI& gui)
    {
        gui.SetConnections(&m_Engine.connections);
        if (!gui.Open(m_HostView))
            return false;
        gui.Show(true);
        return true;
    }

    // Moves the pointer into the editor; true once the GUI sees it there.
    bool PointIntoEditor()
    {
        MovePointer(kInEditorX, kInEditorY);
        return Platform::Cocoa::Testing::RunUntilTrue(
            [] { return GUI::GetMouseScreenPosition() == Core::C2DPoint(kInEditorX, kInEditorY); });
    }

    // Opens the main menu and, on each pass of its loop once its window shows, runs the step on
    // that window and its screen geometry until the step returns true.
    void RunWhileMainMenuTracks(CTestSkinGUI& gui,
                                std::function<bool(Window menu, XWindowAttributes const& geometry)> const& step)
    {
        RunWhileMenuTracks([&] { gui.OpenMenu(); },
                           [&]
                           {
                               Window const menu = FindMenuWindow();
                               return menu != None && step(menu, m_Host->GetAttributes(menu));
                           });
    }

    // Opens the main menu and clicks the row whose middle lies rowMiddle pixels below the
    // menu's top.
    void ClickMainMenuRow(CTestSkinGUI& gui, int rowMiddle)
    {
        RunWhileMainMenuTracks(gui,
                               [&](Window, XWindowAttributes const& geometry)
                               {
                                   MovePointer(geometry.x + 40, geometry.y + rowMiddle);
                                   Click();
                                   return true;
                               });
    }

    GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    CFakeEngine m_Engine;
};
}
