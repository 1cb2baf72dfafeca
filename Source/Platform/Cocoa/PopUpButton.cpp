/*
 * Implements the NSPopUpButton class as a view whose methods are plain functions. The button keeps
 * no items and no selection of its own: a retained NSPopUpButtonCell holds the menu and the
 * selected index, and the functions forward to that cell or its menu and ask for a redraw after a
 * change. A mouse press and the space key both end in OpenMenu, where the cell tracks the menu
 * inside the call. BuildPopUpButtonClass needs the view class to be set already, while the cell
 * and menu classes are looked up when a button is initialised.
 */
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/ButtonDrawing.h"

namespace Platform::Cocoa
{
using Platform::ObjC::SendSuper;

namespace
{
// An NSPopUpButton's state: its NSPopUpButtonCell (which holds the menu and the selection),
// retained.
class CPopUpButtonState : public CControlState
{
public:
    // Null until initWithFrame: has run; released in dealloc.
    Object* m_Cell = nullptr;
};

std::unique_ptr<Platform::ObjC::IObjectState> MakePopUpButtonState()
{
    return std::make_unique<CPopUpButtonState>();
}

// The cast is unchecked, so self must be an object whose state MakePopUpButtonState made.
CPopUpButtonState& GetState(Object* self)
{
    return *static_cast<CPopUpButtonState*>(Platform::ObjC::GetObjectState(self));
}

// Serves both as the "menu" method and as a helper, which is why callers here pass a null
// selector. The menu stays owned by the cell.
Object* GetMenu(Object* self, Selector)
{
    return Send<Object*>(GetState(self).m_Cell, RegisterSelector("menu"));
}

std::int64_t GetNumberOfItems(Object* self, Selector)
{
    return Send<std::int64_t>(GetMenu(self, nullptr), RegisterSelector("numberOfItems"));
}

// The cell checks its stored index against the menu's present size at each call and answers -1
// when it fits no item.
std::int64_t GetIndexOfSelectedItem(Object* self, Selector)
{
    return Send<std::int64_t>(GetState(self).m_Cell, RegisterSelector("indexOfSelectedItem"));
}

void Redraw(Object* self)
{
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
}

Object* InitPopUpButton(Object* self, Selector selector, Rect frame)
{
    SendSuper<Object*>(self, GetAppKitClasses().m_View, selector, frame);
    CPopUpButtonState& state = GetState(self);
    state.m_Cell = Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClasses().m_PopUpButtonCell),
                                 RegisterSelector("initTextCell:pullsDown:"), static_cast<Object*>(nullptr), kNo);
    // The cell retains the menu in setMenu:, so the release that follows gives up only the
    // creation reference and leaves the menu to the cell.
    Object* const menu =
        Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClasses().m_Menu), RegisterSelector("init"));
    Send<void>(state.m_Cell, RegisterSelector("setMenu:"), menu);
    Send<void>(menu, GetSelectors().m_Release);
    return self;
}

// Gives up the cell and the font before the view's dealloc, which has to come last because self
// cannot be used after it.
void DeallocPopUpButton(Object* self, Selector selector)
{
    CPopUpButtonState const& state = GetState(self);
    Send<void>(state.m_Cell, GetSelectors().m_Release);
    Send<void>(state.m_Font, GetSelectors().m_Release);
    SendSuper<void>(self, GetAppKitClasses().m_View, selector);
}

Bool GetPullsDown(Object*, Selector)
{
    return kNo;
}

// Pop-up mode only: a pull-down menu is never made.
void SetPullsDown(Object*, Selector, Bool) {}

Bool GetAutoenablesItems(Object* self, Selector selector)
{
    return Send<Bool>(GetState(self).m_Cell, selector);
}

// Written to both the cell and the menu so that the two agree; the getter reads only the cell's
// flag.
void SetAutoenablesItems(Object* self, Selector selector, Bool autoenables)
{
    Send<void>(GetState(self).m_Cell, selector, autoenables);
    Send<void>(GetMenu(self, nullptr), selector, autoenables);
}

// Unlike AppKit, a title that is there already makes a second item, so that the items stay at
// the indices of the caller's list.
void AddItemWithTitle(Object* self, Selector, Object* title)
{
    Send<Object*>(GetMenu(self, nullptr), RegisterSelector("addItemWithTitle:action:keyEquivalent:"), title,
                  static_cast<Selector>(nullptr), static_cast<Object*>(nullptr));
    // An empty button reports -1, so its first item becomes selected; a second one finds index 0
    // and leaves it. A selection cleared with -1 likewise moves to item 0 at the next add.
    if (GetIndexOfSelectedItem(self, nullptr) < 0)
        Send<void>(GetState(self).m_Cell, RegisterSelector("selectItemAtIndex:"), std::int64_t{0});
    Redraw(self);
}

Object* GetItemAtIndex(Object* self, Selector selector, std::int64_t index)
{
    return Send<Object*>(GetMenu(self, nullptr), selector, index);
}

