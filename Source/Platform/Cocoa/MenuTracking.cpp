#include "Platform/Cocoa/MenuTracking.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Menu.h"
#include "Platform/Cocoa/MenuPanel.h"
#include "Platform/Cocoa/MenuState.h"
#include "Platform/Cocoa/RunLoop.h"

#include <algorithm>

namespace Platform::Cocoa
{
PixelPoint GetContentScreenOrigin(Object* window)
{
    CWindowState const* const state = GetWindowState(window);
    if (state != nullptr && state->m_HostSurface != nullptr)
    {
        PixelRect const host = state->m_HostSurface->GetGeometry();
        return {host.m_X, host.m_Y};
    }
    PixelRect const geometry = GetWindowScreenGeometry(window);
    return {geometry.m_X, geometry.m_Y};
}

PixelPoint GetRootScreenOrigin(Object* rootView)
{
    CViewState const* const state = GetViewState(rootView);
    if (state == nullptr)
        return {};
    PixelPoint const window = GetContentScreenOrigin(state->m_Window);
    if (state->m_Superview == nullptr)
        return window;
    PixelRect const embedded = GetEmbeddedGeometry(rootView);
    return {window.m_X + embedded.m_X, window.m_Y + embedded.m_Y};
}

PixelPoint KeepOnScreen(PixelPoint const& topLeft, int width, int height)
{
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (windowSystem == nullptr)
        return topLeft;
    // A menu larger than the screen keeps its top-left corner on it.
    int const right = std::max(0, windowSystem->GetScreenWidth() - width);
    int const bottom = std::max(0, windowSystem->GetScreenHeight() - height);
    return {std::clamp(topLeft.m_X, 0, right), std::clamp(topLeft.m_Y, 0, bottom)};
}

namespace
{
// The root of a shown window that the screen point lies in, the last made first (a window
// opened later stands over those before it); nil for none.
Object* FindRootAt(PixelPoint const& screen)
{
    std::vector<Object*> const roots = GetRootViews();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
    {
        CViewState const* const state = GetViewState(*root);
        CWindowState const* const window = state == nullptr ? nullptr : GetWindowState(state->m_Window);
        if (window == nullptr || !window->m_Visible)
            continue;
        PixelPoint const origin = GetRootScreenOrigin(*root);
        double const x = screen.m_X - origin.m_X;
        double const y = screen.m_Y - origin.m_Y;
        if (x >= 0.0 && y >= 0.0 && x < state->m_Frame.m_Size.m_Width && y < state->m_Frame.m_Size.m_Height)
            return *root;
    }
    return nullptr;
}

// The time of the last record that the last menu took, which TellPointerRoot's records carry.
// GUI thread only.
double s_MenuEndTime = 0.0;

// Tells the root under the pointer that the pointer is there, as an entry and a move, and the
// root that the records last put the pointer in, if another, that it left. Nothing while a
// menu tracks or a button is held: the pointer's records are theirs then.
void TellPointerRoot(RunLoopTimer*, void*)
{
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (windowSystem == nullptr || IsPopUpMenuOpen() || IsPointerButtonHeld())
        return;
    PixelPoint const pointer = windowSystem->GetPointerPosition();
    Object* const root = FindRootAt(pointer);
    Object* const told = FindPointerRoot();
    InputRecord record;
    record.m_Time = s_MenuEndTime;
    if (told != nullptr && told != root)
    {
        PixelPoint const origin = GetRootScreenOrigin(told);
        record.m_Kind = InputKind::PointerLeave;
        record.m_Position = {pointer.m_X - origin.m_X, pointer.m_Y - origin.m_Y};
        DispatchInput(told, record);
    }
    if (root == nullptr)
        return;
    PixelPoint const origin = GetRootScreenOrigin(root);
    record.m_Position = {pointer.m_X - origin.m_X, pointer.m_Y - origin.m_Y};
    // The entry makes it the pointer's root, which the keys follow; the move finds the view
    // under the pointer, which the wheel and the keys go to.
    for (InputKind const kind : {InputKind::PointerEnter, InputKind::PointerMotion})
    {
        record.m_Kind = kind;
        DispatchInput(root, record);
    }
}

// At the next pass of the default mode, out of the handler that ended the menu (a view's, whose
// press may still be under way): a one-shot timer, which the run loop frees once it fired.
void TellPointerRootAtNextPass(double time)
{
    s_MenuEndTime = time;
    RunLoop* const loop = GetCurrentRunLoop();
    if (loop == nullptr)
        return;
    RunLoopTimer* const timer = CreateTimer(GetAbsoluteTime(), 0.0, &TellPointerRoot, nullptr);
    AddTimer(loop, timer, kCFRunLoopDefaultMode);
    ReleaseTimer(timer);
}

bool IsKey(InputRecord const& record, SpecialKey key, char const* text)
{
    return record.m_Key == key || (record.m_Key == SpecialKey::None && record.m_Text == text);
}

// Whether the keys may highlight the item: enabled and no separator.
bool IsSelectable(Object* item)
{
    CMenuItemState const* const state = GetMenuItemState(item);
    return state != nullptr && state->m_Enabled && !state->m_Separator;
}
}

CMenuTracker::CMenuTracker(Object* menu, PixelPoint const& topLeft, bool openingPress, Object* owner,
                           PopUpOpening opening)
    : m_Menu(Send<Object*>(menu, GetSelectors().m_Retain))
    , m_Owner(Send<Object*>(owner, GetSelectors().m_Retain))
    , m_TopLeft(topLeft)
    , m_OpeningPress(openingPress)
    , m_Opening(opening)
{
}

CMenuTracker::~CMenuTracker()
{
    if (!m_Panels.empty())
    {
        if (IRootSurface* const surface = m_Panels.front()->GetSurface())
            surface->ReleaseInput();
    }
    while (!m_Panels.empty())
        m_Panels.pop_back();
    TellPointerRootAtNextPass(m_LastInputTime);
    Send<void>(m_Chosen, GetSelectors().m_Release);
    Send<void>(m_Menu, GetSelectors().m_Release);
    Send<void>(m_Owner, GetSelectors().m_Release);
}

bool CMenuTracker::Open()
{
    m_Panels.push_back(std::make_unique<CMenuPanel>(m_Menu, CMenuLayout(m_Menu), m_TopLeft, m_Owner));
    IRootSurface* const surface = m_Panels.front()->GetSurface();
    if (surface == nullptr || !surface->GrabInput())
    {
        Dismiss();
        return false;
    }
    if (IWindowSystem* const windowSystem = GetUsableWindowSystem())
        m_ItemAtOpening = m_Panels.front()->FindItem(windowSystem->GetPointerPosition());
    if (m_Opening == PopUpOpening::Keys)
        HighlightFrom(0, 0, 1);
    return true;
}

bool CMenuTracker::IsDone() const
{
    if (m_Done || m_Panels.empty() || GetUsableWindowSystem() == nullptr)
        return true;
    IRootSurface const* const surface = m_Panels.front()->GetSurface();
    return surface == nullptr || !surface->IsGrabbed();
}

Object* CMenuTracker::TakeChosenItem()
{
    Object* const item = m_Chosen;
    m_Chosen = nullptr;
    return item;
}

bool CMenuTracker::HandleInput(Object* rootView, InputRecord const& record)
{
    if (record.m_Kind == InputKind::FocusIn || record.m_Kind == InputKind::FocusOut)
        return false;
    m_LastInputTime = record.m_Time;
    if (m_Done)
        return true;
    PixelPoint const origin = GetRootScreenOrigin(rootView);
    PixelPoint const screen{origin.m_X + record.m_Position.m_X, origin.m_Y + record.m_Position.m_Y};
    switch (record.m_Kind)
    {
    case InputKind::PointerMotion:
    case InputKind::PointerEnter:
    case InputKind::PointerLeave:
        MovePointer(screen);
        break;
    case InputKind::PointerPress:
        Press(screen);
        break;
    case InputKind::PointerRelease:
        Release(screen);
        break;
    case InputKind::KeyPress:
        Key(record);
        break;
    default:
        break;
    }
    return true;
}

void CMenuTracker::MovePointer(PixelPoint const& screen)
{
    // The deepest panel under the pointer: sub-menus lie over their parents.
    for (std::size_t depth = m_Panels.size(); depth-- > 0;)
    {
        CMenuPanel& panel = *m_Panels[depth];
        if (!panel.Contains(screen))
            continue;
        int const index = panel.FindItem(screen);
        bool const deepest = depth + 1 == m_Panels.size();
        if (index == panel.GetHighlight() || (index < 0 && !deepest))
            return;
        if (index >= 0 && (depth != 0 || index != m_ItemAtOpening))
            m_OpeningPress = false;
        CloseBelow(depth + 1);
        Object* const item = GetItem(depth, index);
        panel.SetHighlight(IsSelectable(item) ? index : -1);
        if (OpensSubmenu(item))
            OpenSubmenu(depth);
        return;
    }
    // Outside every panel: the deepest one forgets its highlight; open sub-menus stay.
    m_Panels.back()->SetHighlight(-1);
}

void CMenuTracker::Press(PixelPoint const& screen)
{
    bool const inside =
        std::any_of(m_Panels.begin(), m_Panels.end(),
                    [&screen](std::unique_ptr<CMenuPanel> const& panel) { return panel->Contains(screen); });
    if (!inside)
    {
        Dismiss();
        return;
    }
    // A later release belongs to this press, not to the one that opened the menu.
    m_OpeningPress = false;
}

void CMenuTracker::Release(PixelPoint const& screen)
{
    if (m_OpeningPress)
    {
        m_OpeningPress = false;
        return;
    }
    for (std::size_t depth = m_Panels.size(); depth-- > 0;)
    {
        if (!m_Panels[depth]->Contains(screen))
            continue;
        Object* const item = GetItem(depth, m_Panels[depth]->FindItem(screen));
        if (IsChoosable(item))
            Choose(item);
        return;
    }
}

void CMenuTracker::Key(InputRecord const& record)
{
    std::size_t const depth = GetKeyDepth();
    CMenuPanel& panel = *m_Panels[depth];
    Object* const highlighted = GetItem(depth, panel.GetHighlight());
    if (IsKey(record, SpecialKey::Escape, "\x1b"))
    {
        Dismiss();
    }
    else if (IsKey(record, SpecialKey::Down, ""))
    {
        MoveHighlight(depth, 1);
    }
    else if (IsKey(record, SpecialKey::Up, ""))
    {
        MoveHighlight(depth, -1);
    }
    else if (IsKey(record, SpecialKey::Home, ""))
    {
        HighlightFrom(depth, 0, 1);
    }
    else if (IsKey(record, SpecialKey::End, ""))
    {
        HighlightFrom(depth, GetItemCount(depth) - 1, -1);
    }
    else if (IsKey(record, SpecialKey::Left, ""))
    {
        if (m_Panels.size() > 1)
            CloseBelow(m_Panels.size() - 1);
    }
    else if (IsKey(record, SpecialKey::Right, "") || IsKey(record, SpecialKey::Return, "\r") ||
             IsKey(record, SpecialKey::Space, " "))
    {
        if (OpensSubmenu(highlighted))
        {
            if (depth + 1 == m_Panels.size())
                OpenSubmenu(depth);
            MoveHighlight(depth + 1, 1);
        }
        else if (!IsKey(record, SpecialKey::Right, "") && IsChoosable(highlighted))
        {
            Choose(highlighted);
        }
    }
}

void CMenuTracker::Choose(Object* item)
{
    Send<void>(m_Chosen, GetSelectors().m_Release);
    m_Chosen = Send<Object*>(item, GetSelectors().m_Retain);
    m_Done = true;
}

void CMenuTracker::Dismiss()
{
    m_Done = true;
}

void CMenuTracker::OpenSubmenu(std::size_t depth)
{
    CloseBelow(depth + 1);
    CMenuPanel const& parent = *m_Panels[depth];
    CMenuItemState const* const state = GetMenuItemState(GetItem(depth, parent.GetHighlight()));
    if (state == nullptr || state->m_Submenu == nullptr)
        return;
    CMenuLayout layout(state->m_Submenu);
    PixelRect const beside = parent.GetGeometry();
    // The sub-menu beside its parent, never over it: to the right, or to the left when only
    // that side has the room; a menu too wide for either side takes the wider one, its long
    // titles shortened to fit.
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    int const rightRoom =
        windowSystem != nullptr ? windowSystem->GetScreenWidth() - (beside.m_X + beside.m_Width) : layout.GetWidth();
    int const leftRoom = beside.m_X;
    bool const right = layout.GetWidth() <= rightRoom || (layout.GetWidth() > leftRoom && rightRoom >= leftRoom);
    int const room = right ? rightRoom : leftRoom;
    if (layout.GetWidth() > room)
        layout = CMenuLayout(state->m_Submenu, room);
    // Its first item level with the parent's item.
    PixelPoint topLeft{right ? beside.m_X + beside.m_Width : beside.m_X - layout.GetWidth(),
                       beside.m_Y + parent.GetLayout().GetRowTop(parent.GetHighlight()) - layout.GetRowTop(0)};
    topLeft = KeepOnScreen(topLeft, layout.GetWidth(), layout.GetHeight());
    m_Panels.push_back(std::make_unique<CMenuPanel>(state->m_Submenu, std::move(layout), topLeft, m_Owner));
}

void CMenuTracker::CloseBelow(std::size_t depth)
{
    while (m_Panels.size() > std::max<std::size_t>(depth, 1))
        m_Panels.pop_back();
}

std::size_t CMenuTracker::GetKeyDepth() const
{
    for (std::size_t depth = m_Panels.size(); depth-- > 0;)
    {
        if (m_Panels[depth]->GetHighlight() >= 0)
            return depth;
    }
    return 0;
}

void CMenuTracker::MoveHighlight(std::size_t depth, int step)
{
    if (depth >= m_Panels.size())
        return;
    int const current = m_Panels[depth]->GetHighlight();
    // From none, Down starts at the first item and Up at the last; the ends do not wrap.
    HighlightFrom(depth, current >= 0 ? current + step : step > 0 ? 0 : GetItemCount(depth) - 1, step);
}

void CMenuTracker::HighlightFrom(std::size_t depth, int index, int step)
{
    if (depth >= m_Panels.size())
        return;
    int const count = GetItemCount(depth);
    while (index >= 0 && index < count && !IsSelectable(GetItem(depth, index)))
        index += step;
    if (index < 0 || index >= count)
        return;
    CloseBelow(depth + 1);
    m_Panels[depth]->SetHighlight(index);
}

int CMenuTracker::GetItemCount(std::size_t depth) const
{
    CMenuState const* const state = GetMenuState(m_Panels[depth]->GetMenu());
    return state != nullptr ? static_cast<int>(state->m_Items.size()) : 0;
}

Object* CMenuTracker::GetItem(std::size_t depth, int index) const
{
    CMenuState const* const state = GetMenuState(m_Panels[depth]->GetMenu());
    if (state == nullptr || index < 0 || index >= static_cast<int>(state->m_Items.size()))
        return nullptr;
    return state->m_Items[static_cast<std::size_t>(index)];
}
}
