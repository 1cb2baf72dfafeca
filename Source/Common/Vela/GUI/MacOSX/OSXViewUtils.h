#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/C2DVector.h"

#include <cstdint>

// What the widget root and the native widgets ask of an NSView. Each takes the view as an
// untyped handle and does nothing, or answers false, nil, zero, (0, 0) or its out-parameter
// unchanged, for nil and for an object that is no NSView. Positions are the framework's (top
// left, y downwards) in the superview, or on the screen where the name says so; sizes are
// rounded. A window's content view has no parent view and sits at (0, 0).
// Thread: GUI, like Cocoa's views in a window; no lock.
namespace Vela::GUI::OSXGUIUtils
{
Platform::ObjC::Object* GetViewWindow(Platform::ObjC::Object* view);
// The superview; nil for a window's content view.
Platform::ObjC::Object* GetParentView(Platform::ObjC::Object* view);
bool IsViewOpaque(Platform::ObjC::Object* view);
// Neither the view nor an ancestor is hidden.
bool IsViewVisible(Platform::ObjC::Object* view);
// The view is its window's first responder and that window is key.
bool HasKeyboardFocus(Platform::ObjC::Object* view);
// Makes the view its window's first responder and the window key; nothing without a window.
void SetViewFocus(Platform::ObjC::Object* view);
void ShowView(Platform::ObjC::Object* view, bool show);
// setEnabled: for the views that have it (controls).
void SetViewEnabled(Platform::ObjC::Object* view, bool enabled);
void InvalidateView(Platform::ObjC::Object* view);
void InvalidateViewRect(Platform::ObjC::Object* view, Vela::Core::C2DRectangle const& rect);
// Whether the view's hitTest: finds a view at the point of the view.
bool ViewHitTest(Platform::ObjC::Object* view, Vela::Core::C2DPoint const& point);
// Puts the view right above the other one among its siblings.
void PlaceViewAbove(Platform::ObjC::Object* view, Platform::ObjC::Object* other);
// Puts the view above all its siblings.
void BringViewToFront(Platform::ObjC::Object* view);
// Opens its own pool scope: the view deallocates here when its superview held the last
// reference.
void RemoveViewFromSuperview(Platform::ObjC::Object* view);

Vela::Core::C2DSize GetViewSize(Platform::ObjC::Object* view);
Vela::Core::C2DSize GetViewFrameSize(Platform::ObjC::Object* view);
// (0, 0) and the view's size; the empty rectangle for no view.
Vela::Core::C2DRectangle GetViewClientRect(Platform::ObjC::Object* view);
Vela::Core::C2DPoint GetViewPosition(Platform::ObjC::Object* view);
// Places the view's top-left corner and redraws it; nothing for a window's content view.
void SetViewPosition(Platform::ObjC::Object* view, Vela::Core::C2DPoint const& position);
// Moves the view by the offset (y downwards) in its superview and redraws; nothing for a zero
// offset.
void MoveViewBy(Platform::ObjC::Object* view, Vela::Core::C2DVector const& offset);
// Resizes the view keeping its top-left corner (unless it asks to keep its Cocoa origin, or is
// a foreign view), moves the framework's subviews of a foreign container with the container's
// top edge, lets the window follow its content view, and redraws.
void SetViewSize(Platform::ObjC::Object* view, Vela::Core::C2DSize const& size);
// Moves the view into the new parent at the position it had in its old one and redraws both;
// a nil parent leaves it detached. Nothing when the parent is already its superview.
void SetViewParent(Platform::ObjC::Object* view, Platform::ObjC::Object* parent);
// A point of the view to the screen and back, in place; back does nothing without a window.
void ConvertViewPointToScreen(Platform::ObjC::Object* view, Vela::Core::C2DPoint& point);
Vela::Core::C2DPoint GetViewScreenPosition(Platform::ObjC::Object* view);
void ScreenPointToView(Platform::ObjC::Object* view, Vela::Core::C2DPoint& point);
// The window system's name of the native window that the view draws in (the X window of its
// root under X11), for an editor of another program to put its own windows into; every
// request of ours has reached the window system when it returns. 0 without one.
std::uintptr_t GetViewWindowSystemId(Platform::ObjC::Object* view);
}
