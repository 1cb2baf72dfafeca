/*
 * Implements menus and menu items as Objective-C classes whose data sits in C++ state objects
 * attached to the instances. BuildMenuClasses registers the message tables, and the handlers look
 * up the state of their receiver and work on it. References go downwards: a menu retains its items
 * and an item its sub-menu. The pointers back up, from an item to its menu and from a sub-menu to
 * its item, are plain ones, so they are cleared when the owner lets go or is freed.
 */
#include "Platform/Cocoa/Menu.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/MenuPanel.h"
#include "Platform/Cocoa/MenuState.h"

namespace Platform::Cocoa
{
// The class is checked before the cast, because the cast itself checks nothing: the state of
// another class would be read as a menu's. An object of another class gives null.
CMenuState* GetMenuState(Object* menu)
{
    return IsInstanceOf(menu, GetAppKitClasses().m_Menu)
               ? static_cast<CMenuState*>(Platform::ObjC::GetObjectState(menu))
               : nullptr;
}

CMenuItemState* GetMenuItemState(Object* item)
{
    return IsInstanceOf(item, GetAppKitClasses().m_MenuItem)
               ? static_cast<CMenuItemState*>(Platform::ObjC::GetObjectState(item))
               : nullptr;
}

// Returns a copy, so the text stays valid when the item is renamed or freed. An object that is not
// a menu item gives an empty string.
std::string GetItemTitle(Object* item)
{
    CMenuItemState const* const state = GetMenuItemState(item);
    char const* const text =
        state == nullptr ? nullptr : Send<char const*>(state->m_Title, RegisterSelector("UTF8String"));
    return text != nullptr ? text : "";
}

// An item with a sub-menu is left to OpensSubmenu: the two never hold for the same item, and a
// separator or a disabled item meets neither.
bool IsChoosable(Object* item)
{
    CMenuItemState const* const state = GetMenuItemState(item);
    return state != nullptr && state->m_Enabled && !state->m_Separator && state->m_Submenu == nullptr;
}

bool OpensSubmenu(Object* item)
{
    CMenuItemState const* const state = GetMenuItemState(item);
    return state != nullptr && state->m_Enabled && !state->m_Separator && state->m_Submenu != nullptr;
}

// Sends the action with the item as its argument. An item without a target or an action does
// nothing: no other receiver is looked for.
void SendItemAction(Object* item)
{
    CMenuItemState const* const state = GetMenuItemState(item);
    if (state == nullptr || state->m_Target == nullptr || state->m_Action == nullptr)
        return;
    // Copied first, so the check and the send use the same pair even if the target changes the
    // item while it answers respondsToSelector:.
    Object* const target = state->m_Target;
    Selector const action = state->m_Action;
    // A target that does not implement the action is passed over quietly instead of failing on an
    // unknown message.
    if (Send<Bool>(target, GetSelectors().m_RespondsToSelector, action) == kNo)
        return;
    // The action may release the menu, and the item with it.
    Send<Object*>(item, GetSelectors().m_Retain);
    Send<void>(target, action, item);
    Send<void>(item, GetSelectors().m_Release);
}

namespace
{
// Retains the new object and releases the old one held in the slot; nil stays nil.
void Replace(Object*& slot, Object* object)
{
    // Retained before the release, so that storing the object already in the slot cannot free it
    // in between.
    Send<Object*>(object, GetSelectors().m_Retain);
    Send<void>(slot, GetSelectors().m_Release);
    slot = object;
}

// A retained copy of the string, or a new empty one for nil.
Object* TextOrEmpty(Object* text)
{
    // Either way the caller owns one reference and stores it without a further retain.
    return text != nullptr ? Send<Object*>(text, GetSelectors().m_Retain) : CreateString("");
}

// NSMenu

CMenuState& GetState(Object* self)
{
    // Unlike GetMenuState, this does not check the class: it is for receivers of the menu's own
    // messages and for menus already known to be such.
    return *static_cast<CMenuState*>(Platform::ObjC::GetObjectState(self));
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeMenuState()
{
    return std::make_unique<CMenuState>();
}

Object* InitMenuWithTitle(Object* self, Selector, Object* title)
{
    Send<void>(GetState(self).m_Title, GetSelectors().m_Release);
    GetState(self).m_Title = TextOrEmpty(title);
    return self;
}

Object* InitMenu(Object* self, Selector)
{
    // Nil becomes an empty string there, so a plain init leaves a title that can be read.
    return InitMenuWithTitle(self, nullptr, nullptr);
}

void DeallocMenu(Object* self, Selector selector)
{
    CMenuState& state = GetState(self);
    // The list is taken out of the state before any item is released, so code that runs during a
    // release finds an empty menu and not a list of items half gone.
    std::vector<Object*> const items = std::move(state.m_Items);
    state.m_Items.clear();
    for (Object* item : items)
    {
        // An item that someone else retains outlives the menu. Without this it would point at
        // freed memory, and AddItem would refuse to put it into another menu.
        GetMenuItemState(item)->m_Menu = nullptr;
        Send<void>(item, GetSelectors().m_Release);
    }
    Replace(state.m_Title, nullptr);
    // Comes last: the state belongs to the object and must not be touched once NSObject has freed
    // it.
    Platform::ObjC::SendSuper<void>(self, Platform::ObjC::FindClass("NSObject"), selector);
}

Object* GetTitle(Object* self, Selector)
{
    return GetState(self).m_Title;
}

void SetTitle(Object* self, Selector, Object* title)
{
    // Retained before the old title is released, so setting the title to the object it already
    // holds keeps that object alive.
    Object* const text = TextOrEmpty(title);
    Send<void>(GetState(self).m_Title, GetSelectors().m_Release);
    GetState(self).m_Title = text;
}

Bool GetAutoenablesItems(Object* self, Selector)
{
    return GetState(self).m_AutoenablesItems ? kYes : kNo;
}

void SetAutoenablesItems(Object* self, Selector, Bool autoenables)
{
    GetState(self).m_AutoenablesItems = autoenables != kNo;
}

// An item joins one menu only: one that is in a menu already stays where it is.
void AddItem(Object* self, Selector, Object* item)
{
    CMenuItemState* const itemState = GetMenuItemState(item);
    if (itemState == nullptr || itemState->m_Menu != nullptr)
        return;
    itemState->m_Menu = self;
    // This is the menu's own reference, which DeallocMenu gives back.
    GetState(self).m_Items.push_back(Send<Object*>(item, GetSelectors().m_Retain));
}

Object* AddItemWithTitle(Object* self, Selector, Object* title, Selector action, Object* keyEquivalent)
{
    Object* const item =
        Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClasses().m_MenuItem),
                      RegisterSelector("initWithTitle:action:keyEquivalent:"), title, action, keyEquivalent);
    AddItem(self, nullptr, item);
    // Gives up the reference from the creation. The menu's retain now keeps the item alive, so the
    // caller gets it without owning it.
    Send<void>(item, GetSelectors().m_Release);
    return item;
}

// The comparison is signed, so -1, the answer of indexOfItem: for an unknown item, gives nil here,
// as does an index past the end.
Object* GetItemAtIndex(Object* self, Selector, std::int64_t index)
{
    std::vector<Object*> const& items = GetState(self).m_Items;
    return index >= 0 && index < static_cast<std::int64_t>(items.size()) ? items[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

// Compares by identity, not by title. Nil and an item of another menu give -1.
std::int64_t GetIndexOfItem(Object* self, Selector, Object* item)
{
    std::vector<Object*> const& items = GetState(self).m_Items;
    for (std::size_t index = 0; index < items.size(); ++index)
    {
        if (item != nullptr && items[index] == item)
            return static_cast<std::int64_t>(index);
    }
    return -1;
}

std::int64_t GetNumberOfItems(Object* self, Selector)
{
    return static_cast<std::int64_t>(GetState(self).m_Items.size());
}

// Sent on as a message to the item, so the rules of SetSubmenu hold here too. The receiving menu
// is not consulted, so the item need not be one of its own.
void SetSubmenuForItem(Object*, Selector, Object* submenu, Object* item)
{
    Send<void>(item, RegisterSelector("setSubmenu:"), submenu);
}

// NSMenuItem

CMenuItemState& GetItemState(Object* self)
{
    return *static_cast<CMenuItemState*>(Platform::ObjC::GetObjectState(self));
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeMenuItemState()
{
    return std::make_unique<CMenuItemState>();
}

// Sets just the title, the key equivalent and the action; the target, the enabled flag and the
// check state stay as they were in the state object.
Object* InitMenuItemWithTitle(Object* self, Selector, Object* title, Selector action, Object* keyEquivalent)
{
    CMenuItemState& state = GetItemState(self);
    Send<void>(state.m_Title, GetSelectors().m_Release);
    state.m_Title = TextOrEmpty(title);
    Send<void>(state.m_KeyEquivalent, GetSelectors().m_Release);
    state.m_KeyEquivalent = TextOrEmpty(keyEquivalent);
    state.m_Action = action;
    return self;
}

Object* InitMenuItem(Object* self, Selector)
{
    return InitMenuItemWithTitle(self, nullptr, nullptr, nullptr, nullptr);
}

// Whether the menu is the item's menu or one above it, which taking it as the item's sub-menu
// would make a loop.
bool IsMenuAboveItem(Object* menu, Object* item)
{
    // Climbs from menu to menu. If the item is in menu B, and B hangs under an item of menu A, it
    // compares B, then A, and stops because A hangs under nothing. The climb comes to an end
    // because SetSubmenu lets no loop form.
    for (Object* current = GetItemState(item).m_Menu; current != nullptr;)
    {
        if (current == menu)
            return true;
        CMenuItemState const* const super = GetMenuItemState(GetState(current).m_SuperItem);
        current = super == nullptr ? nullptr : super->m_Menu;
    }
    return false;
}

void DetachSubmenu(CMenuItemState& state)
{
    if (state.m_Submenu == nullptr)
        return;
    // Cleared while this item's reference still keeps the sub-menu alive; the release in the next
    // step may free it.
    GetState(state.m_Submenu).m_SuperItem = nullptr;
    Replace(state.m_Submenu, nullptr);
}

// A menu is the sub-menu of one item: a menu held by another item, and a menu that holds this
// item (directly or further up), stay where they are.
void SetSubmenu(Object* self, Selector, Object* submenu)
{
    CMenuItemState& state = GetItemState(self);
    if (submenu == state.m_Submenu)
        return;
    if (submenu != nullptr)
    {
        CMenuState* const submenuState = GetMenuState(submenu);
        if (submenuState == nullptr || submenuState->m_SuperItem != nullptr || IsMenuAboveItem(submenu, self))
            return;
    }
    // Reached once the new menu has passed the checks, so a refused menu leaves the present
    // sub-menu in place. Nil skips the checks and just detaches.
    DetachSubmenu(state);
    if (submenu == nullptr)
        return;
    Replace(state.m_Submenu, submenu);
    // A plain pointer back, since a retain here would keep the item and its sub-menu alive through
    // each other. DetachSubmenu clears it.
    GetState(submenu).m_SuperItem = self;
}

void DeallocMenuItem(Object* self, Selector selector)
{
    CMenuItemState& state = GetItemState(self);
    // The sub-menu may be retained elsewhere and live on. Detaching it clears its pointer to this
    // item and leaves it free to be put under another one.
    DetachSubmenu(state);
    Replace(state.m_Title, nullptr);
    Replace(state.m_KeyEquivalent, nullptr);
    Platform::ObjC::SendSuper<void>(self, Platform::ObjC::FindClass("NSObject"), selector);
}

Object* GetItemTitleMessage(Object* self, Selector)
{
    return GetItemState(self).m_Title;
}

void SetItemTitle(Object* self, Selector, Object* title)
{
    Object* const text = TextOrEmpty(title);
    Send<void>(GetItemState(self).m_Title, GetSelectors().m_Release);
    GetItemState(self).m_Title = text;
}

Object* GetKeyEquivalent(Object* self, Selector)
{
    return GetItemState(self).m_KeyEquivalent;
}

Object* GetTarget(Object* self, Selector)
{
    return GetItemState(self).m_Target;
}

// Not retained, as in AppKit: the target's owner clears or outlives it.
void SetTarget(Object* self, Selector, Object* target)
{
    GetItemState(self).m_Target = target;
}

Selector GetAction(Object* self, Selector)
{
    return GetItemState(self).m_Action;
}

void SetAction(Object* self, Selector, Selector action)
{
    GetItemState(self).m_Action = action;
}

std::int64_t GetItemStateValue(Object* self, Selector)
{
    return GetItemState(self).m_State;
}

// Any value is kept as given, but the panel draws a check mark for NSControlStateValueOn alone.
void SetItemStateValue(Object* self, Selector, std::int64_t value)
{
    GetItemState(self).m_State = value;
}

Bool IsItemEnabled(Object* self, Selector)
{
    return GetItemState(self).m_Enabled ? kYes : kNo;
}

void SetItemEnabled(Object* self, Selector, Bool enabled)
{
    // Any value other than kNo counts as yes.
    GetItemState(self).m_Enabled = enabled != kNo;
}

Object* GetSubmenu(Object* self, Selector)
{
    return GetItemState(self).m_Submenu;
}

Bool HasSubmenu(Object* self, Selector)
{
    return GetItemState(self).m_Submenu != nullptr ? kYes : kNo;
}

Bool IsSeparatorItem(Object* self, Selector)
{
    return GetItemState(self).m_Separator ? kYes : kNo;
}

Object* GetItemMenu(Object* self, Selector)
{
    return GetItemState(self).m_Menu;
}
}

Object* GetSeparatorItem()
{
    Object* const item =
        Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClasses().m_MenuItem), RegisterSelector("init"));
    if (item == nullptr)
        return nullptr;
    // No message sets this flag, so a separator is made here and not by a program's own init. It
    // is disabled as well, so isEnabled answers no for it.
    GetItemState(item).m_Separator = true;
    GetItemState(item).m_Enabled = false;
    return Send<Object*>(item, RegisterSelector("autorelease"));
}

// Each class gets its state maker and its methods between allocation and registration, so no
// instance can exist without a state for the handlers to work on.
void BuildMenuClasses(AppKitClasses& classes)
{
    Class* const object = Platform::ObjC::FindClass("NSObject");
    Class* const menu = Platform::ObjC::AllocateClass(object, "NSMenu");
    // Stored for the class checks in GetMenuState and for the code that creates instances.
    classes.m_Menu = menu;
    Platform::ObjC::SetInstanceStateMaker(menu, MakeMenuState);
    Platform::ObjC::AddTypedMethods(menu, {{"init", InitMenu},
                                           {"initWithTitle:", InitMenuWithTitle},
                                           {"dealloc", DeallocMenu},
                                           {"title", GetTitle},
                                           {"setTitle:", SetTitle},
                                           {"autoenablesItems", GetAutoenablesItems},
                                           {"setAutoenablesItems:", SetAutoenablesItems},
                                           {"addItem:", AddItem},
                                           {"addItemWithTitle:action:keyEquivalent:", AddItemWithTitle},
                                           {"itemAtIndex:", GetItemAtIndex},
                                           {"indexOfItem:", GetIndexOfItem},
                                           {"numberOfItems", GetNumberOfItems},
                                           {"setSubmenu:forItem:", SetSubmenuForItem}});
    Platform::ObjC::RegisterClass(menu);

    Class* const item = Platform::ObjC::AllocateClass(object, "NSMenuItem");
    classes.m_MenuItem = item;
    Platform::ObjC::SetInstanceStateMaker(item, MakeMenuItemState);
    Platform::ObjC::AddTypedMethods(item, {{"init", InitMenuItem},
                                           {"initWithTitle:action:keyEquivalent:", InitMenuItemWithTitle},
                                           {"dealloc", DeallocMenuItem},
                                           {"title", GetItemTitleMessage},
                                           {"setTitle:", SetItemTitle},
                                           {"keyEquivalent", GetKeyEquivalent},
                                           {"target", GetTarget},
                                           {"setTarget:", SetTarget},
                                           {"action", GetAction},
                                           {"setAction:", SetAction},
                                           {"state", GetItemStateValue},
                                           {"setState:", SetItemStateValue},
                                           {"isEnabled", IsItemEnabled},
                                           {"setEnabled:", SetItemEnabled},
                                           {"submenu", GetSubmenu},
                                           {"setSubmenu:", SetSubmenu},
                                           {"hasSubmenu", HasSubmenu},
                                           {"isSeparatorItem", IsSeparatorItem},
                                           {"menu", GetItemMenu}});
    Platform::ObjC::RegisterClass(item);

    // Built after the two classes above, whose entries in classes are filled in by now.
    BuildMenuViewClass(classes);
    BuildPopUpButtonCellClass(classes);
}
}
