#include "Platform/HostWindow/CDisplayProbe.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace Platform::HostWindow
{
namespace
{
// A window that closes between the listing and the question about it is answered by the
// calls' results, never by ending the process.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}
}

struct CDisplayProbe::CImpl
{
    Display* m_Display = nullptr;
    bool m_HasXTest = false;
};

CDisplayProbe::CDisplayProbe()
    : m_Impl(std::make_unique<CImpl>())
{
    m_Impl->m_Display = XOpenDisplay(nullptr);
    if (m_Impl->m_Display == nullptr)
        return;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    m_Impl->m_HasXTest = XTestQueryExtension(m_Impl->m_Display, &eventBase, &errorBase, &major, &minor) != 0;
}

CDisplayProbe::~CDisplayProbe()
{
    if (m_Impl->m_Display != nullptr)
        XCloseDisplay(m_Impl->m_Display);
}

bool CDisplayProbe::IsOpen() const
{
    return m_Impl->m_Display != nullptr;
}

int CDisplayProbe::CountPopUpWindows() const
{
    Display* const display = m_Impl->m_Display;
    if (display == nullptr)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    int (*const previous)(Display*, XErrorEvent*) = XSetErrorHandler(&IgnoreError);
    int popUps = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0)
    {
        for (unsigned index = 0; index < count; ++index)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[index], &attributes) != 0 && attributes.override_redirect &&
                attributes.map_state == IsViewable)
                ++popUps;
        }
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    if (children != nullptr)
        XFree(children);
    return popUps;
}

bool CDisplayProbe::TypeKey(char const* keysymName)
{
    Display* const display = m_Impl->m_Display;
    if (display == nullptr || !m_Impl->m_HasXTest || keysymName == nullptr)
        return false;
    KeySym const keysym = XStringToKeysym(keysymName);
    KeyCode const keycode = keysym != NoSymbol ? XKeysymToKeycode(display, keysym) : 0;
    if (keycode == 0)
        return false;
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    XSync(display, False);
    return true;
}
}
