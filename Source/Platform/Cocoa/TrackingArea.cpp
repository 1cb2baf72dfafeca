/*
 * Keeps the tracking areas attached to views and turns pointer events into the entered, exited,
 * cursor and moved messages that their owners receive. A view's list holds one reference to each
 * area while the area points back without one, so adding, detaching and releasing change both
 * sides together. For each event TrackPointer gathers the areas below the root view, clips each to
 * what shows and compares the result with the stored inside flag, so entering and leaving are
 * reported only on a change. Areas are recognised by the class that BuildTrackingAreaClasses
 * stores, so that build comes before any area is added.
 */
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"

#include <algorithm>

namespace Platform::Cocoa
{
namespace
{
// An NSTrackingArea's state. The owner is not retained, as in AppKit; the user information is.
// The view is the one the area is added to (not retained), null while it is in none.
class CTrackingAreaState : public Platform::ObjC::IObjectState
{
public:
    // In the view's own coordinates; not read for the hit test when the options hold
    // NSTrackingInVisibleRect.
    Rect m_Rect;
    std::uint64_t m_Options = 0;
    Object* m_Owner = nullptr;
    Object* m_UserInfo = nullptr;
    Object* m_View = nullptr;
    // The result of the last hit test that was not skipped. Detaching clears it, so an area added
    // again under the pointer counts as entered anew.
    bool m_Inside = false;
};

std::unique_ptr<Platform::ObjC::IObjectState> MakeTrackingAreaState()
{
    return std::make_unique<CTrackingAreaState>();
}

// The checked access, for objects handed in by callers: null for anything that is not a tracking
// area, which makes adding or removing it a no-op. GetState below skips the check and needs a real
// area.
CTrackingAreaState* GetAreaState(Object* area)
{
    return IsInstanceOf(area, GetAppKitClasses().m_TrackingArea)
               ? static_cast<CTrackingAreaState*>(Platform::ObjC::GetObjectState(area))
               : nullptr;
}

CTrackingAreaState& GetState(Object* self)
{
    return *static_cast<CTrackingAreaState*>(Platform::ObjC::GetObjectState(self));
}

Object* InitWithRect(Object* self, Selector, Rect rect, std::uint64_t options, Object* owner, Object* userInfo)
{
    CTrackingAreaState& state = GetState(self);
    state.m_Rect = rect;
    state.m_Options = options;
    state.m_Owner = owner;
    state.m_UserInfo = Send<Object*>(userInfo, GetSelectors().m_Retain);
    return self;
}

// No view has to be told: a view that lists the area holds a reference to it, so the last one can
// go only after the area has left the list.
void DeallocTrackingArea(Object* self, Selector selector)
{
    Send<void>(GetState(self).m_UserInfo, GetSelectors().m_Release);
    Platform::ObjC::SendSuper<void>(self, Platform::ObjC::FindClass("NSObject"), selector);
}

Rect GetRect(Object* self, Selector)
{
    return GetState(self).m_Rect;
}

std::uint64_t GetOptions(Object* self, Selector)
{
    return GetState(self).m_Options;
}

Object* GetOwner(Object* self, Selector)
{
    return GetState(self).m_Owner;
}

Object* GetUserInfo(Object* self, Selector)
{
    return GetState(self).m_UserInfo;
}

// Takes the area out of its view's list and gives back the view's reference.
void Detach(Object* area)
{
    CTrackingAreaState& state = GetState(area);
    CViewState* const view = GetViewState(state.m_View);
    // The back pointer is cleared even when there is no list to leave; a null view also means that
    // there is no view's reference to give back.
    state.m_View = nullptr;
    state.m_Inside = false;
    if (view == nullptr)
        return;
    std::vector<Object*>& areas = view->m_TrackingAreas;
    areas.erase(std::remove(areas.begin(), areas.end(), area), areas.end());
    // This may be the last reference, so the state is not touched after it.
    Send<void>(area, GetSelectors().m_Release);
}

void AddTrackingArea(Object* self, Selector, Object* area)
{
    CTrackingAreaState* const state = GetAreaState(area);
    // An area already in this view stays as it is, listed once and with its inside flag kept.
    if (state == nullptr || state->m_View == self)
        return;
    // The new view's reference is taken before the old view's is given back; in the other order a
    // move between views could free the area halfway.
    Send<Object*>(area, GetSelectors().m_Retain);
    Detach(area);
    state->m_View = self;
    GetViewState(self)->m_TrackingAreas.push_back(area);
}

void RemoveTrackingArea(Object* self, Selector, Object* area)
{
    CTrackingAreaState const* const state = GetAreaState(area);
    if (state != nullptr && state->m_View == self)
        Detach(area);
}

Object* GetTrackingAreas(Object* self, Selector)
{
    return CreateAutoreleasedArray(GetViewState(self)->m_TrackingAreas);
}

// Nothing needs rebuilding when a view's geometry changes, because IsOverArea works out each
// area's place from the current bounds and frames at every event.
void DoNothing(Object*, Selector) {}

// Whether the pointer (a pixel of the root view) is over the part of the area that the view
// and its ancestors up to the root let show.
bool IsOverArea(Object* area, Object* rootView, Point const& inRoot)
{
    CTrackingAreaState const& state = GetState(area);
    Object* const view = state.m_View;
    if (Send<Bool>(view, GetSelectors().m_IsHiddenOrHasHiddenAncestor) == kYes)
        return false;
    CViewState const* viewState = GetViewState(view);
    Rect visible = (state.m_Options & NSTrackingInVisibleRect) != 0
                       ? Rect{viewState->m_BoundsOrigin, viewState->m_Frame.m_Size}
                       : state.m_Rect;
    // Clips the rectangle to each view's bounds, then maps it one level up. An area from -10 to 30
    // in a view is cut to 0 to 30; if the view sits 50 to the right in its superview, it goes on
    // as 50 to 80. The final test includes the left edge and excludes the right one, so
    // neighbouring areas don't both claim a pixel.
    for (Object* current = view; current != nullptr;)
    {
        CViewState const* const currentState = GetViewState(current);
        if (currentState == nullptr ||
            !IntersectRects(visible, Rect{currentState->m_BoundsOrigin, currentState->m_Frame.m_Size}, visible))
            return false;
        if (current == rootView)
            return inRoot.m_X >= visible.m_Origin.m_X && inRoot.m_X < visible.m_Origin.m_X + visible.m_Size.m_Width &&
                   inRoot.m_Y >= visible.m_Origin.m_Y && inRoot.m_Y < visible.m_Origin.m_Y + visible.m_Size.m_Height;
        visible = GetViewToSuperview(current).Apply(visible);
        current = currentState->m_Superview;
    }
    // The superviews ran out before the root was met: the view is not in this root.
    return false;
}

bool IsActive(CTrackingAreaState const& state, Object* window)
{
    // These two options count as active without asking the window; the key window option depends
    // on the window's state at this event, and an area with none of the three gets nothing.
    if ((state.m_Options & (NSTrackingActiveAlways | NSTrackingActiveInActiveApp)) != 0)
        return true;
    return (state.m_Options & NSTrackingActiveInKeyWindow) != 0 &&
           Send<Bool>(window, GetSelectors().m_IsKeyWindow) == kYes;
}

void CollectAreas(Object* view, std::vector<Object*>& areas)
{
    CViewState const* const state = GetViewState(view);
    if (state == nullptr)
        return;
    // A view's own areas come before those of its subviews, so an outer area's owner hears of the
    // event first.
    areas.insert(areas.end(), state->m_TrackingAreas.begin(), state->m_TrackingAreas.end());
    for (Object* subview : state->m_Subviews)
        CollectAreas(subview, areas);
}

// Sends the owner the message with an event of the type, when it answers it.
void SendToOwner(Object* owner, char const* name, EventFields event, std::int64_t type, Object* area)
{
    Selector const selector = RegisterSelector(name);
    if (owner == nullptr || Send<Bool>(owner, GetSelectors().m_RespondsToSelector, selector) != kYes)
        return;
    // The event is this call's own copy, so the type and area set here don't leak into the next
    // message.
    event.m_Type = type;
    event.m_TrackingArea = area;
    Object* const message = CreateEvent(event);
    Send<void>(owner, selector, message);
    Send<void>(message, GetSelectors().m_Release);
}
}

bool IntersectRects(Rect const& first, Rect const& second, Rect& result)
{
    double const left = std::max(first.m_Origin.m_X, second.m_Origin.m_X);
    double const bottom = std::max(first.m_Origin.m_Y, second.m_Origin.m_Y);
    double const right =
        std::min(first.m_Origin.m_X + first.m_Size.m_Width, second.m_Origin.m_X + second.m_Size.m_Width);
    double const top =
        std::min(first.m_Origin.m_Y + first.m_Size.m_Height, second.m_Origin.m_Y + second.m_Size.m_Height);
    // Rectangles that only touch don't intersect: 0 to 10 and 10 to 20 give left 10 and right 10.
    // The result is then left unwritten.
    if (!(right > left && top > bottom))
        return false;
    // Written only after both inputs have been read, so the result may be one of them, as
    // IsOverArea relies on.
    result = {{left, bottom}, {right - left, top - bottom}};
    return true;
}

void TrackPointer(Object* rootView, EventFields const& event, Point const& inRoot, bool left, bool moved, bool dragging)
{
    std::vector<Object*> areas;
    CollectAreas(rootView, areas);
    // The handlers may add, remove and release areas: each is kept alive, and one taken out
    // of its view meanwhile is skipped.
    for (Object* area : areas)
        Send<Object*>(area, GetSelectors().m_Retain);
    for (Object* area : areas)
    {
        CTrackingAreaState& state = GetState(area);
        // A skipped area keeps its inside flag. One that sits out a drag while the pointer leaves
        // it still gets its exit at the first event after the drag that finds it active.
        bool const skipped = state.m_View == nullptr || !IsActive(state, event.m_Window) ||
                             (dragging && (state.m_Options & NSTrackingEnabledDuringMouseDrag) == 0);
        if (!skipped)
        {
            bool const inside = !left && IsOverArea(area, rootView, inRoot);
            bool const entering = inside && !state.m_Inside;
            bool const exiting = !inside && state.m_Inside;
            // Stored before any message goes out: a handler that removes the area clears the flag,
            // and a later store would overwrite that.
            state.m_Inside = inside;
            std::uint64_t const options = state.m_Options;
            Object* const owner = state.m_Owner;
            if (exiting && (options & NSTrackingMouseEnteredAndExited) != 0)
                SendToOwner(owner, "mouseExited:", event, NSEventTypeMouseExited, area);
            if (entering && (options & NSTrackingMouseEnteredAndExited) != 0)
                SendToOwner(owner, "mouseEntered:", event, NSEventTypeMouseEntered, area);
            if (entering && (options & NSTrackingCursorUpdate) != 0)
                SendToOwner(owner, "cursorUpdate:", event, NSEventTypeCursorUpdate, area);
            // A move from a sibling view into this one is all the window system gives: without
            // its mouseMoved: the owner would learn where the pointer is only at the next move.
            if (inside && (moved || !entering) && (options & NSTrackingMouseMoved) != 0)
                SendToOwner(owner, "mouseMoved:", event, NSEventTypeMouseMoved, area);
        }
        // Balances the retain above; an area that a handler removed may be freed here.
        Send<void>(area, GetSelectors().m_Release);
    }
}

void ReleaseTrackingAreas(CViewState& state)
{
    // The list is emptied before the first release, so code run by a release finds no area still
    // listed.
    std::vector<Object*> const areas = std::move(state.m_TrackingAreas);
    state.m_TrackingAreas.clear();
    for (Object* area : areas)
    {
        CTrackingAreaState& areaState = GetState(area);
        // With no view set, a TrackPointer pass under way skips the area, and adding it to another
        // view later does not release it a second time.
        areaState.m_View = nullptr;
        areaState.m_Inside = false;
        Send<void>(area, GetSelectors().m_Release);
    }
}

void BuildTrackingAreaClasses(AppKitClasses& classes)
{
    Class* const area = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSTrackingArea");
    classes.m_TrackingArea = area;
    Platform::ObjC::SetInstanceStateMaker(area, MakeTrackingAreaState);
    Platform::ObjC::AddTypedMethods(area, {{"initWithRect:options:owner:userInfo:", InitWithRect},
                                           {"dealloc", DeallocTrackingArea},
                                           {"rect", GetRect},
                                           {"options", GetOptions},
                                           {"owner", GetOwner},
                                           {"userInfo", GetUserInfo}});
    Platform::ObjC::RegisterClass(area);
}

void AddViewTrackingMethods(Class* view)
{
    Platform::ObjC::AddTypedMethods(view, {{"addTrackingArea:", AddTrackingArea},
                                           {"removeTrackingArea:", RemoveTrackingArea},
                                           {"trackingAreas", GetTrackingAreas},
                                           {"updateTrackingAreas", DoNothing}});
}
}
