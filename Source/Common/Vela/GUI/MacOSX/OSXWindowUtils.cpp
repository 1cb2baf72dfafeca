/*
 * Reads and changes an NSWindow through messages sent by selector name. CastToWindow turns a
 * handle that is no window into nil; where a message is all that follows, it simply goes to nil,
 * which does nothing or answers zero, while functions with several steps return early. Cocoa
 * measures y upwards from the bottom left and the framework downwards from the top left, so screen
 * positions are flipped with the first screen's height and points inside a window with its frame
 * height. The way back to the framework window is a variable stored in the Cocoa window itself.
 */
#include "Vela/GUI/MacOSX/OSXWindowUtils.h"

#include "Platform/Cocoa/AppKit.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
using Platform::ObjC::Object;
using Platform::ObjC::Point;
using Platform::ObjC::Rect;

// Getter and setter both find the variable by this name, so it must match the one that the
// window's run-time class declares.
constexpr char const* kWindowBaseMember = "m_GUIWindowBaseMember";

Rect GetWindowFrame(Object* window)
{
    return SendNamed<Rect>(window, Selectors::kFrame);
}

// One height serves windows on all screens, because framework positions count from the first
// screen's top left wherever the window is.
double GetFirstScreenHeight()
{
    return GetFirstScreenFrame().m_Size.m_Height;
}

Vela::Core::C2DSize GetRoundedSize(Platform::ObjC::Size const& size)
{
    return {RoundSize(size.m_Width), RoundSize(size.m_Height)};
}

// Cocoa derives the content rectangle from the frame, so it is in screen coordinates too: a 400 by
// 300 frame with a 28-point title bar gives 400 by 272.
Rect GetContentRect(Object* window)
{
    return SendNamed<Rect>(window, Selectors::kContentRectForFrameRect, GetWindowFrame(window));
}
}

CWindowBase* GetWindowFromNSWindow(Object* window)
{
    // Stays null when there is no window or the lookup finds no such variable.
    void* value = nullptr;
    if (Object* const cocoaWindow = CastToWindow(window))
        Platform::ObjC::GetInstanceVariable(cocoaWindow, kWindowBaseMember, value);
    return static_cast<CWindowBase*>(value);
}

void SetNSWindowWindow(Object* window, CWindowBase* windowBase)
{
    if (Object* const cocoaWindow = CastToWindow(window))
        Platform::ObjC::SetInstanceVariable(cocoaWindow, kWindowBaseMember, windowBase);
}

Object* GetWindowOwner(Object* window)
{
    Object* const cocoaWindow = CastToWindow(window);
    if (cocoaWindow == nullptr)
        return nullptr;
    // Asking first is necessary: a window whose class lacks the method would raise an exception on
    // receiving it.
    if (RespondsTo(cocoaWindow, Selectors::kCWindowBaseGetOwningWindow))
        return SendNamed<Object*>(cocoaWindow, Selectors::kPerformSelector,
                                  OSXGUIUtils::GetSelector(Selectors::kCWindowBaseGetOwningWindow));
    return SendNamed<Object*>(cocoaWindow, Selectors::kParentWindow);
}

bool IsKeyWindow(Object* window)
{
    return SendNamed<Platform::ObjC::Bool>(CastToWindow(window), Selectors::kIsKeyWindow) != 0;
}

bool IsWindowVisible(Object* window)
{
    return SendNamed<Platform::ObjC::Bool>(CastToWindow(window), Selectors::kIsVisible) != 0;
}

bool IsWindowFullyOpaque(Object* window)
{
    Object* const cocoaWindow = CastToWindow(window);
    return cocoaWindow != nullptr && SendNamed<double>(cocoaWindow, Selectors::kAlphaValue) == 1.0;
}

void SetWindowAlpha(Object* window, float alpha)
{
    // 1.0f widens to exactly 1.0, the value IsWindowFullyOpaque compares with; 0.9f becomes
    // slightly less than 0.9.
    SendNamed<void>(CastToWindow(window), Selectors::kSetAlphaValue, double(alpha));
}

void SetWindowTitle(Object* window, char const* title)
{
    Object* const cocoaWindow = CastToWindow(window);
    if (cocoaWindow == nullptr)
        return;
    CAutoreleasePool const pool;
    // ToNSString hands over a reference, which the release below gives back once the window has
    // taken the title.
    Object* const text = ToNSString(title);
    SendNamed<void>(cocoaWindow, Selectors::kSetTitle, text);
    SendNamed<void>(text, Selectors::kRelease);
}

void GetWindowTitle(Object* window, Vela::Core::CCharString& title)
{
    Object* const cocoaWindow = CastToWindow(window);
    if (cocoaWindow == nullptr)
        return;
    // The UTF-8 characters belong to Cocoa and last no longer than the title string or the
    // surrounding pool; no pool is opened here.
    title.Assign(SendNamed<char const*>(SendNamed<Object*>(cocoaWindow, Selectors::kTitle), Selectors::kUTF8String),
                 false);
}

void ShowWindow(Object* window, bool show)
{
    // The nil sender is cast so that the message template passes it as an object pointer.
    // orderFront: does not make the window key, unlike OrderWindowFront.
    SendNamed<void>(CastToWindow(window), show ? Selectors::kOrderFront : Selectors::kOrderOut,
                    static_cast<Object*>(nullptr));
}

void OrderWindowFront(Object* window)
{
    SendNamed<void>(CastToWindow(window), Selectors::kMakeKeyAndOrderFront, static_cast<Object*>(nullptr));
}

