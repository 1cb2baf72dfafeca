#pragma once

#include "Platform/Cocoa/WindowSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How a window system without a user answers pop-up menus: from a script whose entries the
// stand-in takes one per menu, and a record of every menu it opened. The in-memory window
// system keeps one (MemoryMenuScript.h); the X11 one has none.
namespace Platform::Cocoa
{
// An item of an open menu as it was shown.
struct MenuItemRecord
{
    // UTF-8.
    std::string m_Title;
    bool m_Separator = false;
    bool m_Enabled = true;
    // 1 shows a check mark, 0 none.
    std::int64_t m_State = 0;
    bool m_HasSubmenu = false;
    std::vector<MenuItemRecord> m_Submenu;
};

// How a menu ended.
enum class MenuOutcome
{
    Chosen,     // the path's item was chosen and sent its action
    Dismissed,  // the script dismissed it
    Refused,    // the script's path named no item that can be chosen: dismissed
    Unscripted, // no entry was left: dismissed at once
    Cancelled,  // the program closed it before the script's answer (CancelPopUpMenu)
};

// One pop-up menu: where it opened on the screen (its top-left corner, in pixels from the
// first screen's top left), what it showed and how it ended.
struct MenuRecord
{
    PixelPoint m_Position;
    std::vector<MenuItemRecord> m_Items;
    MenuOutcome m_Outcome = MenuOutcome::Unscripted;
    // The indices of the chosen or refused item: the top menu's, then the sub-menu's.
    std::vector<int> m_Path;
};

// One answer: a choice of the item at the path, or a dismissal, once the wait is over (seconds
// of the run loop's clock, during which the menu tracks: event-tracking timers and posted
// commands run).
struct MenuScriptEntry
{
    bool m_Dismiss = false;
    std::vector<int> m_Path;
    double m_Wait = 0.0;
};

class IMenuScript
{
public:
    virtual ~IMenuScript() = default;

    // The entry for a menu that opens, taken off the script; none when none is left.
    // Thread: GUI.
    virtual std::optional<MenuScriptEntry> TakeEntry() = 0;
    // How a menu went, once it ended and before its item's action is sent.
    // Thread: GUI.
    virtual void Record(MenuRecord const& record) = 0;
};
}
