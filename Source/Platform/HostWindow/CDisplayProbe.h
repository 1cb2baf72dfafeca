#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::HostWindow
{
// A display connection of its own for a helper thread of a host program: it sees the pop-up
// windows that a plug-in maps while the host's editor thread is held inside the plug-in (a
// menu tracks in a loop of its own inside effEditIdle), and types keys through XTEST, which
// reach the window that holds the keyboard, such as that menu.
// Thread: one thread for the whole life, any but the one that owns the host's window.
class CDisplayProbe
{
public:
    // Opens the display of DISPLAY; IsOpen answers false without one.
    CDisplayProbe();
    ~CDisplayProbe();
    CDisplayProbe(CDisplayProbe const&) = delete;
    CDisplayProbe& operator=(CDisplayProbe const&) = delete;

    bool IsOpen() const;
    // The viewable top-level windows that bypass the window manager (override-redirect): the
    // pop-up menus and tooltips on the screen.
    int CountPopUpWindows() const;
    // One press and release of the key (an X keysym name: "Escape", "Return"); false without
    // XTEST or with a name the display has no key for.
    bool TypeKey(char const* keysymName);
    // The screen's pixels as 0xRRGGBB, row by row, with the pop-up windows on it; false without
    // a display or with a screen of another depth than 24 bits in 32.
    bool ReadScreen(std::vector<std::uint32_t>& pixels, int& width, int& height) const;

private:
    struct CImpl;
    std::unique_ptr<CImpl> m_Impl;
};
}