void BringWindowToTop(Object* window)
{
    Object* const cocoaWindow = CastToWindow(window);
    // Ordering front works within one window level, so the level has to be raised first. It stays
    // raised after the call.
    SendNamed<void>(cocoaWindow, Selectors::kSetLevel, Platform::Cocoa::kCGScreenSaverWindowLevel);
    SendNamed<void>(cocoaWindow, Selectors::kMakeKeyAndOrderFront, static_cast<Object*>(nullptr));
}

void MakeKeyWindow(Object* window)
{
    SendNamed<void>(CastToWindow(window), Selectors::kMakeKeyWindow);
}

void SetWindowEnabled(Object*, bool) {}

void CloseWindow(Object* window)
{
    Object* const cocoaWindow = CastToWindow(window);
    if (cocoaWindow == nullptr)
        return;
    CAutoreleasePool const pool;
    // Must precede the close: a window that is released when closed may be gone once close
    // returns, and cocoaWindow would then point at nothing.
    if (Object* const parent = SendNamed<Object*>(cocoaWindow, Selectors::kParentWindow))
        SendNamed<void>(parent, Selectors::kRemoveChildWindow, cocoaWindow);
    SendNamed<void>(cocoaWindow, Selectors::kClose);
}

Vela::Core::C2DSize GetWindowSize(Object* window)
{
    return GetRoundedSize(GetWindowFrame(CastToWindow(window)).m_Size);
}

void SetWindowFrameSize(Object* window, Vela::Core::C2DSize const& size)
{
    Object* const cocoaWindow = CastToWindow(window);
    if (cocoaWindow == nullptr)
        return;
    Rect const frame = GetWindowFrame(cocoaWindow);
    // The frame's origin is its bottom edge, so a change of height has to move it. The sum of
    // origin and reference top is the same before and after, which holds the top edge still; an
    // unchanged height gives the old y.
    double const y =
        frame.m_Origin.m_Y + GetReferenceTop(frame.m_Size.m_Height) - GetReferenceTop(double(size.GetHeight()));
    SendNamed<void>(cocoaWindow, Selectors::kSetFrameDisplay,
                    Rect{{frame.m_Origin.m_X, y}, {double(size.GetWidth()), double(size.GetHeight())}},
                    Platform::ObjC::kYes);
}

Vela::Core::C2DSize GetWindowContentSize(Object* window)
{
    return GetRoundedSize(GetContentRect(CastToWindow(window)).m_Size);
}

Vela::Core::C2DRectangle GetWindowContentRect(Object* window)
{
    Rect const content = GetContentRect(CastToWindow(window));
    return {{TruncateToInt(content.m_Origin.m_X), TruncateToInt(content.m_Origin.m_Y)}, GetRoundedSize(content.m_Size)};
}

Vela::Core::C2DPoint GetWindowPosition(Object* window)
{
    Vela::Core::C2DPoint position;
    // The window's own top-left point is converted in place to give its screen position.
    if (CastToWindow(window) != nullptr)
        WindowPointToScreen(window, position);
    return position;
}

void SetWindowPosition(Object* window, Vela::Core::C2DPoint const& position)
{
    Object* const cocoaWindow = CastToWindow(window);
    if (cocoaWindow == nullptr)
        return;
    // The converted point is the window's top row; the frame's top-left point is that row's
    // top edge, one above.
    Point const topRow = ToCocoaScreenPoint(position, GetFirstScreenHeight());
    SendNamed<void>(cocoaWindow, Selectors::kSetFrameTopLeftPoint, Point{topRow.m_X, topRow.m_Y + 1.0});
}

void MoveWindowBy(Object* window, Vela::Core::C2DVector const& offset)
{
    Object* const cocoaWindow = CastToWindow(window);
    if (cocoaWindow == nullptr)
        return;
    Point const origin = GetWindowFrame(cocoaWindow).m_Origin;
    // The vertical offset is subtracted because Cocoa's y grows upwards: an origin of (100, 500)
    // moved by (10, 20) becomes (110, 480).
    SendNamed<void>(cocoaWindow, Selectors::kSetFrameOrigin,
                    Point{origin.m_X + offset.GetDX(), origin.m_Y - offset.GetDY()});
}

void WindowPointToScreen(Object* window, Vela::Core::C2DPoint& point)
{
    Object* const cocoaWindow = CastToWindow(window);
    if (cocoaWindow == nullptr)
        return;
    // Two flips with different heights: the window's frame height leads to Cocoa's window
    // coordinates, the screen's height leads back from Cocoa's screen coordinates. As the frame
    // height includes the title bar, y counts from the top of the frame, not of the content.
    Point const base = ToCocoaScreenPoint(point, GetWindowFrame(cocoaWindow).m_Size.m_Height);
    point = FromCocoaScreenPoint(SendNamed<Point>(cocoaWindow, Selectors::kConvertBaseToScreen, base),
                                 GetFirstScreenHeight());
}

void ScreenPointToWindow(Object* window, Vela::Core::C2DPoint& point)
{
    Object* const cocoaWindow = CastToWindow(window);
    if (cocoaWindow == nullptr)
        return;
    // The same two flips in reverse order, screen height first; swapping the heights would shift y
    // by their difference.
    Point const screen = ToCocoaScreenPoint(point, GetFirstScreenHeight());
    point = FromCocoaScreenPoint(SendNamed<Point>(cocoaWindow, Selectors::kConvertScreenToBase, screen),
                                 GetWindowFrame(cocoaWindow).m_Size.m_Height);
}
}
