/*
 * Carries out the framework's view operations as messages to NSView, translating between whole
 * top-left coordinates with y downwards and Cocoa's frames. A public function casts its handle,
 * itself or through the one it delegates to, while the helpers in the unnamed namespace expect a
 * view that is already cast. Positions are read and written relative to the current superview, so
 * the order of reading, reparenting and placing matters. A window's content view is a special
 * case: it has no position of its own, and its resizing is passed on to the window. Whether a view
 * belongs to the framework decides which edge it keeps when something is resized.
 */
#include "Vela/GUI/MacOSX/OSXViewUtils.h"

#include "Platform/Cocoa/AppKit.h"
#include "Vela/GUI/CViewAdapterTable.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXWindowUtils.h"

#include <cstdint>

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
using Platform::ObjC::Bool;
using Platform::ObjC::Object;
using Platform::ObjC::Point;
using Platform::ObjC::Rect;

// Framework views and foreign views that an adapter took over keep their distance from their
// superview's top edge when it is resized; a view may say otherwise for itself.

Rect GetFrame(Object* view)
{
    return SendNamed<Rect>(view, Selectors::kFrame);
}

Vela::Core::C2DSize GetRoundedFrameSize(Object* view)
{
    // GetViewSize hands a failed cast straight in and counts on nil answering a zero frame, hence
    // a size of 0 by 0.
    Rect const frame = GetFrame(view);
    return {RoundSize(frame.m_Size.m_Width), RoundSize(frame.m_Size.m_Height)};
}

bool IsContentView(Object* view)
{
    Object* const window = SendNamed<Object*>(view, Selectors::kWindow);
    // The window test also makes a nil view answer false; otherwise its nil window's nil content
    // view would compare equal to it.
    return window != nullptr && SendNamed<Object*>(window, Selectors::kContentView) == view;
}

bool IsFrameworkOrAdaptedView(Object* view)
{
    void* widget = nullptr;
    Platform::ObjC::GetInstanceVariable(view, "m_GUIWidgetBaseMember", widget);
    // The member is looked at first, so a view with a widget of its own never needs the adapter
    // table and its lock.
    return widget != nullptr || CViewAdapterTable::GetInstance().Find(view) != nullptr;
}

// Whether a view keeps its distance from its superview's top edge, as a subview of a resized
// foreign container or when it is resized itself.
bool MovesWithTopEdge(Object* subview)
{
    // The view's own answer beats the classification in both directions: a foreign view that
    // answers no moves with the edge, a framework view that answers yes stays put.
    if (RespondsTo(subview, Selectors::kHwaExtShouldNotMoveWhileResize))
        return SendNamed<Bool>(subview, Selectors::kHwaExtShouldNotMoveWhileResize) == 0;
    return IsFrameworkOrAdaptedView(subview);
}

// Resizes the view to the target: framework views keep their top-left corner (their Cocoa
// origin moves), content views and foreign views keep their Cocoa origin.
void ResizeFrame(Object* view, Rect const& target)
{
    // In a superview that is not flipped, a view at y 100 with height 50 has its top at 150.
    // Growing to 80, setFrame: with the target moves the origin to 70 and keeps the top at 150,
    // while setFrameSize: alone leaves the origin at 100 and pushes the top to 180. A content view
    // takes the second way because its window places it.
    if (MovesWithTopEdge(view) && !IsContentView(view))
        SendNamed<void>(view, Selectors::kSetFrame, target);
    else
        SendNamed<void>(view, Selectors::kSetFrameSize, target.m_Size);
}

void RaiseFrameworkSubviews(Object* container, double dy)
{
    CAutoreleasePool const pool;
    Object* const subviews = SendNamed<Object*>(container, Selectors::kSubviews);
    std::int64_t const count = SendNamed<std::int64_t>(subviews, Selectors::kCount);
    for (std::int64_t index = 0; index < count; ++index)
    {
        Object* const subview = SendNamed<Object*>(subviews, Selectors::kObjectAtIndex, index);
        if (!MovesWithTopEdge(subview))
            continue;
        Point const origin = GetFrame(subview).m_Origin;
        // The origin is measured from the container's bottom, so adding the growth keeps the
        // distance from the top. When a container grows from 200 to 260, dy is 60 and a subview of
        // height 20 at y 150 goes to 210: its top stays 30 below the edge. A negative dy lowers
        // the subviews when the container shrinks.
        SendNamed<void>(subview, Selectors::kSetFrameOrigin, Point{origin.m_X, origin.m_Y + dy});
        SendNamed<void>(subview, Selectors::kSetNeedsDisplay, Platform::ObjC::kYes);
    }
}

