#pragma once

#include "Platform/Cocoa/RunLoop.h"
#include "X11InputViewTest.h"

#include <X11/Xatom.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Platform::Cocoa::Testing
{
// Modal panels run over an editor with an input view, driven by a run-loop timer of the real
// clock that plays the user through XTEST.
class X11ModalPanelTest : public X11InputViewTest
{
protected:
    // One thing the user does once the panel shows, given the panel's window.
    using Step = std::function<void(Window panel)>;

    // Runs the panel's modal loop (run) while the timer plays the steps, one a tick once the
    // panel shows and isDrawn accepts its pixel (2, 2). Ten seconds after the start the modal
    // session of the window that getWindow answers ends with -2, so that no test hangs.
    std::int64_t RunPlaying(std::vector<Step> steps, std::function<bool(std::uint32_t)> isDrawn,
                            std::function<Object*()> getWindow, std::function<std::int64_t()> const& run)
    {
        m_Steps = std::move(steps);
        m_IsDrawn = std::move(isDrawn);
        m_GetWindow = std::move(getWindow);
        m_NextStep = 0;
        m_Deadline = Platform::Cocoa::GetAbsoluteTime() + 10.0;
        Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
        Platform::Cocoa::RunLoopTimer* const timer =
            Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime() + 0.1, 0.1, &Tick, this);
        Platform::Cocoa::AddTimer(loop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
        std::int64_t const answer = run();
        Platform::Cocoa::RemoveTimer(loop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
        Platform::Cocoa::ReleaseTimer(timer);
        return answer;
    }

    // Our dialog window on the screen; None when none shows.
    Window FindPanel() const
    {
        for (Window window : m_Host->GetChildren(DefaultRootWindow(m_Display)))
        {
            if (m_Host->GetProperty(window, "_NET_WM_WINDOW_TYPE", XA_ATOM) ==
                    std::vector<unsigned long>{m_Host->GetAtom("_NET_WM_WINDOW_TYPE_DIALOG")} &&
                m_Host->GetAttributes(window).map_state == IsViewable)
                return window;
        }
        return None;
    }

private:
    static void Tick(Platform::Cocoa::RunLoopTimer*, void* info)
    {
        auto& test = *static_cast<X11ModalPanelTest*>(info);
        if (Platform::Cocoa::GetAbsoluteTime() > test.m_Deadline)
        {
            Platform::ObjC::Send<void>(GetApplication(), Sel("endSheet:returnCode:"), test.m_GetWindow(),
                                       std::int64_t{-2});
            return;
        }
        Window const shown = test.FindPanel();
        if (shown == None || test.m_NextStep >= test.m_Steps.size() ||
            !test.m_IsDrawn(test.m_Host->ReadPixel(shown, 2, 2)))
            return;
        test.m_Steps[test.m_NextStep++](shown);
    }

    std::vector<Step> m_Steps;
    std::function<bool(std::uint32_t)> m_IsDrawn;
    std::function<Object*()> m_GetWindow;
    std::size_t m_NextStep = 0;
    double m_Deadline = 0.0;
};
}
