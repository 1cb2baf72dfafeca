/*
 * Defines the NSClipView and NSScrollView classes from plain functions that work on a state object
 * per instance. A clip view shows part of its document by moving its bounds origin, and thumb
 * drags, track presses, the wheel and scrollToPoint: all end in ScrollClipTo, which clamps that
 * origin to the document. Tile decides which scrollers show and sizes the clip view to the space
 * left; changes of frame, document or scroller flags lead to it. Drawing and mouse handling both
 * take their geometry fresh from GetScroller, so what is drawn and what is hit agree.
 */
#include "Platform/Cocoa/ScrollView.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/NotificationCenter.h"
#include "Platform/Cocoa/ViewPainter.h"

#include <algorithm>
#include <cmath>

namespace Platform::Cocoa
{
using Platform::ObjC::SendSuper;

namespace
{
// The document view is one of the clip view's subviews, so not retained a second time.
class CClipViewState : public CViewState
{
public:
    // May name a view that has since left the clip view, so read it through GetDocument, which
    // checks the subviews.
    Object* m_DocumentView = nullptr;
};

// The scroll view retains its clip view beside the subviews' reference. The shown scrollers
// follow from the flags at each tiling.
class CScrollViewState : public CViewState
{
public:
    Object* m_ContentView = nullptr;
    // These three flags are what the caller asked for; the Shows flags below are what Tile made of
    // them.
    bool m_HasHorizontalScroller = false;
    bool m_HasVerticalScroller = false;
    bool m_AutohidesScrollers = false;
    // Document points scrolled per unit of the wheel event's delta.
    double m_HorizontalLineScroll = kDefaultLineScroll;
    double m_VerticalLineScroll = kDefaultLineScroll;
    bool m_ShowsHorizontalScroller = false;
    bool m_ShowsVerticalScroller = false;
    // The thumb being dragged, and where in it the press was.
    bool m_Dragging = false;
    bool m_DraggingVertical = false;
    double m_GrabOffset = 0.0;
};

// GetClipState casts to this type without a check, so instances of the class must get their state
// from here.
std::unique_ptr<Platform::ObjC::IObjectState> MakeClipViewState()
{
    return std::make_unique<CClipViewState>();
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeScrollViewState()
{
    return std::make_unique<CScrollViewState>();
}

// The lookup runs once, at the first call, and its result is kept. That call must come after
// BuildScrollViewClasses has registered the class.
Class* GetClipViewClass()
{
    static Class* const s_Class = Platform::ObjC::FindClass("NSClipView");
    return s_Class;
}

Class* GetScrollViewClass()
{
    static Class* const s_Class = Platform::ObjC::FindClass("NSScrollView");
    return s_Class;
}

// Null for an object that is no clip view. The clip view's own methods dereference the result
// directly, as their self is one.
CClipViewState* GetClipState(Object* clip)
{
    return IsInstanceOf(clip, GetClipViewClass()) ? static_cast<CClipViewState*>(Platform::ObjC::GetObjectState(clip))
                                                  : nullptr;
}

// Checks nothing: self must be a scroll view, which holds for the methods registered on that
// class.
CScrollViewState& GetScrollState(Object* self)
{
    return *static_cast<CScrollViewState*>(Platform::ObjC::GetObjectState(self));
}

// Asked by message, so a subclass that overrides the method decides its own direction.
bool IsFlipped(Object* view)
{
    return Send<Bool>(view, GetSelectors().m_IsFlipped) == kYes;
}

// The document view while it is still the clip view's subview.
Object* GetDocument(CClipViewState const& state)
{
    // Compares addresses only, so a document view that has left and been freed is never
    // dereferenced here.
    auto const& subviews = state.m_Subviews;
    return std::find(subviews.begin(), subviews.end(), state.m_DocumentView) != subviews.end() ? state.m_DocumentView
                                                                                               : nullptr;
}

// In the clip view's bounds coordinates, since the document is its subview; an empty rectangle
// without a document.
Rect GetDocumentFrame(CClipViewState const& state)
{
    CViewState const* const document = GetViewState(GetDocument(state));
    return document == nullptr ? Rect() : document->m_Frame;
}

// How far the document reaches beyond the clip view along one axis.
double GetExcess(double document, double visible)
{
    // A 500-point document in 200 visible points gives 300; a 100-point one gives 0, not -100.
    return std::max(0.0, document - visible);
}

// Each axis is limited to the span from the document's origin to that origin plus the excess. A
// document at x 10, 500 wide, in a clip view 200 wide allows 10 to 310. A document that fits is
// pinned to its origin, as the excess is 0.
Point Constrain(CClipViewState const& state, Point const& origin)
{
    if (GetDocument(state) == nullptr)
        return {};
    Rect const document = GetDocumentFrame(state);
    Size const& size = state.m_Frame.m_Size;
    // NaN and infinity go to the low end. std::clamp would hand a NaN straight back, and it would
    // then stay in the bounds origin.
    auto const clamp = [](double value, double low, double excess)
    { return std::isfinite(value) ? std::clamp(value, low, low + excess) : low; };
    return {clamp(origin.m_X, document.m_Origin.m_X, GetExcess(document.m_Size.m_Width, size.m_Width)),
            clamp(origin.m_Y, document.m_Origin.m_Y, GetExcess(document.m_Size.m_Height, size.m_Height))};
}

// Moves the bounds origin, clamped; answers whether it moved. The scroll view redraws its
// scrollers with the clip view.
bool ScrollClipTo(Object* clip, Point const& origin)
{
    CClipViewState* const state = GetClipState(clip);
    if (state == nullptr)
        return false;
    Point const constrained = Constrain(*state, origin);
    // Compared after clamping, so a scroll beyond the end counts as no movement. ScrollWheel
    // relies on this to pass the event on.
    if (constrained.m_X == state->m_BoundsOrigin.m_X && constrained.m_Y == state->m_BoundsOrigin.m_Y)
        return false;
    state->m_BoundsOrigin = constrained;
    Object* const superview = state->m_Superview;
    // The thumb lies outside the clip view, so redrawing the clip view alone would leave it in its
    // old place.
    if (IsInstanceOf(superview, GetScrollViewClass()))
        Send<void>(superview, RegisterSelector("setNeedsDisplay:"), kYes);
    else
        InvalidateViewRect(clip, {state->m_BoundsOrigin, state->m_Frame.m_Size});
    return true;
}

// One axis of the clip view in the document's top-down terms: the visible and the document's
// extent, and how far the visible part lies from the document's top (or left).
struct ScrollAxis
{
    double m_Visible = 0.0;
    double m_Document = 0.0;
    double m_Offset = 0.0;
};

// Without a document all three values are 0, so GetScroller finds no excess and makes no thumb.
ScrollAxis GetAxis(Object* clip, bool vertical)
{
    CClipViewState const* const state = GetClipState(clip);
    if (state == nullptr || GetDocument(*state) == nullptr)
        return {};
    Rect const document = GetDocumentFrame(*state);
    if (!vertical)
        return {state->m_Frame.m_Size.m_Width, document.m_Size.m_Width,
                state->m_BoundsOrigin.m_X - document.m_Origin.m_X};
    double const visible = state->m_Frame.m_Size.m_Height;
    // Distance of the bounds origin from the document's lowest y. With a 500-point document and
    // 200 visible, 300 here means the top is showing: unflipped, the offset is 300 - 300 = 0.
    double const fromLow = state->m_BoundsOrigin.m_Y - document.m_Origin.m_Y;
    // An unflipped clip view counts y from the document's bottom.
    double const offset = IsFlipped(clip) ? fromLow : GetExcess(document.m_Size.m_Height, visible) - fromLow;
    return {visible, document.m_Size.m_Height, offset};
}

// The inverse of GetAxis: turns a top-down offset back into a bounds origin. Unflipped, with an
// excess of 300, offset 50 puts the origin 250 above the document's lowest y. Offsets out of range
// are left to the clamp in ScrollClipTo.
bool SetOffset(Object* clip, bool vertical, double offset)
{
    CClipViewState const* const state = GetClipState(clip);
    if (state == nullptr || GetDocument(*state) == nullptr)
        return false;
    Rect const document = GetDocumentFrame(*state);
    // Starts from the current origin, so the other axis keeps its position.
    Point origin = state->m_BoundsOrigin;
    if (!vertical)
        origin.m_X = document.m_Origin.m_X + offset;
    else if (IsFlipped(clip))
        origin.m_Y = document.m_Origin.m_Y + offset;
    else
        origin.m_Y =
            document.m_Origin.m_Y + GetExcess(document.m_Size.m_Height, state->m_Frame.m_Size.m_Height) - offset;
    return ScrollClipTo(clip, origin);
}

// True only if the view really moved; a zero amount answers false without touching the view.
bool ScrollBy(Object* clip, bool vertical, double amount)
{
    return amount != 0.0 && SetOffset(clip, vertical, GetAxis(clip, vertical).m_Offset + amount);
}

// NSClipView

Object* GetDocumentView(Object* self, Selector)
{
    return GetDocument(*GetClipState(self));
}

// The old document is let go completely, first its observation and then its place among the
// subviews, before the new one is stored. The origin can be set only after addSubview:, because
// GetDocument ignores a view that is not yet a subview.
void SetClipDocumentView(Object* self, Selector, Object* document)
{
    CClipViewState& state = *GetClipState(self);
    Object* const old = GetDocument(state);
    if (old == document)
        return;
    Object* const center = GetDefaultCenter();
    // Also the observation of a document that left the clip view some other way.
    if (state.m_DocumentView != nullptr)
        Send<void>(center, RegisterSelector("removeObserver:name:object:"), self, NSViewFrameDidChangeNotification(),
                   state.m_DocumentView);
    // This may free the old document, as the clip view holds no other reference to it; it is not
    // used again below.
    Send<void>(old, RegisterSelector("removeFromSuperview"));
    // An object that is not a view is treated as no document at all.
    state.m_DocumentView = GetViewState(document) != nullptr ? document : nullptr;
    if (state.m_DocumentView != nullptr)
    {
        Send<void>(self, RegisterSelector("addSubview:"), document);
        // Later changes of the document's frame arrive in OnDocumentFrameChanged, which clamps the
        // origin and tiles again.
        Send<void>(center, RegisterSelector("addObserver:selector:name:object:"), self,
                   RegisterSelector("viewFrameChanged:"), NSViewFrameDidChangeNotification(), document);
    }
    // A new document shows from its frame's origin: its top left in a flipped clip view.
    state.m_BoundsOrigin = Constrain(state, GetDocumentFrame(state).m_Origin);
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
    // The document's size decides whether autohiding scrollers show, so a new document needs a new
    // tiling.
    if (IsInstanceOf(state.m_Superview, GetScrollViewClass()))
        Send<void>(state.m_Superview, RegisterSelector("tile"));
}

// Registered for setBoundsOrigin: as well, so a caller that sets the bounds origin directly is
// clamped too.
void ScrollToPoint(Object* self, Selector, Point point)
{
    ScrollClipTo(self, point);
}

// Never smaller than the clip view: a 100 by 500 document in a 200 by 200 clip view gives 200 by
// 500.
Rect GetDocumentRect(Object* self, Selector)
{
    CClipViewState const& state = *GetClipState(self);
    Rect const document = GetDocumentFrame(state);
    return {document.m_Origin,
            {std::max(document.m_Size.m_Width, state.m_Frame.m_Size.m_Width),
             std::max(document.m_Size.m_Height, state.m_Frame.m_Size.m_Height)}};
}

// Intersects the shown bounds with the document's frame, then makes the result relative to the
// frame's origin. For a document at x 10, 500 wide, in a 200-point clip view whose bounds start at
// x 60, left is 60 and right 260, which gives x 50 and width 200.
Rect GetDocumentVisibleRect(Object* self, Selector)
{
    CClipViewState const& state = *GetClipState(self);
    if (GetDocument(state) == nullptr)
        return {};
    Rect const document = GetDocumentFrame(state);
    double const left = std::max(state.m_BoundsOrigin.m_X, document.m_Origin.m_X);
    double const bottom = std::max(state.m_BoundsOrigin.m_Y, document.m_Origin.m_Y);
    double const right = std::min(state.m_BoundsOrigin.m_X + state.m_Frame.m_Size.m_Width,
                                  document.m_Origin.m_X + document.m_Size.m_Width);
    double const top = std::min(state.m_BoundsOrigin.m_Y + state.m_Frame.m_Size.m_Height,
                                document.m_Origin.m_Y + document.m_Size.m_Height);
    // Without overlap the differences turn negative; the size is then held at 0.
    return {{left - document.m_Origin.m_X, bottom - document.m_Origin.m_Y},
            {std::max(0.0, right - left), std::max(0.0, top - bottom)}};
}

// The document's frame changed (its notification) or the clip view's own: the origin stays in
// the document's extent and the scroll view tiles again.
void OnDocumentFrameChanged(Object* self, Selector, Object*)
{
    CClipViewState& state = *GetClipState(self);
    // Asking for the current origin again looks idle but applies the clamp: a document that shrank
    // pulls the origin back into range.
    ScrollClipTo(self, state.m_BoundsOrigin);
    if (IsInstanceOf(state.m_Superview, GetScrollViewClass()))
        Send<void>(state.m_Superview, RegisterSelector("tile"));
}

void SetClipFrame(Object* self, Selector selector, Rect frame)
{
    // The superclass stores the new frame first, because the clamp reads the visible size from it.
    // A 500-point document scrolled to 300 in 200 points must go back to 150 once the clip view
    // grows to 350.
    SendSuper<void>(self, GetAppKitClasses().m_View, selector, frame);
    ScrollClipTo(self, GetClipState(self)->m_BoundsOrigin);
}

void DeallocClipView(Object* self, Selector selector)
{
    // Ends the observations before the object goes, so that no later frame change is sent to a
    // freed clip view.
    Send<void>(GetDefaultCenter(), RegisterSelector("removeObserver:"), self);
    SendSuper<void>(self, GetAppKitClasses().m_View, selector);
}

// NSScrollView

Object* GetContentView(Object* self, Selector)
{
    return GetScrollState(self).m_ContentView;
}

// Ignores an object that is no clip view, and the clip view already in place, so a scroll view
// that has a clip view cannot lose it here.
void SetContentView(Object* self, Selector, Object* clip)
{
    CScrollViewState& state = GetScrollState(self);
    if (GetClipState(clip) == nullptr || clip == state.m_ContentView)
        return;
    Object* const old = state.m_ContentView;
    // This is the scroll view's own reference, apart from the one addSubview: takes; the release
    // of old below gives up the same kind of reference.
    state.m_ContentView = Send<Object*>(clip, GetSelectors().m_Retain);
    Send<void>(old, RegisterSelector("removeFromSuperview"));
    Send<void>(old, GetSelectors().m_Release);
    Send<void>(self, RegisterSelector("addSubview:"), clip);
    Send<void>(self, RegisterSelector("tile"));
}

Object* GetScrollDocumentView(Object* self, Selector)
{
    return Send<Object*>(GetScrollState(self).m_ContentView, RegisterSelector("documentView"));
}

// A clip view tiles its scroll view when its document changes; this tiling runs even if the
// document stayed the same.
void SetScrollDocumentView(Object* self, Selector, Object* document)
{
    Send<void>(GetScrollState(self).m_ContentView, RegisterSelector("setDocumentView:"), document);
    Send<void>(self, RegisterSelector("tile"));
}

Object* InitScrollView(Object* self, Selector selector, Rect frame)
{
    SendSuper<Object*>(self, GetAppKitClasses().m_View, selector, frame);
    // Starts at the scroll view's full size, and the tiling inside setContentView: then places it.
    Object* const clip =
        Send<Object*>(Platform::ObjC::CreateInstance(GetClipViewClass()), selector, Rect{{}, frame.m_Size});
    Send<void>(self, RegisterSelector("setContentView:"), clip);
    // Drops the reference from creation. By now setContentView: has taken the scroll view's own,
    // so the clip view lives on.
    Send<void>(clip, GetSelectors().m_Release);
    return self;
}

// Gives back the reference SetContentView took, before the superclass tears the object down.
void DeallocScrollView(Object* self, Selector selector)
{
    Send<void>(GetScrollState(self).m_ContentView, GetSelectors().m_Release);
    SendSuper<void>(self, GetAppKitClasses().m_View, selector);
}

Size GetDocumentSize(CScrollViewState const& state)
{
    CClipViewState const* const clip = GetClipState(state.m_ContentView);
    return clip == nullptr ? Size() : GetDocumentFrame(*clip).m_Size;
}

// Which scrollers show: showing one narrows the clip view, which may call for the other.
void Tile(Object* self, Selector)
{
    CScrollViewState& state = GetScrollState(self);
    Size const size = state.m_Frame.m_Size;
    Size const document = GetDocumentSize(state);
    bool const autohides = state.m_AutohidesScrollers;
    // First test against the full height, as if no horizontal scroller took space.
    bool vertical = state.m_HasVerticalScroller && (!autohides || document.m_Height > size.m_Height);
    // Here the width is already reduced if the vertical scroller shows.
    bool const horizontal = state.m_HasHorizontalScroller &&
                            (!autohides || document.m_Width > size.m_Width - (vertical ? kScrollerWidth : 0.0));
    // The horizontal scroller takes height, so the vertical test is repeated. Taking
    // kScrollerWidth as 15, a 300 by 195 document in a 200 by 200 view first needs no vertical
    // scroller, then 300 > 200 shows the horizontal one, and 195 > 185 now calls for the vertical.
    // The horizontal test need not be repeated, since less width only confirms it.
    if (state.m_HasVerticalScroller && !vertical && horizontal)
        vertical = document.m_Height > size.m_Height - kScrollerWidth;
    state.m_ShowsVerticalScroller = vertical;
    state.m_ShowsHorizontalScroller = horizontal;
    // A scroll view thinner than a scroller would give a negative size, so it stops at 0.
    double const width = std::max(0.0, size.m_Width - (vertical ? kScrollerWidth : 0.0));
    double const height = std::max(0.0, size.m_Height - (horizontal ? kScrollerWidth : 0.0));
    // The rectangle is given top-down, which keeps the clip view at the top left with the
    // scrollers right and below. For a clip view, setFrame: also clamps the scroll position to the
    // new size.
    Send<void>(state.m_ContentView, GetSelectors().m_SetFrame, ToViewRect(self, {0.0, 0.0, width, height}));
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
}

void SetScrollFrame(Object* self, Selector selector, Rect frame)
{
    // Tile reads the size from the state, so the superclass must store the frame before the
    // tiling.
    SendSuper<void>(self, GetAppKitClasses().m_View, selector, frame);
    Send<void>(self, RegisterSelector("tile"));
}

// The track and the thumb of one scroller, top-down in the scroll view.
struct ScrollerGeometry
{
    TopDownRect m_Track;
    TopDownRect m_Thumb;
    // False when the document fits or the track has no length; the track is then drawn bare and
    // the thumb fields stay 0.
    bool m_HasThumb = false;
    // Along the track: where the thumb starts and how long it is.
    double m_ThumbStart = 0.0;
    double m_ThumbLength = 0.0;
    double m_TrackLength = 0.0;
    // Kept for the callers: a track press takes its page from it, and a drag its excess.
    ScrollAxis m_Axis;
};

// Works from the clip view's size as Tile last set it, and does not ask whether the scroller
// shows; callers test that where it matters.
ScrollerGeometry GetScroller(Object* self, bool vertical)
{
    CScrollViewState const& state = GetScrollState(self);
    CViewState const* const clip = GetViewState(state.m_ContentView);
    ScrollerGeometry geometry;
    if (clip == nullptr)
        return geometry;
    Size const size = state.m_Frame.m_Size;
    Size const clipSize = clip->m_Frame.m_Size;
    geometry.m_Axis = GetAxis(state.m_ContentView, vertical);
    geometry.m_TrackLength = vertical ? clipSize.m_Height : clipSize.m_Width;
    // Along the right or the bottom edge and only as long as the clip view, so two shown scrollers
    // leave the corner free.
    geometry.m_Track = vertical ? TopDownRect{size.m_Width - kScrollerWidth, 0.0, kScrollerWidth, clipSize.m_Height}
                                : TopDownRect{0.0, size.m_Height - kScrollerWidth, clipSize.m_Width, kScrollerWidth};
    ScrollAxis const& axis = geometry.m_Axis;
    double const excess = GetExcess(axis.m_Document, axis.m_Visible);
    // Also guards the divisions below: with an excess above 0, neither the excess nor the
    // document's extent can be 0.
    geometry.m_HasThumb = excess > 0.0 && geometry.m_TrackLength > 0.0;
    if (!geometry.m_HasThumb)
        return geometry;
    double const track = geometry.m_TrackLength;
    // The thumb is to the track as the visible part is to the document: a 200-point track showing
    // 200 of 500 points gives 80. The minimum keeps it easy to grab, and the outer limit keeps it
    // within a very short track.
    geometry.m_ThumbLength = std::min(track, std::max(kMinimumThumbLength, track * axis.m_Visible / axis.m_Document));
    // The thumb can travel only the track less its own length. With track 200, thumb 80 and offset
    // 150 of an excess of 300, it starts at 120 * 0.5 = 60.
    geometry.m_ThumbStart = (track - geometry.m_ThumbLength) * std::clamp(axis.m_Offset / excess, 0.0, 1.0);
    // The thumb keeps three points of the track on each side across it.
    double const inset = 3.0;
    geometry.m_Thumb = vertical ? TopDownRect{geometry.m_Track.m_X + inset, geometry.m_ThumbStart,
                                              kScrollerWidth - 2.0 * inset, geometry.m_ThumbLength}
                                : TopDownRect{geometry.m_ThumbStart, geometry.m_Track.m_Y + inset,
                                              geometry.m_ThumbLength, kScrollerWidth - 2.0 * inset};
    return geometry;
}

// Order matters, as later fills cover earlier ones: track, then a one-point line on the side
// facing the content, then the thumb.
void DrawScroller(CViewPainter const& painter, ScrollerGeometry const& scroller, bool vertical)
{
    TopDownRect const& track = scroller.m_Track;
    painter.Fill(track, kScrollerTrackGrey);
    painter.Fill(vertical ? TopDownRect{track.m_X, track.m_Y, 1.0, track.m_Height}
                          : TopDownRect{track.m_X, track.m_Y, track.m_Width, 1.0},
                 kScrollerEdgeGrey);
    if (scroller.m_HasThumb)
        painter.Fill(scroller.m_Thumb, kScrollerThumbGrey);
}

// The rectangle to redraw is ignored; the shown scrollers are drawn whole each time.
void DrawScrollView(Object* self, Selector, Rect)
{
    CScrollViewState const& state = GetScrollState(self);
    CViewPainter const painter(self);
    if (painter.GetContext() == nullptr)
        return;
    if (state.m_ShowsVerticalScroller)
        DrawScroller(painter, GetScroller(self, true), true);
    if (state.m_ShowsHorizontalScroller)
        DrawScroller(painter, GetScroller(self, false), false);
    // Neither track reaches the corner where they would meet, so it is filled separately.
    if (state.m_ShowsVerticalScroller && state.m_ShowsHorizontalScroller)
    {
        Size const size = state.m_Frame.m_Size;
        painter.Fill({size.m_Width - kScrollerWidth, size.m_Height - kScrollerWidth, kScrollerWidth, kScrollerWidth},
                     kScrollerTrackGrey);
    }
}

// A press on a shown scroller: in the thumb it starts a drag, elsewhere in the track it
// scrolls by a page towards the press. Answers whether the press was on the scroller.
bool PressScroller(Object* self, CScrollViewState& state, Point const& point, bool vertical)
{
    if (!(vertical ? state.m_ShowsVerticalScroller : state.m_ShowsHorizontalScroller))
        return false;
    ScrollerGeometry const scroller = GetScroller(self, vertical);
    if (!scroller.m_Track.Contains(point.m_X, point.m_Y))
        return false;
    // The press is used up though there is nothing to scroll, so it does not go on to the
    // superclass.
    if (!scroller.m_HasThumb)
        return true;
    double const along = vertical ? point.m_Y : point.m_X;
    if (along >= scroller.m_ThumbStart && along < scroller.m_ThumbStart + scroller.m_ThumbLength)
    {
        state.m_Dragging = true;
        state.m_DraggingVertical = vertical;
        // With the thumb starting at 60, a press at 75 stores 15. The drag subtracts it, so the
        // thumb does not jump to the pointer.
        state.m_GrabOffset = along - scroller.m_ThumbStart;
        return true;
    }
    // Pages overlap by kPageContext points. In a clip view no larger than that the step would be 0
    // or negative, so it is at least 1.
    double const page = std::max(1.0, scroller.m_Axis.m_Visible - kPageContext);
    // Whether it moved is ignored: a press on the track at the end of the document still belongs
    // to the scroller.
    ScrollBy(state.m_ContentView, vertical, along < scroller.m_ThumbStart ? -page : page);
    return true;
}

void ScrollMouseDown(Object* self, Selector selector, Object* event)
{
    CScrollViewState& state = GetScrollState(self);
    Point const point = GetTopDownEventPoint(self, event);
    // The horizontal scroller is tried only if the vertical one did not take the press; a press on
    // neither goes to the superclass.
    if (!PressScroller(self, state, point, true) && !PressScroller(self, state, point, false))
        SendSuper<void>(self, GetAppKitClasses().m_View, selector, event);
}

// The thumb follows the pointer along the track only, and a pointer outside the scroller keeps
// dragging, since m_Dragging alone decides.
void ScrollMouseDragged(Object* self, Selector selector, Object* event)
{
    CScrollViewState const& state = GetScrollState(self);
    if (!state.m_Dragging)
    {
        SendSuper<void>(self, GetAppKitClasses().m_View, selector, event);
        return;
    }
    bool const vertical = state.m_DraggingVertical;
    ScrollerGeometry const scroller = GetScroller(self, vertical);
    // How far the thumb can travel. Geometry is computed anew for each event, so a document that
    // changes size during the drag is taken into account.
    double const room = scroller.m_TrackLength - scroller.m_ThumbLength;
    // A thumb as long as its track leaves no room and would divide by 0 below. The drag itself
    // stays on until the mouse is released.
    if (!scroller.m_HasThumb || !(room > 0.0))
        return;
    Point const point = GetTopDownEventPoint(self, event);
    double const start = (vertical ? point.m_Y : point.m_X) - state.m_GrabOffset;
    double const excess = GetExcess(scroller.m_Axis.m_Document, scroller.m_Axis.m_Visible);
    // Reverses the thumb position of GetScroller: start 60 of a room of 120 is half, and half of
    // an excess of 300 is offset 150. Rounding keeps the offset on whole points.
    SetOffset(state.m_ContentView, vertical, std::round(excess * std::clamp(start / room, 0.0, 1.0)));
}

// Only the release that ends a drag is kept here; any other goes to the superclass.
void ScrollMouseUp(Object* self, Selector selector, Object* event)
{
    CScrollViewState& state = GetScrollState(self);
    if (state.m_Dragging)
        state.m_Dragging = false;
    else
        SendSuper<void>(self, GetAppKitClasses().m_View, selector, event);
}

// Up and left are positive: a notch down shows the document's lower part.
void ScrollWheel(Object* self, Selector selector, Object* event)
{
    CScrollViewState const& state = GetScrollState(self);
    double const deltaX = Send<double>(event, RegisterSelector("deltaX"));
    double const deltaY = Send<double>(event, RegisterSelector("deltaY"));
    // Offsets grow downwards, hence the minus: a deltaY of -1 with a line scroll of 10 adds 10 to
    // the offset. Both axes are scrolled before either result is tested, so a diagonal movement is
    // not cut short.
    bool const movedVertically = ScrollBy(state.m_ContentView, true, -deltaY * state.m_VerticalLineScroll);
    bool const movedHorizontally = ScrollBy(state.m_ContentView, false, -deltaX * state.m_HorizontalLineScroll);
    // An enclosing scroll view takes what this one cannot.
    if (!movedVertically && !movedHorizontally)
        SendSuper<void>(self, GetAppKitClasses().m_View, selector, event);
}

Bool HasHorizontalScroller(Object* self, Selector)
{
    return GetScrollState(self).m_HasHorizontalScroller ? kYes : kNo;
}

void SetHasHorizontalScroller(Object* self, Selector, Bool has)
{
    // Any value but kNo counts as yes. The tiling that follows turns the wish into a shown
    // scroller and a resized clip view.
    GetScrollState(self).m_HasHorizontalScroller = has != kNo;
    Send<void>(self, RegisterSelector("tile"));
}

Bool HasVerticalScroller(Object* self, Selector)
{
    return GetScrollState(self).m_HasVerticalScroller ? kYes : kNo;
}

void SetHasVerticalScroller(Object* self, Selector, Bool has)
{
    GetScrollState(self).m_HasVerticalScroller = has != kNo;
    Send<void>(self, RegisterSelector("tile"));
}

Bool AutohidesScrollers(Object* self, Selector)
{
    return GetScrollState(self).m_AutohidesScrollers ? kYes : kNo;
}

void SetAutohidesScrollers(Object* self, Selector, Bool autohides)
{
    // Changes only when scrollers show: one that was not asked for stays hidden either way.
    GetScrollState(self).m_AutohidesScrollers = autohides != kNo;
    Send<void>(self, RegisterSelector("tile"));
}

double GetHorizontalLineScroll(Object* self, Selector)
{
    return GetScrollState(self).m_HorizontalLineScroll;
}

void SetHorizontalLineScroll(Object* self, Selector, double points)
{
    // NaN and infinity are stored as 0, which stops wheel scrolling on this axis, since ScrollBy
    // does nothing for a zero amount.
    GetScrollState(self).m_HorizontalLineScroll = std::isfinite(points) ? points : 0.0;
}

double GetVerticalLineScroll(Object* self, Selector)
{
    return GetScrollState(self).m_VerticalLineScroll;
}

void SetVerticalLineScroll(Object* self, Selector, double points)
{
    // The same rule as for the horizontal value: what is not finite turns the wheel off on this
    // axis.
    GetScrollState(self).m_VerticalLineScroll = std::isfinite(points) ? points : 0.0;
}

// The clip view's size after the last tiling, so the space taken by shown scrollers is already
// left out.
Size GetContentSize(Object* self, Selector)
{
    CViewState const* const clip = GetViewState(GetScrollState(self).m_ContentView);
    return clip == nullptr ? Size() : clip->m_Frame.m_Size;
}

// Relative to the document's own origin, as the clip view's method computes it.
Rect GetScrollDocumentVisibleRect(Object* self, Selector)
{
    return Send<Rect>(GetScrollState(self).m_ContentView, RegisterSelector("documentVisibleRect"));
}
}

// Must run before anything here looks up either class, because the lookups keep their first
// result.
void BuildScrollViewClasses(AppKitClasses& classes)
{
    Class* const clip = Platform::ObjC::AllocateClass(classes.m_View, "NSClipView");
    // The state maker and the methods are in place before RegisterClass, so the class is complete
    // once it is registered.
    Platform::ObjC::SetInstanceStateMaker(clip, MakeClipViewState);
    Platform::ObjC::AddTypedMethods(clip, {{"documentView", GetDocumentView},
                                           {"setDocumentView:", SetClipDocumentView},
                                           {"scrollToPoint:", ScrollToPoint},
                                           {"setBoundsOrigin:", ScrollToPoint},
                                           {"documentRect", GetDocumentRect},
                                           {"documentVisibleRect", GetDocumentVisibleRect},
                                           {"viewFrameChanged:", OnDocumentFrameChanged},
                                           {"setFrame:", SetClipFrame},
                                           {"dealloc", DeallocClipView}});
    Platform::ObjC::RegisterClass(clip);

    Class* const scroll = Platform::ObjC::AllocateClass(classes.m_View, "NSScrollView");
    // Must make a CScrollViewState, the type GetScrollState casts to unchecked.
    Platform::ObjC::SetInstanceStateMaker(scroll, MakeScrollViewState);
    // Tiling is reached by the message tile, not by a direct call, so a subclass that overrides it
    // takes part in each relayout. The same holds for setContentView: during initWithFrame:.
    Platform::ObjC::AddTypedMethods(scroll, {{"initWithFrame:", InitScrollView},
                                             {"dealloc", DeallocScrollView},
                                             {"contentView", GetContentView},
                                             {"setContentView:", SetContentView},
                                             {"documentView", GetScrollDocumentView},
                                             {"setDocumentView:", SetScrollDocumentView},
                                             {"hasHorizontalScroller", HasHorizontalScroller},
                                             {"setHasHorizontalScroller:", SetHasHorizontalScroller},
                                             {"hasVerticalScroller", HasVerticalScroller},
                                             {"setHasVerticalScroller:", SetHasVerticalScroller},
                                             {"autohidesScrollers", AutohidesScrollers},
                                             {"setAutohidesScrollers:", SetAutohidesScrollers},
                                             {"horizontalLineScroll", GetHorizontalLineScroll},
                                             {"setHorizontalLineScroll:", SetHorizontalLineScroll},
                                             {"verticalLineScroll", GetVerticalLineScroll},
                                             {"setVerticalLineScroll:", SetVerticalLineScroll},
                                             {"contentSize", GetContentSize},
                                             {"documentVisibleRect", GetScrollDocumentVisibleRect},
                                             {"tile", Tile},
                                             {"setFrame:", SetScrollFrame},
                                             {"drawRect:", DrawScrollView},
                                             {"mouseDown:", ScrollMouseDown},
                                             {"mouseDragged:", ScrollMouseDragged},
                                             {"mouseUp:", ScrollMouseUp},
                                             {"scrollWheel:", ScrollWheel}});
    Platform::ObjC::RegisterClass(scroll);
}
}