bool IsSelfOrDescendant(Object* candidate, Object* view)
{
    // Walks up from the candidate to the root. A null candidate gives false, which SetViewParent
    // needs in order to let a nil parent through and detach the view.
    for (Object* current = candidate; current != nullptr; current = SendNamed<Object*>(current, Selectors::kSuperview))
    {
        if (current == view)
            return true;
    }
    return false;
}

double GetWindowHeight(Object* window)
{
    return GetFrame(window).m_Size.m_Height;
}
}

Object* GetViewWindow(Object* view)
{
    // A failed cast becomes a message to nil, which answers nil or zero; the short functions below
    // lean on the same rule instead of testing.
    return SendNamed<Object*>(CastToView(view), Selectors::kWindow);
}

Object* GetParentView(Object* view)
{
    Object* const cocoaView = CastToView(view);
    // AppKit puts the content view inside a private frame view of the window; callers must not see
    // that as a parent.
    if (cocoaView == nullptr || IsContentView(cocoaView))
        return nullptr;
    return SendNamed<Object*>(cocoaView, Selectors::kSuperview);
}

bool IsViewOpaque(Object* view)
{
    return SendNamed<Bool>(CastToView(view), Selectors::kIsOpaque) != 0;
}

bool IsViewVisible(Object* view)
{
    Object* const cocoaView = CastToView(view);
    // The null test can't be dropped here: nil answers 0 to the hidden question, which would read
    // as visible.
    return cocoaView != nullptr && SendNamed<Bool>(cocoaView, Selectors::kIsHiddenOrHasHiddenAncestor) == 0;
}

bool HasKeyboardFocus(Object* view)
{
    Object* const cocoaView = CastToView(view);
    Object* const window = SendNamed<Object*>(cocoaView, Selectors::kWindow);
    // The first responder is compared by identity, so focus in a subview, or in the field editor
    // that works for a text field, does not count as focus of this view.
    return window != nullptr && SendNamed<Object*>(window, Selectors::kFirstResponder) == cocoaView &&
           SendNamed<Bool>(window, Selectors::kIsKeyWindow) != 0;
}

void SetViewFocus(Object* view)
{
    Object* const cocoaView = CastToView(view);
    Object* const window = SendNamed<Object*>(cocoaView, Selectors::kWindow);
    if (window == nullptr)
        return;
    // The answer is not looked at: the window becomes key even when the view refuses to be first
    // responder.
    SendNamed<Bool>(window, Selectors::kMakeFirstResponder, cocoaView);
    SendNamed<void>(window, Selectors::kMakeKeyWindow);
}

void ShowView(Object* view, bool show)
{
    SendNamed<void>(CastToView(view), Selectors::kSetHidden, show ? Platform::ObjC::kNo : Platform::ObjC::kYes);
}

void SetViewEnabled(Object* view, bool enabled)
{
    Object* const cocoaView = CastToView(view);
    // NSView itself has no setEnabled:, and sending it to a view without the method would raise an
    // exception.
    if (RespondsTo(cocoaView, Selectors::kSetEnabled))
        SendNamed<void>(cocoaView, Selectors::kSetEnabled, enabled);
}

void InvalidateView(Object* view)
{
    SendNamed<void>(CastToView(view), Selectors::kSetNeedsDisplay, Platform::ObjC::kYes);
}

void InvalidateViewRect(Object* view, Vela::Core::C2DRectangle const& rect)
{
    Object* const cocoaView = CastToView(view);
    if (cocoaView != nullptr)
        SendNamed<void>(cocoaView, Selectors::kSetNeedsDisplayInRect, ToCocoaViewRect(rect, cocoaView));
}

bool ViewHitTest(Object* view, Vela::Core::C2DPoint const& point)
{
    Object* const cocoaView = CastToView(view);
    if (cocoaView == nullptr)
        return false;
    // hitTest: takes a point of the superview (of the window for a view without one), as
    // the view's frame is given there.
    Point const inView = ToCocoaViewPoint(point, cocoaView);
    Point const inSuperview = SendNamed<Point>(cocoaView, Selectors::kConvertPointToView, inView,
                                               SendNamed<Object*>(cocoaView, Selectors::kSuperview));
    // The view found may be a descendant; any hit counts. A hidden view finds nothing and so
    // answers false.
    return SendNamed<Object*>(cocoaView, Selectors::kHitTest, inSuperview) != nullptr;
}

void PlaceViewAbove(Object* view, Object* other)
{
    Object* const cocoaView = CastToView(view);
    // Adding a view again to the superview it is already in only reorders it. With nil as the
    // other view AppKit puts it above all siblings, which is what BringViewToFront uses. Without a
    // superview the message goes to nil and nothing happens.
    SendNamed<void>(SendNamed<Object*>(cocoaView, Selectors::kSuperview), Selectors::kAddSubviewPositionedRelativeTo,
                    cocoaView, Platform::Cocoa::NSWindowAbove, CastToView(other));
}

