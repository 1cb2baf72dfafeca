#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/C2DVector.h"
#include "Vela/Core/CCharString.h"

namespace Vela::GUI
{
class CWindowBase;
}

// What the window root and the native windows ask of an NSWindow. Each takes the window as an
// untyped handle and does nothing, or answers false, zero, (0, 0) or its out-parameter
// unchanged, for nil and for an object that is no NSWindow. Positions are screen coordinates
// from the first screen's top left; sizes are rounded.
// Thread: GUI, like Cocoa's windows; no lock.
namespace Vela::GUI::OSXGUIUtils
{
// The framework window in the window's "m_GUIWindowBaseMember"; null for a window whose class
// lacks it.
CWindowBase* GetWindowFromNSWindow(Platform::ObjC::Object* window);
// Writes "m_GUIWindowBaseMember"; null clears it.
void SetNSWindowWindow(Platform::ObjC::Object* window, CWindowBase* windowBase);
// What the window answers to "CWindowBase_GetOwningWindow" when it has that method, else its
// parentWindow.
Platform::ObjC::Object* GetWindowOwner(Platform::ObjC::Object* window);

bool IsKeyWindow(Platform::ObjC::Object* window);
bool IsWindowVisible(Platform::ObjC::Object* window);
// True for an alpha value of exactly 1.0.
bool IsWindowFullyOpaque(Platform::ObjC::Object* window);
void SetWindowAlpha(Platform::ObjC::Object* window, float alpha);
// A null title is the empty one. Opens its own pool scope.
void SetWindowTitle(Platform::ObjC::Object* window, char const* title);
// The title as UTF-8; the string is left as it is for no window.
void GetWindowTitle(Platform::ObjC::Object* window, Vela::Core::CCharString& title);
// orderFront: or orderOut:.
void ShowWindow(Platform::ObjC::Object* window, bool show);
// makeKeyAndOrderFront:.
void OrderWindowFront(Platform::ObjC::Object* window);
// Raises the window to the screen-saver level, then makes it key and orders it front.
void BringWindowToTop(Platform::ObjC::Object* window);
void MakeKeyWindow(Platform::ObjC::Object* window);
// Nothing: Cocoa's windows have no enabled state.
void SetWindowEnabled(Platform::ObjC::Object* window, bool enabled);
// Takes the window out of its parent window, then closes it. Opens its own pool scope.
void CloseWindow(Platform::ObjC::Object* window);

Vela::Core::C2DSize GetWindowSize(Platform::ObjC::Object* window);
// Keeps the window's top edge where it is.
void SetWindowFrameSize(Platform::ObjC::Object* window, Vela::Core::C2DSize const& size);
Vela::Core::C2DSize GetWindowContentSize(Platform::ObjC::Object* window);
// The content rectangle with its Cocoa origin (truncated, bottom-left based, not converted to
// the framework's screen coordinates) and its rounded size.
Vela::Core::C2DRectangle GetWindowContentRect(Platform::ObjC::Object* window);
// The window's top-left corner on the screen.
Vela::Core::C2DPoint GetWindowPosition(Platform::ObjC::Object* window);
// Puts the window's top-left corner at the point: setting the position read leaves the window
// where it is.
void SetWindowPosition(Platform::ObjC::Object* window, Vela::Core::C2DPoint const& position);
// Moves the window by the offset (y downwards).
void MoveWindowBy(Platform::ObjC::Object* window, Vela::Core::C2DVector const& offset);
// A point of the window (from its top left) to the screen and back, in place.
void WindowPointToScreen(Platform::ObjC::Object* window, Vela::Core::C2DPoint& point);
void ScreenPointToWindow(Platform::ObjC::Object* window, Vela::Core::C2DPoint& point);
}