void SelectItemAtIndex(Object* self, Selector selector, std::int64_t index)
{
    // The cell stores whatever index it is given, so the range is checked here. With three items,
    // -1 (no selection) to 2 are taken, while -2 and 3 change nothing.
    if (index < -1 || index >= GetNumberOfItems(self, nullptr))
        return;
    Send<void>(GetState(self).m_Cell, selector, index);
    Redraw(self);
}

// Takes an NSNumber as the index to select, under the same range check, so -1 clears the
// selection; a value of another class is ignored.
void SetObjectValue(Object* self, Selector, Object* value)
{
    if (IsInstanceOf(value, Platform::ObjC::FindClass("NSNumber")))
        SelectItemAtIndex(self, RegisterSelector("selectItemAtIndex:"),
                          std::int64_t{Send<int>(value, RegisterSelector("intValue"))});
}

// The title is drawn from the selected item at each display.
void SynchronizeTitleAndSelectedItem(Object* self, Selector)
{
    Redraw(self);
}

// The cell tracks the menu inside the call, with the selected item over the button; the chosen
// item is selected and has sent its action when it returns.
void OpenMenu(Object* self)
{
    if (!GetState(self).m_Enabled || GetNumberOfItems(self, nullptr) == 0)
        return;
    // The chosen item's action runs before the click returns and may release the button or its
    // cell; both are held so that the redraw below still has a live object.
    CRetainScope const keep(self);
    Object* const cell = GetState(self).m_Cell;
    CRetainScope const keepCell(cell);
    Send<void>(cell, RegisterSelector("performClickWithFrame:inView:"), Send<Rect>(self, RegisterSelector("bounds")),
               self);
    // The cell changes only its index, so the button itself must ask to show the new title.
    Redraw(self);
}

void MouseDown(Object* self, Selector, Object*)
{
    OpenMenu(self);
}

// Keys other than space go on to the view's own handling.
void KeyDown(Object* self, Selector selector, Object* event)
{
    if (IsSpaceKey(event))
        OpenMenu(self);
    else
        SendSuper<void>(self, GetAppKitClasses().m_View, selector, event);
}

void DrawPopUpButton(Object* self, Selector, Rect)
{
    CPopUpButtonState const& state = GetState(self);
    CControlPainter const painter(self, state.m_Enabled);
    if (painter.GetContext() == nullptr)
        return;
    TopDownRect const bezel = InsetRect(GetTopDownBounds(self), kButtonBezelInset);
    painter.DrawBezel(bezel, kButtonFaceColour, kButtonEdgeColour);
    // A disabled button gets no ring even as first responder, since OpenMenu would ignore its
    // keys.
    if (state.m_Enabled && IsFirstResponder(self))
        painter.DrawFocusRing(bezel);
    TopDownRect const arrow = {bezel.m_X + bezel.m_Width - kPopUpArrowColumn, bezel.m_Y, kPopUpArrowColumn,
                               bezel.m_Height};
    painter.DrawArrow(arrow, 0x000000);
    Object* const item = GetItemAtIndex(self, RegisterSelector("itemAtIndex:"), GetIndexOfSelectedItem(self, nullptr));
    // The title fills what the arrow column leaves. For example, a bezel at x 2 and 100 wide, with
    // a column of 20 and an inset of 8, puts the arrow at 82 and the title from 10 to 82, 72 wide.
    double const left = bezel.m_X + kPopUpTitleInset;
    painter.DrawTitle(Send<Object*>(item, RegisterSelector("title")), state.m_Font, 0x000000,
                      {left, bezel.m_Y, arrow.m_X - left, bezel.m_Height}, false);
}
}

void BuildPopUpButtonClass(AppKitClasses& classes)
{
    Class* const popUp = Platform::ObjC::AllocateClass(classes.m_View, "NSPopUpButton");
    // The maker must produce the type that GetState casts to.
    Platform::ObjC::SetInstanceStateMaker(popUp, MakePopUpButtonState);
    Platform::ObjC::AddTypedMethods(popUp, {{"initWithFrame:", InitPopUpButton},
                                            {"dealloc", DeallocPopUpButton},
                                            {"pullsDown", GetPullsDown},
                                            {"setPullsDown:", SetPullsDown},
                                            {"autoenablesItems", GetAutoenablesItems},
                                            {"setAutoenablesItems:", SetAutoenablesItems},
                                            {"addItemWithTitle:", AddItemWithTitle},
                                            {"itemAtIndex:", GetItemAtIndex},
                                            {"numberOfItems", GetNumberOfItems},
                                            {"indexOfSelectedItem", GetIndexOfSelectedItem},
                                            {"selectItemAtIndex:", SelectItemAtIndex},
                                            {"setObjectValue:", SetObjectValue},
                                            {"synchronizeTitleAndSelectedItem", SynchronizeTitleAndSelectedItem},
                                            {"menu", GetMenu},
                                            {"mouseDown:", MouseDown},
                                            {"keyDown:", KeyDown},
                                            {"drawRect:", DrawPopUpButton}});
    AddControlMethods(popUp);
    Platform::ObjC::RegisterClass(popUp);
}
}
