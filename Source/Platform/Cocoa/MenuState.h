#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"

#include <string>
#include <vector>

// The C++ state of menus and menu items, shared by the menu classes, the tracking and the
// pop-up button cell. Internal to this module.
namespace Platform::Cocoa
{
// An NSMenu's state: its title and items are retained; the item that holds it as its sub-menu
// is not.
class CMenuState : public Platform::ObjC::IObjectState
{
public:
    Object* m_Title = nullptr;
    std::vector<Object*> m_Items;
    bool m_AutoenablesItems = true;
    Object* m_SuperItem = nullptr;
};

// An NSMenuItem's state: its title, key equivalent and sub-menu are retained; its target and
// the menu that holds it are not.
class CMenuItemState : public Platform::ObjC::IObjectState
{
public:
    Object* m_Title = nullptr;
    Object* m_KeyEquivalent = nullptr;
    Selector m_Action = nullptr;
    Object* m_Target = nullptr;
    std::int64_t m_State = 0;
    bool m_Enabled = true;
    bool m_Separator = false;
    Object* m_Submenu = nullptr;
    Object* m_Menu = nullptr;
};

// The state of an instance of NSMenu (or NSMenuItem) or a subclass; null for anything else.
// Thread: any.
CMenuState* GetMenuState(Object* menu);
// Thread: any.
CMenuItemState* GetMenuItemState(Object* item);

// The item's title as UTF-8; empty for none.
// Thread: GUI.
std::string GetItemTitle(Object* item);

// Whether the user can choose the item: enabled, no separator, no sub-menu.
// Thread: GUI.
bool IsChoosable(Object* item);

// Whether the item opens a sub-menu when the user rests on it: enabled, with a sub-menu.
// Thread: GUI.
bool OpensSubmenu(Object* item);

// Sends the item's action to its target with the item as the argument, when it has both and the
// target answers the action.
// Thread: GUI.
void SendItemAction(Object* item);

// Builds NSMenu, NSMenuItem, the panels' view class and NSPopUpButtonCell; called once by
// GetAppKitClasses.
void BuildMenuClasses(AppKitClasses& classes);
void BuildPopUpButtonCellClass(AppKitClasses& classes);
}
