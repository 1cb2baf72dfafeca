/*
 * Implements a tab view as run-time classes: a row of labels above an edged content area that
 * holds the selected item's view as a subview. Mouse, arrow keys, select messages and the removal
 * of the selected item all end in Select, which swaps the views, asks for a redraw and then tells
 * the delegate. Drawing, hit testing and GetTabLabelRect each lay the labels out afresh through
 * LayOutLabels, so they agree on where a label is. Tab view and items point at each other, but
 * only the tab view retains; removal and dealloc clear the item's pointer back.
 * BuildTabViewClasses must have registered the classes before anything else here is used.
 */
#include "Platform/Cocoa/TabView.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/ButtonDrawing.h"
#include "Platform/Cocoa/ViewPainter.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform::Cocoa
{
using Platform::ObjC::SendSuper;

namespace
{
// The top of the labels in the row; the selected label reaches down into the content area's
// edge.
double constexpr kLabelTop = 2.0;

// An NSTabViewItem's state: its identifier, label and view retained, its tab view not.
class CTabViewItemState : public Platform::ObjC::IObjectState
{
public:
    Object* m_Identifier = nullptr;
    Object* m_Label = nullptr;
    Object* m_View = nullptr;
    // Also marks the item as taken: AddTabViewItem refuses an item while this is set.
    // RemoveTabViewItem and DeallocTabView reset it, so that an item which outlives its tab view
    // doesn't message a dead one from setLabel:.
    Object* m_TabView = nullptr;
};

// An NSTabView's state: its items retained, front to back; the selected one among them; the
// delegate not retained; the flipped view over the content area (a subview); the UI font,
// made on first use.
class CTabViewState : public CViewState
{
public:
    // The font belongs to the state alone; the label lines borrow it through their attributes.
    ~CTabViewState() override { Platform::Graphics::Release(m_Font); }

    std::vector<Object*> m_Items;
    // Nil or one of m_Items, whose retain keeps it alive. Code that takes an item out of the list
    // has to change this first.
    Object* m_Selected = nullptr;
    // Whoever sets a delegate must set nil again before that object goes away, as nothing here
    // keeps it alive.
    Object* m_Delegate = nullptr;
    // Kept alive by being a subview: InitTabView gives up its own reference once the area has been
    // added.
    Object* m_ContentArea = nullptr;
    Platform::Graphics::CNativeFont* m_Font = nullptr;
};

std::unique_ptr<Platform::ObjC::IObjectState> MakeItemState()
{
    return std::make_unique<CTabViewItemState>();
}

// The state derives from CViewState because NSTabView is a subclass of the view class, and the
// code here reads the inherited m_Frame from the same object.
std::unique_ptr<Platform::ObjC::IObjectState> MakeTabViewState()
{
    return std::make_unique<CTabViewState>();
}

Class* GetTabViewClass()
{
    // Looked up once and kept for the life of the process, so the first call has to come after
    // BuildTabViewClasses has registered the class. GetItemClass below follows the same rule.
    static Class* const s_Class = Platform::ObjC::FindClass("NSTabView");
    return s_Class;
}

Class* GetItemClass()
{
    static Class* const s_Class = Platform::ObjC::FindClass("NSTabViewItem");
    return s_Class;
}

// The checked way to the state, for objects that come from outside: anything but an NSTabView
// gives null. GetTabViewState casts without a check and is for the receiver of a method, whose
// class is known.
CTabViewState* FindTabViewState(Object* tabView)
{
    return IsInstanceOf(tabView, GetTabViewClass())
               ? static_cast<CTabViewState*>(Platform::ObjC::GetObjectState(tabView))
               : nullptr;
}

CTabViewState& GetTabViewState(Object* self)
{
    return *static_cast<CTabViewState*>(Platform::ObjC::GetObjectState(self));
}

// Checked like FindTabViewState. AddTabViewItem relies on it to keep other objects out of m_Items,
// which is why GetItemState can be used unchecked on the list's members.
CTabViewItemState* FindItemState(Object* item)
{
    return IsInstanceOf(item, GetItemClass()) ? static_cast<CTabViewItemState*>(Platform::ObjC::GetObjectState(item))
                                              : nullptr;
}

CTabViewItemState& GetItemState(Object* self)
{
    return *static_cast<CTabViewItemState*>(Platform::ObjC::GetObjectState(self));
}

// Compares pointers, not isEqual:. An item that isn't in the list, nil included, gives NSNotFound,
// and callers must test for that before using the result as an index.
std::int64_t FindIndex(CTabViewState const& state, Object* item)
{
    auto const found = std::find(state.m_Items.begin(), state.m_Items.end(), item);
    return found == state.m_Items.end() ? NSNotFound : static_cast<std::int64_t>(found - state.m_Items.begin());
}

// The content area, top-down, inside the one-point edge below the row of labels.
TopDownRect GetContentArea(Size const& size)
{
    // A view 200 wide leaves 198, one point for the edge on either side; the height loses the
    // label row and one point at the bottom. The max keeps a view smaller than its row from
    // getting a negative size.
    return {1.0, kTabRowHeight, std::max(0.0, size.m_Width - 2.0), std::max(0.0, size.m_Height - kTabRowHeight - 1.0)};
}

// The edge around the content area, whose top is the labels' bottom row.
TopDownRect GetContentFrame(Size const& size)
{
    // Starts one point higher than the content area and ends at the view's bottom: at height 100
    // it is 101 - kTabRowHeight high, from kTabRowHeight - 1 down to 100. The labels end at
    // kTabRowHeight, so they overlap its top line by that one point.
    return {0.0, kTabRowHeight - 1.0, size.m_Width, std::max(0.0, size.m_Height - kTabRowHeight + 1.0)};
}

// A line of the item's label in the tab view's font, black; null without a label.
class CLabelLine
{
public:
    CLabelLine(CTabViewState& state, Object* item)
    {
        CTabViewItemState const* const itemState = FindItemState(item);
        // The text falls back to an empty one for a nil label, so callers measure and draw every
        // item the same way.
        char const* const text =
            itemState == nullptr ? nullptr : Send<char const*>(itemState->m_Label, RegisterSelector("UTF8String"));
        // Made here because both measuring and drawing go through this class, whichever comes
        // first. This is why the layout functions take the state non-const.
        if (state.m_Font == nullptr)
            state.m_Font = Platform::Graphics::CreateSystemUIFont();
        Platform::Graphics::CTextAttributes attributes;
        attributes.font = state.m_Font;
        m_Line = Platform::Graphics::CreateTextLine(text != nullptr ? text : "", attributes);
    }
    ~CLabelLine() { Platform::Graphics::Release(m_Line); }
    // The destructor releases the line, so a copy would release it twice.
    CLabelLine(CLabelLine const&) = delete;
    CLabelLine& operator=(CLabelLine const&) = delete;

    Platform::Graphics::CTextLine* Get() const { return m_Line; }

private:
    Platform::Graphics::CTextLine* m_Line = nullptr;
};

// The labels' places, top-down, one per item in order.
std::vector<TopDownRect> LayOutLabels(CTabViewState& state)
{
    std::vector<TopDownRect> labels;
    double x = kTabRowInset;
    for (Object* item : state.m_Items)
    {
        CLabelLine const line(state, item);
        double const width =
            std::ceil(Platform::Graphics::GetLineTypographicBounds(line.Get()).width) + 2.0 * kTabLabelPadding;
        labels.push_back({x, kLabelTop, width, kTabRowHeight - kLabelTop});
        // The next label starts exactly where this one ends, without a gap. Labels aren't shrunk
        // or wrapped when the row is wider than the view.
        x += width;
    }
    return labels;
}

void PlaceContentArea(Object* self)
{
    // Reads the size from the state, so the view's frame must already have been updated.
    CTabViewState const& state = GetTabViewState(self);
    Send<void>(state.m_ContentArea, GetSelectors().m_SetFrame, ToViewRect(self, GetContentArea(state.m_Frame.m_Size)));
}

void ShowItemView(CTabViewState const& state, Object* item, bool show)
{
    // An item without a view, or no item at all, leaves the content area empty. Select depends on
    // this when nothing was selected before.
    CTabViewItemState const* const itemState = FindItemState(item);
    if (itemState == nullptr || itemState->m_View == nullptr)
        return;
    // Hiding checks the superview first: a view that its owner has meanwhile moved into another
    // parent stays there.
    if (show)
        Send<void>(state.m_ContentArea, RegisterSelector("addSubview:"), itemState->m_View);
    else if (Send<Object*>(itemState->m_View, RegisterSelector("superview")) == state.m_ContentArea)
        Send<void>(itemState->m_View, RegisterSelector("removeFromSuperview"));
}

// Shows the item (one of the tab view's, or nil) in place of the selected one and tells the
// delegate; nothing when it is already selected.
void Select(Object* self, Object* item)
{
    // Callers make sure that the item is in m_Items; it isn't checked again here.
    CTabViewState& state = GetTabViewState(self);
    if (item == state.m_Selected)
        return;
    // The old view goes while m_Selected still names its item, then the new one comes in.
    ShowItemView(state, state.m_Selected, false);
    state.m_Selected = item;
    ShowItemView(state, item, true);
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
    Selector const didSelect = RegisterSelector("tabView:didSelectTabViewItem:");
    // The delegate is told last, when the selection and the subviews already match, so it can
    // query the tab view or select another item from its callback. The method is optional, hence
    // the respondsToSelector: test.
    Object* const delegate = state.m_Delegate;
    if (item != nullptr && delegate != nullptr &&
        Send<Bool>(delegate, GetSelectors().m_RespondsToSelector, didSelect) == kYes)
        Send<void>(delegate, didSelect, self, item);
}

// NSTabViewItem

Object* InitWithIdentifier(Object* self, Selector, Object* identifier)
{
    GetItemState(self).m_Identifier = Send<Object*>(identifier, GetSelectors().m_Retain);
    return self;
}

// Gives back the three references the item holds, then lets NSObject finish. The tab view pointer
// isn't retained and so isn't released.
void DeallocItem(Object* self, Selector selector)
{
    CTabViewItemState const& state = GetItemState(self);
    for (Object* held : {state.m_Identifier, state.m_Label, state.m_View})
        Send<void>(held, GetSelectors().m_Release);
    SendSuper<void>(self, Platform::ObjC::FindClass("NSObject"), selector);
}

Object* GetIdentifier(Object* self, Selector)
{
    return GetItemState(self).m_Identifier;
}

Object* GetLabel(Object* self, Selector)
{
    return GetItemState(self).m_Label;
}

void SetLabel(Object* self, Selector, Object* label)
{
    CTabViewItemState& state = GetItemState(self);
    // Retaining the new label before releasing the old one keeps it alive when both are the same
    // object.
    Send<Object*>(label, GetSelectors().m_Retain);
    Send<void>(state.m_Label, GetSelectors().m_Release);
    state.m_Label = label;
    // The label's width decides where the labels after it lie, so the whole tab view is redrawn.
    // For an item outside a tab view this is a message to nil.
    Send<void>(state.m_TabView, RegisterSelector("setNeedsDisplay:"), kYes);
}

Object* GetItemView(Object* self, Selector)
{
    return GetItemState(self).m_View;
}

void SetItemView(Object* self, Selector, Object* view)
{
    CTabViewItemState& state = GetItemState(self);
    // Leaving early avoids taking a visible view out and putting it straight back.
    if (view == state.m_View)
        return;
    CTabViewState const* const tabView = FindTabViewState(state.m_TabView);
    // Only the selected item's view is on screen, so a change to any other item needs no subview
    // work until Select shows it.
    bool const shown = tabView != nullptr && tabView->m_Selected == self;
    // Has to run before m_View changes, since ShowItemView removes whatever view the item holds at
    // that moment.
    if (shown)
        ShowItemView(*tabView, self, false);
    Send<Object*>(view, GetSelectors().m_Retain);
    Send<void>(state.m_View, GetSelectors().m_Release);
    state.m_View = view;
    if (shown)
        ShowItemView(*tabView, self, true);
}

Object* GetItemTabView(Object* self, Selector)
{
    return GetItemState(self).m_TabView;
}

// NSTabView

Object* InitTabView(Object* self, Selector selector, Rect frame)
{
    // The view's own initialiser runs first; the content area is then made and added to a view
    // that is already set up.
    SendSuper<Object*>(self, GetAppKitClasses().m_View, selector, frame);
    CTabViewState& state = GetTabViewState(self);
    Object* const area = Send<Object*>(Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("VelaTabContentView")),
                                       selector, ToViewRect(self, GetContentArea(frame.m_Size)));
    Send<void>(self, RegisterSelector("addSubview:"), area);
    // Drops the reference from creation, leaving the one that the subview relation holds.
    Send<void>(area, GetSelectors().m_Release);
    state.m_ContentArea = area;
    return self;
}

void DeallocTabView(Object* self, Selector selector)
{
    CTabViewState& state = GetTabViewState(self);
    // The list is emptied and the selection cleared before any item is released, so code run by an
    // item's release finds a tab view without items instead of one with dead pointers.
    std::vector<Object*> const items = std::move(state.m_Items);
    state.m_Items.clear();
    state.m_Selected = nullptr;
    for (Object* item : items)
    {
        // Must come before the release, which may free the item. Items retained elsewhere live on
        // and can be added to another tab view.
        GetItemState(item).m_TabView = nullptr;
        Send<void>(item, GetSelectors().m_Release);
    }
    SendSuper<void>(self, GetAppKitClasses().m_View, selector);
}

void SetTabViewFrame(Object* self, Selector selector, Rect frame)
{
    // The superclass stores the new frame first, because PlaceContentArea computes from the stored
    // size. In the other order the content area would lag one resize behind.
    SendSuper<void>(self, GetAppKitClasses().m_View, selector, frame);
    PlaceContentArea(self);
}

void AddTabViewItem(Object* self, Selector, Object* item)
{
    CTabViewState& state = GetTabViewState(self);
    CTabViewItemState* const itemState = FindItemState(item);
    // An item belongs to one tab view at a time.
    if (itemState == nullptr || itemState->m_TabView != nullptr)
        return;
    // Adds at the end and leaves the selection alone; the item's view is not shown until the item
    // is selected.
    state.m_Items.push_back(Send<Object*>(item, GetSelectors().m_Retain));
    itemState->m_TabView = self;
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
}

void RemoveTabViewItem(Object* self, Selector, Object* item)
{
    CTabViewState& state = GetTabViewState(self);
    std::int64_t const index = FindIndex(state, item);
    if (index == NSNotFound)
        return;
    bool const selected = state.m_Selected == item;
    if (selected)
    {
        // Hides the view and clears the selection while the item is still in the list, so the
        // Select call below finds nothing to hide and m_Selected doesn't name a removed item.
        ShowItemView(state, item, false);
        state.m_Selected = nullptr;
    }
    state.m_Items.erase(state.m_Items.begin() + index);
    GetItemState(item).m_TabView = nullptr;
    // The item that moves into the gap is selected, or the new last one if the end was removed. Of
    // three items, removing index 0 selects the new index 0; removing index 2 gives min(2, 1) = 1.
    // When the list becomes empty the selection stays nil and the delegate isn't told.
    if (selected && !state.m_Items.empty())
        Select(self, state.m_Items[std::min(static_cast<std::size_t>(index), state.m_Items.size() - 1)]);
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
    // Kept for last: this may free the item, which is used up to here.
    Send<void>(item, GetSelectors().m_Release);
}

void SelectTabViewItem(Object* self, Selector, Object* item)
{
    // Ignores nil and items of other tab views, which upholds the condition that Select relies on.
    if (FindIndex(GetTabViewState(self), item) != NSNotFound)
        Select(self, item);
}

void SelectTabViewItemAtIndex(Object* self, Selector, std::int64_t index)
{
    CTabViewState const& state = GetTabViewState(self);
    // An index out of range is ignored, and the selection stays as it was.
    if (index >= 0 && index < static_cast<std::int64_t>(state.m_Items.size()))
        Select(self, state.m_Items[static_cast<std::size_t>(index)]);
}

std::int64_t GetNumberOfItems(Object* self, Selector)
{
    return static_cast<std::int64_t>(GetTabViewState(self).m_Items.size());
}

Object* GetSelectedItem(Object* self, Selector)
{
    return GetTabViewState(self).m_Selected;
}

std::int64_t GetIndexOfItem(Object* self, Selector, Object* item)
{
    return FindIndex(GetTabViewState(self), item);
}

Object* GetItemAtIndex(Object* self, Selector, std::int64_t index)
{
    CTabViewState const& state = GetTabViewState(self);
    // Out of range gives nil, the same answer as for a point outside the labels in GetItemAtPoint.
    return index >= 0 && index < static_cast<std::int64_t>(state.m_Items.size())
               ? state.m_Items[static_cast<std::size_t>(index)]
               : nullptr;
}

Object* GetItemAtPoint(Object* self, Selector, Point point)
{
    CTabViewState& state = GetTabViewState(self);
    // The labels are laid out top-down, so the point is converted to that system before the test.
    Point const topDown = ToTopDownPoint(self, point);
    std::vector<TopDownRect> const labels = LayOutLabels(state);
    for (std::size_t index = 0; index < labels.size(); ++index)
    {
        // LayOutLabels returns one place per item in list order, so the same index serves both
        // vectors.
        if (labels[index].Contains(topDown.m_X, topDown.m_Y))
            return state.m_Items[index];
    }
    return nullptr;
}

Object* GetDelegate(Object* self, Selector)
{
    return GetTabViewState(self).m_Delegate;
}

void SetDelegate(Object* self, Selector, Object* delegate)
{
    GetTabViewState(self).m_Delegate = delegate;
}

Rect GetContentRect(Object* self, Selector)
{
    return ToViewRect(self, GetContentArea(GetTabViewState(self).m_Frame.m_Size));
}

// Draws a label as a rectangle in the edge colour with a smaller one on top, which leaves a
// one-point border, and then the text.
void DrawLabel(CViewPainter const& painter, CTabViewState& state, Object* item, TopDownRect const& label, bool selected)
{
    painter.Fill(label, kTabEdgeGrey);
    // The selected label opens onto the content area through the edge below it.
    double const bottom = selected ? 1.0 : 0.0;
    // With a label from 2 to 24, the inner fill runs from 3 to 23 when unselected and from 3 to 24
    // when selected. That extra point covers the edge line at the bottom, joining the label to the
    // content area in the same grey.
    painter.Fill({label.m_X + 1.0, label.m_Y + 1.0, label.m_Width - 2.0, label.m_Height - 2.0 + bottom},
                 selected ? kTabContentGrey : kTabUnselectedGrey);
    CLabelLine const line(state, item);
    Platform::Graphics::CTypographicBounds const bounds = Platform::Graphics::GetLineTypographicBounds(line.Get());
    // Centres the text between the label's top and bottom. For a top of 2, a height of 20, an
    // ascent of 12 and a descent of 4 the baseline is 2 + 28 / 2 = 16, so the text spans 4 to 20
    // around the middle, 12. Rounding puts the baseline on a whole point.
    double const baseline = std::round(label.m_Y + (label.m_Height + bounds.ascent - bounds.descent) / 2.0);
    Platform::Graphics::SetTextPosition(painter.GetContext(), label.m_X + kTabLabelPadding, baseline);
    Platform::Graphics::DrawTextLine(painter.GetContext(), line.Get());
}

void DrawTabView(Object* self, Selector, Rect)
{
    CTabViewState& state = GetTabViewState(self);
    CControlPainter const painter(self, true);
    if (painter.GetContext() == nullptr)
        return;
    Size const size = state.m_Frame.m_Size;
    // The content area goes first: the labels are painted over its top line, and the selected one
    // could not open it if the frame came later.
    painter.Fill(GetContentFrame(size), kTabContentGrey);
    painter.Frame(GetContentFrame(size), kTabEdgeGrey);
    std::vector<TopDownRect> const labels = LayOutLabels(state);
    for (std::size_t index = 0; index < labels.size(); ++index)
    {
        bool const selected = state.m_Items[index] == state.m_Selected;
        DrawLabel(painter, state, state.m_Items[index], labels[index], selected);
        // The ring inside the selected label's edge while the row takes the keys.
        if (selected && IsFirstResponder(self))
            painter.DrawFocusRing(InsetRect(labels[index], 1.0 + kButtonBezelInset));
    }
}

// A row with a choice to make takes the keys, as a control does.
Bool TabAcceptsFirstResponder(Object* self, Selector)
{
    return GetTabViewState(self).m_Items.size() > 1 ? kYes : kNo;
}

// The selected label shows whether the row takes the keys.
Bool TabChangesFocus(Object* self, Selector)
{
    // Used for both gaining and losing the keys. The redraw makes DrawTabView add or drop the
    // focus ring, and the answer YES lets either change go ahead.
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
    return kYes;
}

// Left and Up select the tab before the selected one, Right and Down the one after it, stopping
// at the ends; other keys go on up the responder chain (Tab to the window).
void TabKeyDown(Object* self, Selector selector, Object* event)
{
    CTabViewState const& state = GetTabViewState(self);
    Object* const characters = Send<Object*>(event, RegisterSelector("characters"));
    // The character is read only when there is exactly one, so index 0 is valid. Otherwise the key
    // is 0, which is meant to match no arrow.
    std::uint16_t const key =
        Send<std::int64_t>(characters, RegisterSelector("length")) == 1
            ? Send<std::uint16_t>(characters, RegisterSelector("characterAtIndex:"), std::int64_t{0})
            : 0;
    int step = 0;
    if (key == GetSpecialKeyCharacter(SpecialKey::Left) || key == GetSpecialKeyCharacter(SpecialKey::Up))
        step = -1;
    else if (key == GetSpecialKeyCharacter(SpecialKey::Right) || key == GetSpecialKeyCharacter(SpecialKey::Down))
        step = 1;
    std::int64_t const selected = FindIndex(state, state.m_Selected);
    // Without a selection there is nothing to step from, so arrows too are passed on to the
    // superclass.
    if (step == 0 || selected == NSNotFound)
    {
        SendSuper<void>(self, GetAppKitClasses().m_View, selector, event);
        return;
    }
    std::int64_t const last = static_cast<std::int64_t>(state.m_Items.size()) - 1;
    // With three items and index 2 selected, Right gives 3, clamped back to 2. Nothing is selected
    // then, but the key still counts as handled and isn't passed on.
    std::int64_t const next = std::clamp<std::int64_t>(selected + step, 0, last);
    if (next != selected)
        Select(self, state.m_Items[static_cast<std::size_t>(next)]);
}

void TabMouseDown(Object* self, Selector selector, Object* event)
{
    Point const inWindow = Send<Point>(event, RegisterSelector("locationInWindow"));
    // A nil view stands for the window's coordinates, which is what locationInWindow gives.
    Point const inView =
        Send<Point>(self, RegisterSelector("convertPoint:fromView:"), inWindow, static_cast<Object*>(nullptr));
    // The method is called directly as a function; its selector parameter is unused, so null will
    // do. A click on the selected label ends here too, with Select doing nothing, while clicks
    // beside the labels go to the superclass.
    if (Object* const item = GetItemAtPoint(self, nullptr, inView))
        Select(self, item);
    else
        SendSuper<void>(self, GetAppKitClasses().m_View, selector, event);
}
}

