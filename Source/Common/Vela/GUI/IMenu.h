#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/DataModel/Objects/IAction.h"

namespace Vela::GUI
{
// A menu built item by item, shown as a sub-menu of another menu or as a context menu.
// Indices count every item, separators included, from 0 in the order of addition.
// Thread: GUI.
class IMenu
{
public:
    // UTF-8, valid until the caller's autorelease pool scope ends.
    virtual char const* GetTitle() const = 0;
    // An item titled with the action's name that follows its enabled state and executes it when
    // chosen; the action must not be null. With owned the menu deletes it.
    virtual int AddAction(DataModel::Objects::IConstAction* action, bool owned) = 0;
    virtual int AddItem(char const* title) = 0;
    virtual int AddSeparator() = 0;
    // With owned the menu deletes the sub-menu.
    virtual int AddSubMenu(IMenu* subMenu, bool owned) = 0;
    // Lets go of the actions and sub-menus (deleting the owned ones); the native items stay.
    virtual void RemoveAllItems(bool recursive) = 0;
    // Nothing for an index without an item.
    virtual void SetItemChecked(int index, bool on) = 0;
    virtual void SetItemEnabled(int index, bool enabled) = 0;
    // The NSMenu.
    virtual Platform::ObjC::Object* GetNativeMenu() const = 0;
    virtual ~IMenu() = default;
};
}