void BringViewToFront(Object* view)
{
    PlaceViewAbove(view, nullptr);
}

void RemoveViewFromSuperview(Object* view)
{
    Object* const cocoaView = CastToView(view);
    if (cocoaView == nullptr)
        return;
    CAutoreleasePool const pool;
    SendNamed<void>(cocoaView, Selectors::kRemoveFromSuperview);
}

Vela::Core::C2DSize GetViewSize(Object* view)
{
    return GetRoundedFrameSize(CastToView(view));
}

Vela::Core::C2DSize GetViewFrameSize(Object* view)
{
    return GetViewSize(view);
}

Vela::Core::C2DRectangle GetViewClientRect(Object* view)
{
    return {{}, GetViewSize(view)};
}

Vela::Core::C2DPoint GetViewPosition(Object* view)
{
    Object* const cocoaView = CastToView(view);
    if (cocoaView == nullptr || IsContentView(cocoaView))
        return {};
    return FromCocoaViewRect(GetFrame(cocoaView), SendNamed<Object*>(cocoaView, Selectors::kSuperview)).GetPosition();
}

void SetViewPosition(Object* view, Vela::Core::C2DPoint const& position)
{
    Object* const cocoaView = CastToView(view);
    if (cocoaView == nullptr || IsContentView(cocoaView))
        return;
    // The height is needed to find the Cocoa origin, which lies at the bottom-left in a superview
    // that is not flipped. Because the whole frame is set, a view with a fractional size takes on
    // its rounded size here.
    Rect const frame = ToCocoaViewRect({position, GetRoundedFrameSize(cocoaView)},
                                       SendNamed<Object*>(cocoaView, Selectors::kSuperview));
    SendNamed<void>(cocoaView, Selectors::kSetFrame, frame);
    SendNamed<void>(cocoaView, Selectors::kSetNeedsDisplay, Platform::ObjC::kYes);
}

void MoveViewBy(Object* view, Vela::Core::C2DVector const& offset)
{
    Object* const cocoaView = CastToView(view);
    if (cocoaView == nullptr || offset == Vela::Core::C2DVector())
        return;
    // Works on the raw Cocoa origin instead of GetViewPosition, so a fractional position is not
    // rounded by a move.
    Point const origin = GetFrame(cocoaView).m_Origin;
    // The offset's y grows downwards, as a flipped superview's does.
    Object* const superview = SendNamed<Object*>(cocoaView, Selectors::kSuperview);
    // In a superview that is not flipped, an offset of (5, 10) takes the origin (20, 100) to (25,
    // 90). Without a superview nil answers 0 and the sign is turned as well.
    double const dy = SendNamed<Bool>(superview, Selectors::kIsFlipped) != 0 ? offset.GetDY() : -offset.GetDY();
    SendNamed<void>(cocoaView, Selectors::kSetFrameOrigin, Point{origin.m_X + offset.GetDX(), origin.m_Y + dy});
    SendNamed<void>(cocoaView, Selectors::kSetNeedsDisplay, Platform::ObjC::kYes);
}

void SetViewSize(Object* view, Vela::Core::C2DSize const& size)
{
    Object* const cocoaView = CastToView(view);
    if (cocoaView == nullptr)
        return;
    // The old frame has to be read before ResizeFrame changes it, since dy is the distance that
    // the top edge travels. Equal heights give 0 and leave the subviews alone.
    Rect const old = GetFrame(cocoaView);
    int const dy = TruncateToInt(GetReferenceTop(size.GetHeight()) - GetReferenceTop(old.m_Size.m_Height));
    // Built from the position before the resize, so that the top-left corner is what stays fixed
    // for views that take the whole target.
    Rect const target =
        ToCocoaViewRect({GetViewPosition(cocoaView), size}, SendNamed<Object*>(cocoaView, Selectors::kSuperview));
    ResizeFrame(cocoaView, target);
    // A flipped container already measures its subviews from the top, so moving them would shift
    // them twice. Framework and adapted containers are left out as well.
    if (dy != 0 && SendNamed<Bool>(cocoaView, Selectors::kIsFlipped) == 0 && !IsFrameworkOrAdaptedView(cocoaView))
        RaiseFrameworkSubviews(cocoaView, dy);
    if (IsContentView(cocoaView))
    {
        // By what the content area still lacks: a framework window that follows its content
        // widget may already have grown with the frame change.
        Object* const window = SendNamed<Object*>(cocoaView, Selectors::kWindow);
        Vela::Core::C2DSize const windowSize = GetWindowSize(window);
        Vela::Core::C2DSize const area = GetWindowContentSize(window);
        // If 400 by 300 is asked for while the window is 380 by 322 with a content area of 380 by
        // 300, the window becomes 400 by 322. If the window has already followed, area equals size
        // and the differences cancel out.
        SetWindowFrameSize(window, {windowSize.GetWidth() + size.GetWidth() - area.GetWidth(),
                                    windowSize.GetHeight() + size.GetHeight() - area.GetHeight()});
    }
    SendNamed<void>(cocoaView, Selectors::kSetNeedsDisplay, Platform::ObjC::kYes);
}

