#pragma once

#include "AppKitTestViews.h"

// Views that take the keys, for the window tests of both window systems: each accepts the
// first responder and fills its bounds blue while it is its window's first responder, grey
// otherwise, so that a picture shows where the keys go.
namespace Platform::Cocoa::Testing
{
inline Platform::ObjC::Bool KeyViewAccepts(Object*, Selector)
{
    return Platform::ObjC::kYes;
}

inline Platform::ObjC::Bool KeyViewChangesFocus(Object* self, Selector)
{
    Platform::ObjC::Send<void>(self, Sel("setNeedsDisplay:"), Platform::ObjC::kYes);
    return Platform::ObjC::kYes;
}

inline void KeyViewDrawRect(Object* self, Selector, Rect)
{
    Object* const window = Platform::ObjC::Send<Object*>(self, Sel("window"));
    bool const focused = Platform::ObjC::Send<Object*>(window, Sel("firstResponder")) == self;
    auto* const port = static_cast<Platform::Graphics::CNativeContext*>(
        Platform::ObjC::Send<void*>(Platform::Cocoa::GetCurrentGraphicsContext(), Sel("graphicsPort")));
    Rect const bounds = Platform::ObjC::Send<Rect>(self, Sel("bounds"));
    if (focused)
        Platform::Graphics::SetFillColor(port, 0.0, 0.0, 1.0);
    else
        Platform::Graphics::SetFillColor(port, 0.5, 0.5, 0.5);
    Platform::Graphics::FillRect(
        port, {bounds.m_Origin.m_X, bounds.m_Origin.m_Y, bounds.m_Size.m_Width, bounds.m_Size.m_Height});
}

inline Platform::ObjC::Class* GetKeyViewClass()
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"),
                                                                           "Platform::Cocoa::Testing.KeyView");
        Platform::ObjC::AddTypedMethods(built, {{"acceptsFirstResponder", KeyViewAccepts},
                                                {"becomeFirstResponder", KeyViewChangesFocus},
                                                {"resignFirstResponder", KeyViewChangesFocus},
                                                {"drawRect:", KeyViewDrawRect}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return s_Class;
}

// A key view of that frame added to the superview, which holds it; answers the view.
inline Object* AddKeyView(Object* superview, Rect const& frame)
{
    Object* const view =
        Platform::ObjC::Send<Object*>(Platform::ObjC::CreateInstance(GetKeyViewClass()), Sel("initWithFrame:"), frame);
    Platform::ObjC::Send<void>(superview, Sel("addSubview:"), view);
    ReleaseObject(view);
    return view;
}

// A window of the AppKit class ("NSWindow", "NSPanel") or a subclass, made as
// [[class alloc] initWithContentRect:styleMask:backing:defer:].
inline Object* CreateStyledWindow(Platform::ObjC::Class* windowClass, Rect const& contentRect, std::int64_t styleMask)
{
    return Platform::ObjC::Send<Object*>(Platform::ObjC::CreateInstance(windowClass),
                                         Sel("initWithContentRect:styleMask:backing:defer:"), contentRect, styleMask,
                                         Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
}

// Hides the standard buttons of those kinds, as the framework's panels do.
inline void HideWindowButtons(Object* window, std::vector<std::int64_t> const& kinds)
{
    for (std::int64_t kind : kinds)
        Platform::ObjC::Send<void>(Platform::ObjC::Send<Object*>(window, Sel("standardWindowButton:"), kind),
                                   Sel("setHidden:"), Platform::ObjC::kYes);
}
}
