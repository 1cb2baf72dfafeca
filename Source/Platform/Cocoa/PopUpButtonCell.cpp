#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/Menu.h"
#include "Platform/Cocoa/MenuPanel.h"
#include "Platform/Cocoa/MenuScript.h"
#include "Platform/Cocoa/MenuState.h"
#include "Platform/Cocoa/MenuTracking.h"
#include "Platform/Cocoa/RunLoop.h"

#include <algorithm>
#include <cmath>

namespace Platform::Cocoa
{
using Platform::ObjC::kNo;
using Platform::ObjC::kYes;
using Platform::ObjC::RegisterSelector;
using Platform::ObjC::Send;

namespace
{
// An NSPopUpButtonCell's state: the title and the menu are retained.
class CPopUpButtonCellState : public Platform::ObjC::IObjectState
{
public:
    Object* m_Title = nullptr;
    Object* m_Menu = nullptr;
    std::int64_t m_SelectedIndex = -1;
    bool m_PullsDown = false;
    bool m_AltersStateOfSelectedItem = true;
    bool m_AutoenablesItems = true;
};

CPopUpButtonCellState& GetState(Object* self)
{
    return *static_cast<CPopUpButtonCellState*>(Platform::ObjC::GetObjectState(self));
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeCellState()
{
    return std::make_unique<CPopUpButtonCellState>();
}

void Replace(Object*& slot, Object* object)
{
    Send<Object*>(object, GetSelectors().m_Retain);
    Send<void>(slot, GetSelectors().m_Release);
    slot = object;
}

std::vector<MenuItemRecord> DescribeItems(Object* menu)
{
    std::vector<MenuItemRecord> records;
    CMenuState const* const state = GetMenuState(menu);
    if (state == nullptr)
        return records;
    for (Object* item : state->m_Items)
    {
        CMenuItemState const* const itemState = GetMenuItemState(item);
        MenuItemRecord record;
        record.m_Title = GetItemTitle(item);
        record.m_Separator = itemState->m_Separator;
        record.m_Enabled = itemState->m_Enabled;
        record.m_State = itemState->m_State;
        record.m_HasSubmenu = itemState->m_Submenu != nullptr;
        record.m_Submenu = DescribeItems(itemState->m_Submenu);
        records.push_back(std::move(record));
    }
    return records;
}

// The item at the path when the user could choose it there: every item on the way opens a
// sub-menu, and the last one can be chosen. Null otherwise.
Object* FindChoosableItem(Object* menu, std::vector<int> const& path)
{
    Object* item = nullptr;
    for (std::size_t step = 0; step < path.size(); ++step)
    {
        if (step > 0 && !OpensSubmenu(item))
            return nullptr;
        Object* const current = step == 0 ? menu : GetMenuItemState(item)->m_Submenu;
        item = Send<Object*>(current, RegisterSelector("itemAtIndex:"), std::int64_t{path[step]});
    }
    return IsChoosable(item) ? item : nullptr;
}

void EndWait(RunLoopTimer*, void* info)
{
    *static_cast<bool*>(info) = true;
}

// Lets the menu track for that many seconds of the run loop's clock: timers of the
// event-tracking mode and posted commands run meanwhile.
void TrackFor(double seconds)
{
    RunLoop* const loop = GetCurrentRunLoop();
    bool over = false;
    RunLoopTimer* const timer = CreateTimer(GetAbsoluteTime() + seconds, 0.0, EndWait, &over);
    if (!AddTimer(loop, timer, NSEventTrackingRunLoopMode))
        over = true;
    RunUntil(NSEventTrackingRunLoopMode, [&over] { return over; });
    RemoveTimer(loop, timer, NSEventTrackingRunLoopMode);
    ReleaseTimer(timer);
}

// The script's answer to the menu, recorded; the chosen item retained for the caller.
Object* AnswerFromScript(IMenuScript& script, Object* menu, PixelPoint const& topLeft)
{
    MenuRecord record;
    record.m_Position = topLeft;
    record.m_Items = DescribeItems(menu);
    std::optional<MenuScriptEntry> const entry = script.TakeEntry();
    if (!entry)
    {
        record.m_Outcome = MenuOutcome::Unscripted;
        script.Record(record);
        return nullptr;
    }
    if (entry->m_Wait > 0.0 && std::isfinite(entry->m_Wait))
        TrackFor(entry->m_Wait);
    Object* const item = entry->m_Dismiss ? nullptr : FindChoosableItem(menu, entry->m_Path);
    record.m_Path = entry->m_Path;
    record.m_Outcome = entry->m_Dismiss  ? MenuOutcome::Dismissed
                       : item != nullptr ? MenuOutcome::Chosen
                                         : MenuOutcome::Refused;
    script.Record(record);
    return Send<Object*>(item, GetSelectors().m_Retain);
}

// The user's answer on the window system's surfaces; the chosen item retained for the caller.
Object* TrackOnScreen(Object* menu, PixelPoint const& topLeft)
{
    CMenuTracker tracker(menu, topLeft, IsPointerButtonHeld());
    if (!tracker.Open())
        return nullptr;
    InputFilter previous = ExchangeInputFilter([&tracker](Object* rootView, InputRecord const& record)
                                               { return tracker.HandleInput(rootView, record); });
    RunUntil(NSEventTrackingRunLoopMode, [&tracker] { return tracker.IsDone(); });
    ExchangeInputFilter(std::move(previous));
    return tracker.TakeChosenItem();
}

// A coordinate rounded to a pixel of the screen's range; 0 for one that is not finite.
int ToPixel(double value)
{
    return std::isfinite(value) ? static_cast<int>(std::clamp(std::floor(value + 0.5), -1.0e6, 1.0e6)) : 0;
}

// The top-left pixel of the view's rectangle on the screen.
PixelPoint GetScreenTopLeft(Object* view, Object* window, Rect const& frame)
{
    Rect const base = GetViewToBase(view).Apply(frame);
    CWindowState const* const windowState = GetWindowState(window);
    double const height = windowState == nullptr ? 0.0 : windowState->m_Frame.m_Size.m_Height;
    PixelPoint const origin = GetContentScreenOrigin(window);
    return {origin.m_X + ToPixel(base.m_Origin.m_X),
            origin.m_Y + ToPixel(height - base.m_Origin.m_Y - base.m_Size.m_Height)};
}

Object* InitTextCell(Object* self, Selector, Object* title, Bool pullsDown)
{
    CPopUpButtonCellState& state = GetState(self);
    Replace(state.m_Title, title);
    state.m_PullsDown = pullsDown != kNo;
    return self;
}

void DeallocCell(Object* self, Selector selector)
{
    CPopUpButtonCellState& state = GetState(self);
    Replace(state.m_Title, nullptr);
    Replace(state.m_Menu, nullptr);
    Platform::ObjC::SendSuper<void>(self, Platform::ObjC::FindClass("NSObject"), selector);
}

Bool GetPullsDown(Object* self, Selector)
{
    return GetState(self).m_PullsDown ? kYes : kNo;
}

Bool GetAltersStateOfSelectedItem(Object* self, Selector)
{
    return GetState(self).m_AltersStateOfSelectedItem ? kYes : kNo;
}

// Stored: choosing never changes an item's state here, which is what the framework asks for.
void SetAltersStateOfSelectedItem(Object* self, Selector, Bool alters)
{
    GetState(self).m_AltersStateOfSelectedItem = alters != kNo;
}

Bool GetCellAutoenablesItems(Object* self, Selector)
{
    return GetState(self).m_AutoenablesItems ? kYes : kNo;
}

// Stored: the stand-in never enables or disables items by itself.
void SetCellAutoenablesItems(Object* self, Selector, Bool autoenables)
{
    GetState(self).m_AutoenablesItems = autoenables != kNo;
}

Object* GetCellMenu(Object* self, Selector)
{
    return GetState(self).m_Menu;
}

void SetCellMenu(Object* self, Selector, Object* menu)
{
    if (menu == nullptr || GetMenuState(menu) != nullptr)
        Replace(GetState(self).m_Menu, menu);
}

void SelectItemAtIndex(Object* self, Selector, std::int64_t index)
{
    GetState(self).m_SelectedIndex = index;
}

std::int64_t GetIndexOfSelectedItem(Object* self, Selector)
{
    CPopUpButtonCellState const& state = GetState(self);
    CMenuState const* const menu = GetMenuState(state.m_Menu);
    bool const valid = menu != nullptr && state.m_SelectedIndex >= 0 &&
                       state.m_SelectedIndex < static_cast<std::int64_t>(menu->m_Items.size());
    return valid ? state.m_SelectedIndex : -1;
}

// The menu opens with the selected item over the frame and tracks inside the call; a chosen
// item sends its action once the menu is gone, before the call returns.
void PerformClickWithFrame(Object* self, Selector, Rect frame, Object* view)
{
    CViewState const* const viewState = GetViewState(view);
    Object* const window = viewState == nullptr ? nullptr : viewState->m_Window;
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    Object* const menu = GetState(self).m_Menu;
    if (window == nullptr || menu == nullptr || windowSystem == nullptr)
        return;
    // The cell and its menu live through the call, whatever the items' actions release.
    Send<Object*>(self, GetSelectors().m_Retain);
    Send<Object*>(menu, GetSelectors().m_Retain);
    CMenuLayout const layout(menu);
    PixelPoint const frameTopLeft = GetScreenTopLeft(view, window, frame);
    int const selected = static_cast<int>(GetIndexOfSelectedItem(self, nullptr));
    int const lift = selected < 0 ? 0 : layout.GetRowTop(selected) - layout.GetRowTop(0);
    PixelPoint const topLeft =
        KeepOnScreen({frameTopLeft.m_X, frameTopLeft.m_Y - lift}, layout.GetWidth(), layout.GetHeight());
    IMenuScript* const script = windowSystem->GetMenuScript();
    Object* const chosen = script != nullptr ? AnswerFromScript(*script, menu, topLeft) : TrackOnScreen(menu, topLeft);
    // An item of the menu itself (not of a sub-menu) becomes the selected one before it acts.
    std::int64_t const chosenIndex =
        chosen == nullptr ? -1 : Send<std::int64_t>(menu, RegisterSelector("indexOfItem:"), chosen);
    if (chosenIndex >= 0)
        GetState(self).m_SelectedIndex = chosenIndex;
    SendItemAction(chosen);
    Send<void>(chosen, GetSelectors().m_Release);
    Send<void>(menu, GetSelectors().m_Release);
    Send<void>(self, GetSelectors().m_Release);
}
}

void BuildPopUpButtonCellClass(AppKitClasses& classes)
{
    Class* const cell = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSPopUpButtonCell");
    classes.m_PopUpButtonCell = cell;
    Platform::ObjC::SetInstanceStateMaker(cell, MakeCellState);
    AddAppKitMethod(cell, "initTextCell:pullsDown:", InitTextCell);
    AddAppKitMethod(cell, "dealloc", DeallocCell);
    AddAppKitMethod(cell, "pullsDown", GetPullsDown);
    AddAppKitMethod(cell, "altersStateOfSelectedItem", GetAltersStateOfSelectedItem);
    AddAppKitMethod(cell, "setAltersStateOfSelectedItem:", SetAltersStateOfSelectedItem);
    AddAppKitMethod(cell, "autoenablesItems", GetCellAutoenablesItems);
    AddAppKitMethod(cell, "setAutoenablesItems:", SetCellAutoenablesItems);
    AddAppKitMethod(cell, "menu", GetCellMenu);
    AddAppKitMethod(cell, "setMenu:", SetCellMenu);
    AddAppKitMethod(cell, "selectItemAtIndex:", SelectItemAtIndex);
    AddAppKitMethod(cell, "indexOfSelectedItem", GetIndexOfSelectedItem);
    AddAppKitMethod(cell, "performClickWithFrame:inView:", PerformClickWithFrame);
    Platform::ObjC::RegisterClass(cell);
}
}
