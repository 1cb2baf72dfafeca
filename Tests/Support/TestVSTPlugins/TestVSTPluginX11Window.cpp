#include "TestVSTPlugins/TestVSTPluginWindow.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace Vela::Testing::TestVSTWindow
{
namespace
{
// The editor's colour, which a test finds in the host's window: a blue no skin uses.
unsigned long constexpr kEditorPixel = 0x2a5db0;

struct CEditorWindow
{
    Display* m_Display = nullptr;
    Window m_Window = 0;
};

// A parent that is gone makes the requests fail: the editor then shows nothing, as a
// plug-in that checks its calls would.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}
}

void* Open(void* parentView, int width, int height)
{
    auto const parent = static_cast<Window>(reinterpret_cast<std::uintptr_t>(parentView));
    if (parent == 0)
        return nullptr;
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    XErrorHandler const previous = XSetErrorHandler(&IgnoreError);
    Window const window = XCreateSimpleWindow(display, parent, 0, 0, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, kEditorPixel, kEditorPixel);
    XMapWindow(display, window);
    XSync(display, False);
    XSetErrorHandler(previous);
    return new CEditorWindow{display, window};
}

void Close(void* handle)
{
    auto* const editor = static_cast<CEditorWindow*>(handle);
    if (editor == nullptr)
        return;
    XErrorHandler const previous = XSetErrorHandler(&IgnoreError);
    XDestroyWindow(editor->m_Display, editor->m_Window);
    XSync(editor->m_Display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(editor->m_Display);
    delete editor;
}
}
