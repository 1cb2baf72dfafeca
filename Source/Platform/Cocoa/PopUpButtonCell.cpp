#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/Menu.h"
#include "Platform/Cocoa/MenuPanel.h"
#include "Platform/Cocoa/MenuScript.h"
#include "Platform/Cocoa/MenuState.h"
#include "Platform/Cocoa/MenuTracking.h"
#include "Platform/Cocoa/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace Platform::Cocoa
{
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

// The script's answer to the menu, decided: the chosen item (retained for the caller, nil
// after a dismissal) and the record's outcome and path.
Object* ChooseFromScript(Object* menu, std::optional<MenuScriptEntry> const& entry, MenuRecord& record)
{
    if (!entry)
    {
        record.m_Outcome = MenuOutcome::Unscripted;
        return nullptr;
    }
    Object* const item = entry->m_Dismiss ? nullptr : FindChoosableItem(menu, entry->m_Path);
    record.m_Path = entry->m_Path;
    record.m_Outcome = entry->m_Dismiss  ? MenuOutcome::Dismissed
                       : item != nullptr ? MenuOutcome::Chosen
                                         : MenuOutcome::Refused;
    return Send<Object*>(item, GetSelectors().m_Retain);
}

// The script's answer to the menu, recorded; the chosen item retained for the caller.
Object* AnswerFromScript(IMenuScript& script, Object* menu, PixelPoint const& topLeft)
{
    MenuRecord record;
    record.m_Position = topLeft;
    record.m_Items = DescribeItems(menu);
    std::optional<MenuScriptEntry> const entry = script.TakeEntry();
    if (entry && entry->m_Wait > 0.0 && std::isfinite(entry->m_Wait))
        TrackFor(entry->m_Wait);
    Object* const item = ChooseFromScript(menu, entry, record);
    script.Record(record);
    return item;
}

// The user's answer on the window system's surfaces, the menu's panels belonging to the window;
// the chosen item retained for the caller.
Object* TrackOnScreen(Object* menu, PixelPoint const& topLeft, Object* window)
{
    CMenuTracker tracker(menu, topLeft, IsPointerButtonHeld(), window, PopUpOpening::Pointer);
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

// Where the menu's top-left corner goes: the selected item over the frame, the menu kept on the
// first screen.
PixelPoint PlaceMenu(Object* cell, Object* menu, Rect const& frame, Object* view, Object* window)
{
    CMenuLayout const layout(menu);
    PixelPoint const frameTopLeft = GetScreenTopLeft(view, window, frame);
    int const selected = static_cast<int>(GetIndexOfSelectedItem(cell, nullptr));
    int const lift = selected < 0 ? 0 : layout.GetRowTop(selected) - layout.GetRowTop(0);
    return KeepOnScreen({frameTopLeft.m_X, frameTopLeft.m_Y - lift}, layout.GetWidth(), layout.GetHeight());
}

// The window that holds the view, when a menu can open over it; nil otherwise.
Object* FindMenuWindow(Object* cell, Object* view)
{
    CViewState const* const viewState = GetViewState(view);
    Object* const window = viewState == nullptr ? nullptr : viewState->m_Window;
    if (window == nullptr || GetState(cell).m_Menu == nullptr || GetUsableWindowSystem() == nullptr)
        return nullptr;
    return window;
}

// The end of a menu's tracking: an item of the menu itself (not of a sub-menu) becomes the
// selected one, then the chosen item (retained, released here) sends its action.
void DeliverChoice(Object* cell, Object* menu, Object* chosen)
{
    std::int64_t const chosenIndex =
        chosen == nullptr ? -1 : Send<std::int64_t>(menu, RegisterSelector("indexOfItem:"), chosen);
    if (chosenIndex >= 0)
        GetState(cell).m_SelectedIndex = chosenIndex;
    SendItemAction(chosen);
    Send<void>(chosen, GetSelectors().m_Release);
}

// Whether a menu tracks inside performClickWithFrame:inView: now; no asynchronous menu opens
// meanwhile.
int s_TrackingDepth = 0;

// The menu opens with the selected item over the frame and tracks inside the call; a chosen
// item sends its action once the menu is gone, before the call returns.
void PerformClickWithFrame(Object* self, Selector, Rect frame, Object* view)
{
    Object* const window = FindMenuWindow(self, view);
    if (window == nullptr || IsPopUpMenuOpen())
        return;
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    Object* const menu = GetState(self).m_Menu;
    // The cell and its menu live through the call, whatever the items' actions release.
    Send<Object*>(self, GetSelectors().m_Retain);
    Send<Object*>(menu, GetSelectors().m_Retain);
    PixelPoint const topLeft = PlaceMenu(self, menu, frame, view, window);
    ForgetLastPress();
    IMenuScript* const script = windowSystem->GetMenuScript();
    ++s_TrackingDepth;
    Object* const chosen =
        script != nullptr ? AnswerFromScript(*script, menu, topLeft) : TrackOnScreen(menu, topLeft, window);
    --s_TrackingDepth;
    DeliverChoice(self, menu, chosen);
    Send<void>(menu, GetSelectors().m_Release);
    Send<void>(self, GetSelectors().m_Release);
}

// A menu that BeginPopUpMenu opened: it lives on the run loop's passes until it ends. On the
// surfaces an observer of every pass looks whether the tracker is done; a script answers at a
// timer of the common modes, once its wait is over.
class CAsyncMenu
{
public:
    CAsyncMenu(Object* cell, Object* menu, PopUpMenuCompletion completion)
        : m_Cell(Send<Object*>(cell, GetSelectors().m_Retain))
        , m_Menu(Send<Object*>(menu, GetSelectors().m_Retain))
        , m_Completion(std::move(completion))
    {
    }
    ~CAsyncMenu()
    {
        Send<void>(m_Menu, GetSelectors().m_Release);
        Send<void>(m_Cell, GetSelectors().m_Release);
    }
    CAsyncMenu(CAsyncMenu const&) = delete;
    CAsyncMenu& operator=(CAsyncMenu const&) = delete;

    // window: the one whose view opened the menu, which the menu's panels belong to.
    bool OpenOnScreen(PixelPoint const& topLeft, Object* window, PopUpOpening opening);
    void OpenFromScript(IMenuScript& script, PixelPoint const& topLeft);
    // Ends the menu: the answer (the script's, the tracker's, or a dismissal for a cancel),
    // the choice delivered, then the completion. Deletes this menu.
    void Finish(bool cancelled);
    Object* GetMenu() const { return m_Menu; }

private:
    static void CheckTracker(void* info);
    static void AnswerScript(RunLoopTimer* timer, void* info);

    Object* const m_Cell;
    Object* const m_Menu;
    PopUpMenuCompletion m_Completion;
    std::unique_ptr<CMenuTracker> m_Tracker;
    InputFilter m_PreviousFilter;
    RunLoopObserver* m_Observer = nullptr;
    IMenuScript* m_Script = nullptr;
    std::optional<MenuScriptEntry> m_Entry;
    MenuRecord m_Record;
    RunLoopTimer* m_Timer = nullptr;
};

// The open one, GUI thread only.
CAsyncMenu* s_OpenMenu = nullptr;

bool CAsyncMenu::OpenOnScreen(PixelPoint const& topLeft, Object* window, PopUpOpening opening)
{
    m_Tracker = std::make_unique<CMenuTracker>(m_Menu, topLeft, IsPointerButtonHeld(), window, opening);
    if (!m_Tracker->Open())
        return false;
    CMenuTracker* const tracker = m_Tracker.get();
    m_PreviousFilter = ExchangeInputFilter([tracker](Object* rootView, InputRecord const& record)
                                           { return tracker->HandleInput(rootView, record); });
    m_Observer = AddObserver(GetCurrentRunLoop(), &CAsyncMenu::CheckTracker, this, kCFRunLoopCommonModes);
    return true;
}

void CAsyncMenu::OpenFromScript(IMenuScript& script, PixelPoint const& topLeft)
{
    m_Script = &script;
    m_Record.m_Position = topLeft;
    m_Record.m_Items = DescribeItems(m_Menu);
    m_Entry = script.TakeEntry();
    double const wait = m_Entry && m_Entry->m_Wait > 0.0 && std::isfinite(m_Entry->m_Wait) ? m_Entry->m_Wait : 0.0;
    m_Timer = CreateTimer(GetAbsoluteTime() + wait, 0.0, &CAsyncMenu::AnswerScript, this);
    AddTimer(GetCurrentRunLoop(), m_Timer, kCFRunLoopCommonModes);
}

void CAsyncMenu::CheckTracker(void* info)
{
    auto* const menu = static_cast<CAsyncMenu*>(info);
    if (menu->m_Tracker->IsDone())
        menu->Finish(false);
}

void CAsyncMenu::AnswerScript(RunLoopTimer*, void* info)
{
    static_cast<CAsyncMenu*>(info)->Finish(false);
}

void CAsyncMenu::Finish(bool cancelled)
{
    std::unique_ptr<CAsyncMenu> const self(this);
    s_OpenMenu = nullptr;
    RunLoop* const loop = GetCurrentRunLoop();
    Object* chosen = nullptr;
    if (m_Tracker != nullptr)
    {
        RemoveObserver(loop, m_Observer);
        ExchangeInputFilter(std::move(m_PreviousFilter));
        chosen = m_Tracker->TakeChosenItem();
        if (cancelled)
        {
            Send<void>(chosen, GetSelectors().m_Release);
            chosen = nullptr;
        }
        // Closes the panels and lets the grab go before any action runs.
        m_Tracker.reset();
    }
    if (m_Timer != nullptr)
    {
        RemoveTimer(loop, m_Timer, kCFRunLoopCommonModes);
        ReleaseTimer(m_Timer);
        m_Timer = nullptr;
    }
    if (m_Script != nullptr)
    {
        if (cancelled)
            m_Record.m_Outcome = MenuOutcome::Cancelled;
        else
            chosen = ChooseFromScript(m_Menu, m_Entry, m_Record);
        m_Script->Record(m_Record);
    }
    DeliverChoice(m_Cell, m_Menu, chosen);
    PopUpMenuCompletion const completion = std::move(m_Completion);
    if (completion)
        completion(chosen);
}
}

void BuildPopUpButtonCellClass(AppKitClasses& classes)
{
    Class* const cell = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSPopUpButtonCell");
    classes.m_PopUpButtonCell = cell;
    Platform::ObjC::SetInstanceStateMaker(cell, MakeCellState);
    Platform::ObjC::AddTypedMethods(cell, {{"initTextCell:pullsDown:", InitTextCell},
                                           {"dealloc", DeallocCell},
                                           {"pullsDown", GetPullsDown},
                                           {"altersStateOfSelectedItem", GetAltersStateOfSelectedItem},
                                           {"setAltersStateOfSelectedItem:", SetAltersStateOfSelectedItem},
                                           {"autoenablesItems", GetCellAutoenablesItems},
                                           {"setAutoenablesItems:", SetCellAutoenablesItems},
                                           {"menu", GetCellMenu},
                                           {"setMenu:", SetCellMenu},
                                           {"selectItemAtIndex:", SelectItemAtIndex},
                                           {"indexOfSelectedItem", GetIndexOfSelectedItem},
                                           {"performClickWithFrame:inView:", PerformClickWithFrame}});
    Platform::ObjC::RegisterClass(cell);
}

bool BeginPopUpMenu(Object* cell, Rect const& frame, Object* view, PopUpMenuCompletion completion, PopUpOpening opening)
{
    Object* const window = cell == nullptr ? nullptr : FindMenuWindow(cell, view);
    if (window == nullptr || IsPopUpMenuOpen())
        return false;
    Object* const menu = GetState(cell).m_Menu;
    auto opened = std::make_unique<CAsyncMenu>(cell, menu, std::move(completion));
    PixelPoint const topLeft = PlaceMenu(cell, menu, frame, view, window);
    if (IMenuScript* const script = GetUsableWindowSystem()->GetMenuScript())
        opened->OpenFromScript(*script, topLeft);
    else if (!opened->OpenOnScreen(topLeft, window, opening))
        return false;
    s_OpenMenu = opened.release();
    ForgetLastPress();
    return true;
}

void CancelPopUpMenu(Object* menu)
{
    if (s_OpenMenu != nullptr && s_OpenMenu->GetMenu() == menu)
        s_OpenMenu->Finish(true);
}

bool IsPopUpMenuOpen()
{
    return s_OpenMenu != nullptr || s_TrackingDepth > 0;
}
}