Rect GetTabLabelRect(Object* tabView, std::int64_t index)
{
    // For callers outside this class, so both arguments are checked: another kind of object or an
    // index out of range gives an empty rectangle. The result is in the tab view's own
    // coordinates.
    CTabViewState* const state = FindTabViewState(tabView);
    if (state == nullptr || index < 0 || index >= static_cast<std::int64_t>(state->m_Items.size()))
        return {};
    return ToViewRect(tabView, LayOutLabels(*state)[static_cast<std::size_t>(index)]);
}

void BuildTabViewClasses(AppKitClasses& classes)
{
    // Each class is allocated, given its state maker and methods, and only then registered. The
    // caller must already have filled in classes.m_View, from which two of the three derive.
    Class* const item = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSTabViewItem");
    Platform::ObjC::SetInstanceStateMaker(item, MakeItemState);
    Platform::ObjC::AddTypedMethods(item, {{"initWithIdentifier:", InitWithIdentifier},
                                           {"dealloc", DeallocItem},
                                           {"identifier", GetIdentifier},
                                           {"label", GetLabel},
                                           {"setLabel:", SetLabel},
                                           {"view", GetItemView},
                                           {"setView:", SetItemView},
                                           {"tabView", GetItemTabView}});
    Platform::ObjC::RegisterClass(item);

    Class* const area = Platform::ObjC::AllocateClass(classes.m_View, "VelaTabContentView");
    // Flipped, so that an item's view with its origin at zero sits at the top left of the content
    // area.
    Platform::ObjC::AddTypedMethods(area, {{"isFlipped", AnswerYes}});
    Platform::ObjC::RegisterClass(area);

    // InitTabView looks up VelaTabContentView by name, so that class must be registered before the
    // first tab view is made.
    Class* const tabView = Platform::ObjC::AllocateClass(classes.m_View, "NSTabView");
    Platform::ObjC::SetInstanceStateMaker(tabView, MakeTabViewState);
    Platform::ObjC::AddTypedMethods(tabView, {{"initWithFrame:", InitTabView},
                                              {"dealloc", DeallocTabView},
                                              {"isFlipped", AnswerYes},
                                              {"setFrame:", SetTabViewFrame},
                                              {"addTabViewItem:", AddTabViewItem},
                                              {"removeTabViewItem:", RemoveTabViewItem},
                                              {"selectTabViewItem:", SelectTabViewItem},
                                              {"selectTabViewItemAtIndex:", SelectTabViewItemAtIndex},
                                              {"numberOfTabViewItems", GetNumberOfItems},
                                              {"selectedTabViewItem", GetSelectedItem},
                                              {"indexOfTabViewItem:", GetIndexOfItem},
                                              {"tabViewItemAtIndex:", GetItemAtIndex},
                                              {"tabViewItemAtPoint:", GetItemAtPoint},
                                              {"delegate", GetDelegate},
                                              {"setDelegate:", SetDelegate},
                                              {"contentRect", GetContentRect},
                                              {"drawRect:", DrawTabView},
                                              {"mouseDown:", TabMouseDown},
                                              {"acceptsFirstResponder", TabAcceptsFirstResponder},
                                              {"becomeFirstResponder", TabChangesFocus},
                                              {"resignFirstResponder", TabChangesFocus},
                                              {"keyDown:", TabKeyDown}});
    Platform::ObjC::RegisterClass(tabView);
}
}
