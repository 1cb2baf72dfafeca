#pragma once

// Last among the includes of a test file: it includes Xlib through the test host.
#include "Support/X11TestHost.h"

#include "Platform/Cocoa/Menu.h"
#include "Platform/Cocoa/RunLoop.h"

#include <X11/keysym.h>

#include <chrono>
#include <functional>

namespace Platform::Cocoa::Testing
{
// An editor test that pops up the framework's menus under Xvfb and plays the user while a
// menu tracks: it finds the menu's window, moves the pointer, clicks and presses keys.
class X11MenuTest : public X11EditorTest
{
protected:
    // The background of a menu's window.
    static constexpr std::uint32_t kMenuBackground = 0xF5F5F5U;
    // A menu row is 22 pixels high below a margin of 4.
    static constexpr int kRowMiddle = 4 + 11;
    static constexpr int kRowHeight = 22;

    // The one override-redirect window on the screen once it shows a menu's background.
    Window FindMenuWindow() const
    {
        for (Window window : m_Host->GetChildren(DefaultRootWindow(m_Display)))
        {
            XWindowAttributes const attributes = m_Host->GetAttributes(window);
            if (attributes.override_redirect && attributes.map_state == IsViewable &&
                m_Host->ReadPixel(window, 4, 2) == kMenuBackground)
                return window;
        }
        return None;
    }

    // The menu's window once it shows, which should lie at the point of the screen; None before.
    Window FindMenuWindowAt(int x, int y) const
    {
        Window const window = FindMenuWindow();
        if (window != None)
        {
            XWindowAttributes const geometry = m_Host->GetAttributes(window);
            EXPECT_EQ(x, geometry.x);
            EXPECT_EQ(y, geometry.y);
        }
        return window;
    }

    // How many pixels of the columns from left to right of a row of the menu's window are
    // darker than a disabled title's grey: a check mark's or an enabled title's.
    int CountDarkPixels(Window menuWindow, int row, int left, int right) const
    {
        int dark = 0;
        for (int y = 4 + row * kRowHeight + 4; y < 4 + (row + 1) * kRowHeight - 2; ++y)
        {
            for (int x = left; x < right; ++x)
                dark += m_Host->ReadPixel(menuWindow, x, y) < 0x505050U ? 1 : 0;
        }
        return dark;
    }

    // Runs open, which shows a menu, and returns once the menu closed: open returns then
    // (performClickWithFrame:inView:) or at once (BeginPopUpMenu), and the run loop's passes go
    // on here until it closed. Meanwhile the step is tried at every fire of a timer until it
    // answers true. After five seconds the test fails and Escape ends the menu.
    void RunWhileMenuTracks(std::function<void()> const& open, std::function<bool()> step)
    {
        m_Step = std::move(step);
        m_StepDone = false;
        m_Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        RunLoop* const loop = GetCurrentRunLoop();
        RunLoopTimer* const timer = CreateTimer(GetAbsoluteTime(), 0.01, RunStep, this);
        AddTimer(loop, timer, kCFRunLoopCommonModes);
        open();
        RunUntil(kCFRunLoopDefaultMode, [this] { return m_StepDone && !IsPopUpMenuOpen(); });
        RemoveTimer(loop, timer, kCFRunLoopCommonModes);
        ReleaseTimer(timer);
    }

private:
    static void RunStep(RunLoopTimer*, void* info)
    {
        auto* const self = static_cast<X11MenuTest*>(info);
        if (self->m_StepDone)
            return;
        if (std::chrono::steady_clock::now() > self->m_Deadline)
        {
            ADD_FAILURE() << "the menu still tracks";
            self->m_StepDone = true;
            self->PressKey(XK_Escape);
            return;
        }
        self->m_StepDone = self->m_Step();
    }

    std::function<bool()> m_Step;
    bool m_StepDone = false;
    std::chrono::steady_clock::time_point m_Deadline;
};
}
