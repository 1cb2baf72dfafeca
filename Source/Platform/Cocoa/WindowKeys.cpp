#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"

#include <algorithm>
#include <string>

namespace Platform::Cocoa
{
namespace
{
CWindowState& GetState(Object* window)
{
    return *GetWindowState(window);
}

// The views of the subtree below the view, parents first, hidden subtrees left out.
void CollectShownViews(Object* view, std::vector<Object*>& views)
{
    CViewState const* const state = GetViewState(view);
    if (state == nullptr)
        return;
    for (Object* subview : state->m_Subviews)
    {
        CViewState const* const subState = GetViewState(subview);
        if (subState == nullptr || subState->m_Hidden)
            continue;
        views.push_back(subview);
        CollectShownViews(subview, views);
    }
}

// The window's shown views that answer canBecomeKeyView YES, in reading order: rows from top
// to bottom, each left to right. Two views share a row when each one's vertical middle lies
// within the other's height, so that a field and a taller button beside it read field first;
// views on one row at one place keep the tree's order.
std::vector<Object*> FindKeyViews(Object* window)
{
    std::vector<Object*> shown;
    CollectShownViews(GetState(window).m_ContentView, shown);
    struct KeyView
    {
        Object* m_View;
        // Base coordinates grow upwards: the top edge is the rectangle's far side.
        double m_Top;
        double m_Bottom;
        double m_Left;

        double GetMiddle() const { return (m_Top + m_Bottom) / 2.0; }
        bool Holds(double y) const { return y >= m_Bottom && y <= m_Top; }
    };
    std::vector<KeyView> keyViews;
    Selector const canBecomeKeyView = RegisterSelector("canBecomeKeyView");
    Selector const bounds = RegisterSelector("bounds");
    for (Object* view : shown)
    {
        if (Send<Bool>(view, canBecomeKeyView) != kYes)
            continue;
        Rect const inWindow = GetViewToBase(view).Apply(Send<Rect>(view, bounds));
        keyViews.push_back(
            {view, inWindow.m_Origin.m_Y + inWindow.m_Size.m_Height, inWindow.m_Origin.m_Y, inWindow.m_Origin.m_X});
    }
    std::stable_sort(keyViews.begin(), keyViews.end(),
                     [](KeyView const& first, KeyView const& second) { return first.m_Top > second.m_Top; });
    // Each row begins at its highest view; a view joins the row when it and that view hold
    // each other's middles.
    std::vector<Object*> result;
    result.reserve(keyViews.size());
    for (auto rowBegin = keyViews.begin(); rowBegin != keyViews.end();)
    {
        KeyView const& head = *rowBegin;
        auto const rowEnd = std::stable_partition(
            rowBegin + 1, keyViews.end(),
            [&head](KeyView const& view) { return head.Holds(view.GetMiddle()) && view.Holds(head.GetMiddle()); });
        std::stable_sort(rowBegin, rowEnd,
                         [](KeyView const& first, KeyView const& second) { return first.m_Left < second.m_Left; });
        for (auto view = rowBegin; view != rowEnd; ++view)
            result.push_back(view->m_View);
        rowBegin = rowEnd;
    }
    return result;
}

// The loop's views that may take the keys now: still in the window, shown and willing. The
// stored loop is compared by address only, since its views may be gone.
std::vector<Object*> GetValidKeyViews(Object* window)
{
    CWindowState& state = GetState(window);
    if (state.m_AutorecalculatesKeyViewLoop)
        state.m_KeyViewLoop = FindKeyViews(window);
    std::vector<Object*> shown;
    CollectShownViews(state.m_ContentView, shown);
    std::vector<Object*> valid;
    Selector const canBecomeKeyView = RegisterSelector("canBecomeKeyView");
    for (Object* view : state.m_KeyViewLoop)
    {
        if (std::find(shown.begin(), shown.end(), view) != shown.end() && Send<Bool>(view, canBecomeKeyView) == kYes)
            valid.push_back(view);
    }
    return valid;
}

// Moves the first responder to the next (or the previous) view of the key-view loop that takes
// the keys, around the end; from a responder outside the loop, from the loop's first (or last)
// view. A view that refuses them now (a disabled control) is passed over, so that one refusal
// never holds the keys where they are.
void SelectKeyView(Object* window, bool backwards)
{
    std::vector<Object*> const loop = GetValidKeyViews(window);
    if (loop.empty())
        return;
    std::size_t const count = loop.size();
    Object* const current = Send<Object*>(window, GetSelectors().m_FirstResponder);
    auto const found = std::find(loop.begin(), loop.end(), current);
    std::size_t first = backwards ? count - 1 : 0;
    if (found != loop.end())
    {
        auto const index = static_cast<std::size_t>(found - loop.begin());
        first = backwards ? (index + count - 1) % count : (index + 1) % count;
    }
    for (std::size_t step = 0; step < count; ++step)
    {
        Object* const view = loop[backwards ? (first + count - step) % count : (first + step) % count];
        if (view == current)
            return;
        if (Send<Bool>(view, GetSelectors().m_AcceptsFirstResponder) == kYes &&
            Send<Bool>(window, GetSelectors().m_MakeFirstResponder, view) == kYes)
            return;
    }
}

void SelectNextKeyView(Object* self, Selector, Object*)
{
    SelectKeyView(self, false);
}

void SelectPreviousKeyView(Object* self, Selector, Object*)
{
    SelectKeyView(self, true);
}

void SetAutorecalculatesKeyViewLoop(Object* self, Selector, Bool autorecalculates)
{
    GetState(self).m_AutorecalculatesKeyViewLoop = autorecalculates != kNo;
}

Bool GetAutorecalculatesKeyViewLoop(Object* self, Selector)
{
    return GetState(self).m_AutorecalculatesKeyViewLoop ? kYes : kNo;
}

void RecalculateKeyViewLoop(Object* self, Selector)
{
    GetState(self).m_KeyViewLoop = FindKeyViews(self);
}

void RedrawControlView(Object* cell)
{
    Selector const controlView = RegisterSelector("controlView");
    if (cell != nullptr && Send<Bool>(cell, GetSelectors().m_RespondsToSelector, controlView) == kYes)
        Send<void>(Send<Object*>(cell, controlView), RegisterSelector("setNeedsDisplay:"), kYes);
}

// Any object that answers performClick: is kept (retained); others leave the cell as it was.
void SetDefaultButtonCell(Object* self, Selector, Object* cell)
{
    CWindowState& state = GetState(self);
    if (cell != nullptr &&
        Send<Bool>(cell, GetSelectors().m_RespondsToSelector, RegisterSelector("performClick:")) != kYes)
        return;
    Send<Object*>(cell, GetSelectors().m_Retain);
    Object* const previous = state.m_DefaultButtonCell;
    state.m_DefaultButtonCell = cell;
    // A default button is drawn marked: both buttons show the change.
    RedrawControlView(previous);
    RedrawControlView(cell);
    Send<void>(previous, GetSelectors().m_Release);
}

Object* GetDefaultButtonCell(Object* self, Selector)
{
    return GetState(self).m_DefaultButtonCell;
}

std::string GetCharacters(Object* event)
{
    char const* const text =
        Send<char const*>(Send<Object*>(event, RegisterSelector("characters")), RegisterSelector("UTF8String"));
    return text != nullptr ? text : "";
}

// What reaches the window at the end of the responder chain: Return and keypad Enter press the
// default button, Tab and Shift-Tab (or back-tab) go along the key-view loop; other keys go
// nowhere.
void WindowKeyDown(Object* self, Selector, Object* event)
{
    std::string const characters = GetCharacters(event);
    if (characters == "\r" || characters == "\x03")
    {
        Object* const cell = GetState(self).m_DefaultButtonCell;
        if (cell == nullptr)
            return;
        CRetainScope const keep(cell);
        Send<void>(cell, RegisterSelector("performClick:"), static_cast<Object*>(nullptr));
        return;
    }
    bool const shift = (Send<std::uint64_t>(event, RegisterSelector("modifierFlags")) & NSEventModifierFlagShift) != 0;
    if (characters == "\t")
        Send<void>(self, RegisterSelector(shift ? "selectPreviousKeyView:" : "selectNextKeyView:"), self);
    else if (characters == "\x19")
        Send<void>(self, RegisterSelector("selectPreviousKeyView:"), self);
}

// Key equivalents go to the content view's tree.
Bool PerformKeyEquivalent(Object* self, Selector selector, Object* event)
{
    return Send<Bool>(GetState(self).m_ContentView, selector, event);
}

// A window with a title bar takes the keys; a borderless one (a menu, an embedding window)
// does not.
Bool CanBecomeKeyWindow(Object* self, Selector)
{
    return (GetState(self).m_StyleMask & NSWindowStyleMaskTitled) != 0 ? kYes : kNo;
}

// The first time a window becomes key without a first responder, the first view of its
// key-view loop that accepts it takes the keys, so that a new dialog's first control has them.
void BecomeKeyWindow(Object* self, Selector)
{
    CWindowState& state = GetState(self);
    if (state.m_HasBeenKey)
        return;
    state.m_HasBeenKey = true;
    if (state.m_FirstResponder != nullptr)
        return;
    for (Object* view : GetValidKeyViews(self))
    {
        if (Send<Bool>(view, GetSelectors().m_AcceptsFirstResponder) == kYes)
        {
            Send<Bool>(self, GetSelectors().m_MakeFirstResponder, view);
            return;
        }
    }
}

void ResignKeyWindow(Object*, Selector) {}
}

void RedrawDefaultButton(Object* window)
{
    RedrawControlView(GetState(window).m_DefaultButtonCell);
}

void AddWindowKeyMethods(Class* window)
{
    Platform::ObjC::AddTypedMethods(window, {{"acceptsFirstResponder", AnswerYes},
                                             {"canBecomeKeyWindow", CanBecomeKeyWindow},
                                             {"becomeKeyWindow", BecomeKeyWindow},
                                             {"resignKeyWindow", ResignKeyWindow},
                                             {"keyDown:", WindowKeyDown},
                                             {"performKeyEquivalent:", PerformKeyEquivalent},
                                             {"setDefaultButtonCell:", SetDefaultButtonCell},
                                             {"defaultButtonCell", GetDefaultButtonCell},
                                             {"setAutorecalculatesKeyViewLoop:", SetAutorecalculatesKeyViewLoop},
                                             {"autorecalculatesKeyViewLoop", GetAutorecalculatesKeyViewLoop},
                                             {"recalculateKeyViewLoop", RecalculateKeyViewLoop},
                                             {"selectNextKeyView:", SelectNextKeyView},
                                             {"selectPreviousKeyView:", SelectPreviousKeyView}});
}
}
