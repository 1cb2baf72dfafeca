#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"

#include <algorithm>

namespace Platform::Cocoa
{
namespace
{
// A standard button of a window's title bar. The window manager draws it: hiding it takes its
// function away (no close box, no minimising or zooming). The window is not retained; it
// forgets its buttons as it deallocates.
class CWindowButtonState : public Platform::ObjC::IObjectState
{
public:
    Object* m_Window = nullptr;
    bool m_Hidden = false;
};

std::unique_ptr<Platform::ObjC::IObjectState> MakeWindowButtonState()
{
    return std::make_unique<CWindowButtonState>();
}

CWindowButtonState& GetButtonState(Object* button)
{
    return *static_cast<CWindowButtonState*>(Platform::ObjC::GetObjectState(button));
}

void SetButtonHidden(Object* self, Selector, Bool hidden)
{
    CWindowButtonState& state = GetButtonState(self);
    state.m_Hidden = hidden != kNo;
    UpdateTopLevelStyle(state.m_Window);
}

Bool IsButtonHidden(Object* self, Selector)
{
    return GetButtonState(self).m_Hidden ? kYes : kNo;
}

// Titled windows have the three buttons; nil for a borderless window and another kind.
Object* GetStandardWindowButton(Object* self, Selector, std::int64_t kind)
{
    CWindowState& state = *GetWindowState(self);
    if (kind < NSWindowCloseButton || kind > NSWindowZoomButton || (state.m_StyleMask & NSWindowStyleMaskTitled) == 0)
        return nullptr;
    Object*& button = state.m_Buttons[kind];
    if (button == nullptr)
    {
        button = Platform::ObjC::CreateInstance(GetAppKitClasses().m_WindowButton);
        GetButtonState(button).m_Window = self;
    }
    return button;
}

Object* GetParentWindow(Object* self, Selector)
{
    return GetWindowState(self)->m_ParentWindow;
}

void RemoveChildWindow(Object* self, Selector, Object* child)
{
    CWindowState* const childState = GetWindowState(child);
    if (childState == nullptr || childState->m_ParentWindow != self)
        return;
    childState->m_ParentWindow = nullptr;
    std::vector<Object*>& children = GetWindowState(self)->m_ChildWindows;
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

// Only above (NSWindowAbove) is ordered: the child moves with its parent and shows above it.
// A window that is its own ancestor, or an embedding window, is no child.
void AddChildWindow(Object* self, Selector, Object* child, std::int64_t ordering)
{
    CWindowState* const childState = GetWindowState(child);
    if (childState == nullptr || ordering != NSWindowAbove || IsEmbeddingWindow(child))
        return;
    for (Object* ancestor = self; ancestor != nullptr; ancestor = GetWindowState(ancestor)->m_ParentWindow)
    {
        if (ancestor == child)
            return;
    }
    if (childState->m_ParentWindow != nullptr)
        RemoveChildWindow(childState->m_ParentWindow, nullptr, child);
    childState->m_ParentWindow = self;
    GetWindowState(self)->m_ChildWindows.push_back(child);
    // A window given a new parent (an editor opened again in another host window) takes the
    // window manager's hints again, its transient-for now the window of the open editor.
    UpdateTopLevelStyle(child);
    if (childState->m_Visible)
        Send<void>(child, Platform::ObjC::RegisterSelector("orderFront:"), static_cast<Object*>(nullptr));
}

Object* GetChildWindows(Object* self, Selector)
{
    return CreateAutoreleasedArray(GetWindowState(self)->m_ChildWindows);
}
}

Rect GetContentRectForFrameRect(Rect const& frame, std::int64_t)
{
    return frame;
}

bool IsWindowButtonHidden(Object* window, std::int64_t kind)
{
    CWindowState const* const state = GetWindowState(window);
    if (state == nullptr || kind < NSWindowCloseButton || kind > NSWindowZoomButton)
        return false;
    Object* const button = state->m_Buttons[kind];
    return button != nullptr && GetButtonState(button).m_Hidden;
}

bool HasCloseBox(Object* window)
{
    CWindowState const* const state = GetWindowState(window);
    return state != nullptr && (state->m_StyleMask & NSWindowStyleMaskClosable) != 0 &&
           !IsWindowButtonHidden(window, NSWindowCloseButton);
}

void MoveChildWindows(Object* window, double dx, double dy)
{
    // A child may go away while another moves (a handler of its move notification).
    std::vector<Object*> const children = GetWindowState(window)->m_ChildWindows;
    for (Object* child : children)
    {
        CWindowState const* const state = GetWindowState(child);
        if (state == nullptr || state->m_ParentWindow != window)
            continue;
        Point const origin = state->m_Frame.m_Origin;
        Send<void>(child, Platform::ObjC::RegisterSelector("setFrameOrigin:"), Point{origin.m_X + dx, origin.m_Y + dy});
    }
}

void RaiseChildWindows(Object* window)
{
    std::vector<Object*> const children = GetWindowState(window)->m_ChildWindows;
    for (Object* child : children)
    {
        CWindowState const* const state = GetWindowState(child);
        if (state != nullptr && state->m_ParentWindow == window && state->m_Visible)
            Send<void>(child, Platform::ObjC::RegisterSelector("orderFront:"), static_cast<Object*>(nullptr));
    }
}

void ReleaseWindowParts(Object* window)
{
    CWindowState& state = *GetWindowState(window);
    for (Object*& button : state.m_Buttons)
    {
        if (button == nullptr)
            continue;
        // Somebody may still hold the button: it no longer reaches the window.
        GetButtonState(button).m_Window = nullptr;
        Send<void>(button, GetSelectors().m_Release);
        button = nullptr;
    }
    Send<void>(state.m_DefaultButtonCell, GetSelectors().m_Release);
    state.m_DefaultButtonCell = nullptr;
    if (state.m_ParentWindow != nullptr)
        RemoveChildWindow(state.m_ParentWindow, nullptr, window);
    for (Object* child : state.m_ChildWindows)
        GetWindowState(child)->m_ParentWindow = nullptr;
    state.m_ChildWindows.clear();
}

void AddWindowPartMethods(Class* window)
{
    Platform::ObjC::AddTypedMethods(window, {{"standardWindowButton:", GetStandardWindowButton},
                                             {"parentWindow", GetParentWindow},
                                             {"childWindows", GetChildWindows},
                                             {"addChildWindow:ordered:", AddChildWindow},
                                             {"removeChildWindow:", RemoveChildWindow}});
}

void BuildPanelClasses(AppKitClasses& classes)
{
    classes.m_Panel = Platform::ObjC::AllocateClass(classes.m_Window, "NSPanel");
    Platform::ObjC::RegisterClass(classes.m_Panel);

    classes.m_WindowButton =
        Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "VelaStandardWindowButton");
    Platform::ObjC::SetInstanceStateMaker(classes.m_WindowButton, MakeWindowButtonState);
    Platform::ObjC::AddTypedMethods(classes.m_WindowButton,
                                    {{"setHidden:", SetButtonHidden}, {"isHidden", IsButtonHidden}});
    Platform::ObjC::RegisterClass(classes.m_WindowButton);
}
}
