/*
 * Shows a panel in a borderless window for as long as a CPanelWindow lives. The constructor writes
 * the panel and its drawer into two instance variables of the content view, and the view's
 * drawRect: reads them back and calls the drawer. The view class must therefore come from
 * BuildPanelViewClass, which adds those variables.
 */
#include "Platform/Cocoa/PanelWindow.h"

namespace Platform::Cocoa
{
namespace
{
void DrawPanelView(Object* self, Selector, Rect)
{
    void* panel = nullptr;
    void* drawer = nullptr;
    Platform::ObjC::GetInstanceVariable(self, "m_Panel", panel);
    Platform::ObjC::GetInstanceVariable(self, "m_Drawer", drawer);
    // The panel is null once the CPanelWindow has gone, and a view that outlives it then draws
    // nothing.
    if (panel != nullptr && drawer != nullptr)
        reinterpret_cast<PanelDrawer>(drawer)(panel);
}
}

CPanelWindow::CPanelWindow(Class* viewClass, PixelRect const& frame, void const* panel, PanelDrawer drawer,
                           bool toolTip, Object* owner)
{
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    double const screenHeight = windowSystem == nullptr ? 0.0 : windowSystem->GetScreenHeight();
    double const width = frame.m_Width;
    double const height = frame.m_Height;
    // Turns a top-left place into a bottom-left origin: with a screen height of 1080, a frame at y
    // 100 and 200 high starts at 1080 - 100 - 200 = 780.
    m_Window = Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClasses().m_Window),
                             RegisterSelector("initWithContentRect:styleMask:backing:defer:"),
                             Rect{{double(frame.m_X), screenHeight - frame.m_Y - height}, {width, height}},
                             NSWindowStyleMaskBorderless, NSBackingStoreBuffered, Platform::ObjC::kNo);
    // The window system hears of the kind with the content view.
    if (CWindowState* const state = GetWindowState(m_Window))
        state->m_ToolTip = toolTip;
    // A child before the content view comes, so that the window system hears of the editor with
    // the window's first style.
    if (owner != nullptr)
        Send<void>(owner, RegisterSelector("addChildWindow:ordered:"), m_Window, NSWindowAbove);
    m_View = Platform::ObjC::CreateInstance(viewClass);
    // Both variables are set before the view is initialised and shown, so its first drawing finds
    // them.
    Platform::ObjC::SetInstanceVariable(m_View, "m_Panel", const_cast<void*>(panel));
    Platform::ObjC::SetInstanceVariable(m_View, "m_Drawer", reinterpret_cast<void*>(drawer));
    Send<Object*>(m_View, RegisterSelector("initWithFrame:"), Rect{{}, {width, height}});
    Send<void>(m_Window, RegisterSelector("setContentView:"), m_View);
    // The window holds the view from here on; m_View is a borrowed pointer.
    Send<void>(m_View, GetSelectors().m_Release);
    Send<void>(m_Window, RegisterSelector("orderFront:"), static_cast<Object*>(nullptr));
}

CPanelWindow::~CPanelWindow()
{
    // Done before the close, while the window still holds the view.
    Platform::ObjC::SetInstanceVariable(m_View, "m_Panel", nullptr);
    if (Object* const owner = Send<Object*>(m_Window, RegisterSelector("parentWindow")))
        Send<void>(owner, RegisterSelector("removeChildWindow:"), m_Window);
    Send<void>(m_Window, RegisterSelector("close"));
}

Class* BuildPanelViewClass(Class* viewClass, char const* name)
{
    Class* const view = Platform::ObjC::AllocateClass(viewClass, name);
    Platform::ObjC::AddInstanceVariable(view, "m_Panel", 8, 3);
    Platform::ObjC::AddInstanceVariable(view, "m_Drawer", 8, 3);
    Platform::ObjC::AddTypedMethods(view, {{"isFlipped", AnswerYes}, {"drawRect:", DrawPanelView}});
    Platform::ObjC::RegisterClass(view);
    return view;
}
}