void SetViewParent(Object* view, Object* parent)
{
    Object* const cocoaView = CastToView(view);
    Object* const newParent = CastToView(parent);
    // A parent that is no view, or the view itself or one inside it, would leave the view
    // in no superview: its release below would free it under the caller.
    if (cocoaView == nullptr || (parent != nullptr && newParent == nullptr) ||
        IsSelfOrDescendant(newParent, cocoaView) || SendNamed<Object*>(cocoaView, Selectors::kSuperview) == newParent)
        return;
    // Must be read before the view leaves its old superview, because the conversion depends on it.
    Vela::Core::C2DPoint const position = GetViewPosition(cocoaView);
    // The old superview may hold the only reference, so without this one the removal could free
    // the view before it is added again.
    SendNamed<Object*>(cocoaView, Selectors::kRetain);
    SendNamed<void>(cocoaView, Selectors::kRemoveFromSuperview);
    if (newParent == nullptr)
    {
        // Detached, the view lives only as long as somebody else holds it: no more messages.
        SendNamed<void>(cocoaView, Selectors::kRelease);
        return;
    }
    SendNamed<void>(newParent, Selectors::kAddSubview, cocoaView);
    // The new parent holds the view by now, so the temporary reference can go.
    SendNamed<void>(cocoaView, Selectors::kRelease);
    // Only after the view has been added, since the position is converted through the superview it
    // has at that moment.
    SetViewPosition(cocoaView, position);
    SendNamed<void>(cocoaView, Selectors::kSetNeedsDisplay, Platform::ObjC::kYes);
    SendNamed<void>(newParent, Selectors::kSetNeedsDisplay, Platform::ObjC::kYes);
}

void ConvertViewPointToScreen(Object* view, Vela::Core::C2DPoint& point)
{
    Object* const cocoaView = CastToView(view);
    if (cocoaView == nullptr)
        return;
    // Converting to a nil view gives the window's base coordinates, which start at the window's
    // bottom-left corner.
    Point const base = SendNamed<Point>(cocoaView, Selectors::kConvertPointToView, ToCocoaViewPoint(point, cocoaView),
                                        static_cast<Object*>(nullptr));
    Object* const window = SendNamed<Object*>(cocoaView, Selectors::kWindow);
    // The height of the window's whole frame turns the base point into one measured from the
    // window's top-left corner, the form that WindowPointToScreen takes. Without a window there is
    // no height to turn by, and the coordinates are only truncated.
    point = window != nullptr ? FromCocoaScreenPoint(base, GetWindowHeight(window))
                              : Vela::Core::C2DPoint(TruncateToInt(base.m_X), TruncateToInt(base.m_Y));
    WindowPointToScreen(window, point);
}

Vela::Core::C2DPoint GetViewScreenPosition(Object* view)
{
    // The default point is the view's own top-left corner, and also the answer when the conversion
    // does nothing.
    Vela::Core::C2DPoint position;
    ConvertViewPointToScreen(view, position);
    return position;
}

std::uintptr_t GetViewWindowSystemId(Object* view)
{
    return Platform::Cocoa::GetViewRootWindowSystemId(CastToView(view));
}

void ScreenPointToView(Object* view, Vela::Core::C2DPoint& point)
{
    Object* const cocoaView = CastToView(view);
    Object* const window = SendNamed<Object*>(cocoaView, Selectors::kWindow);
    // Covers a failed cast as well as a view in no window: both leave the point as it came.
    if (window == nullptr)
        return;
    // Undoes ConvertViewPointToScreen step by step in reverse: screen to window, window to base
    // coordinates, base to view. Both must turn y by the same window height, or a point sent there
    // and back would shift vertically.
    ScreenPointToWindow(window, point);
    Point const base = ToCocoaScreenPoint(point, GetWindowHeight(window));
    point = FromCocoaViewPoint(
        SendNamed<Point>(cocoaView, Selectors::kConvertPointFromView, base, static_cast<Object*>(nullptr)), cocoaView);
}
}
