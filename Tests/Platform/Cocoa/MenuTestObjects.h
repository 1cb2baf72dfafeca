#pragma once

#include "AppKitTestViews.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/Menu.h"

#include <cstdint>
#include <string>
#include <vector>

// What the menu tests share: a target class that records the items whose action it received,
// counted subclasses of NSMenu and NSMenuItem, a view that pops its menu up where it is
// pressed (as the framework's context menus do), and builders of menus.
namespace Platform::Cocoa::Testing
{
// What a target received and whether it went.
struct TargetProbe
{
    std::vector<Object*> m_Senders;
    int m_Deallocs = 0;
};

inline TargetProbe* GetTargetProbe(Object* self)
{
    void* probe = nullptr;
    Platform::ObjC::GetInstanceVariable(self, "m_Target", probe);
    return static_cast<TargetProbe*>(probe);
}

inline void TargetReceive(Object* self, Selector, Object* sender)
{
    GetTargetProbe(self)->m_Senders.push_back(sender);
}

inline void TargetDealloc(Object* self, Selector selector)
{
    ++GetTargetProbe(self)->m_Deallocs;
    Platform::ObjC::SendSuper<void>(self, Platform::ObjC::FindClass("NSObject"), selector);
}

// A target answering "menuItemSelected:" into the probe (which outlives it); the caller
// releases it.
inline Object* CreateMenuTarget(TargetProbe& probe)
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::Cocoa::EnsureAppKit();
        Platform::ObjC::Class* const built =
            Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "Platform::Cocoa::Testing.MenuTarget");
        Platform::ObjC::AddInstanceVariable(built, "m_Target", 8, 3);
        Platform::ObjC::AddTypedMethods(built, {{"menuItemSelected:", TargetReceive}, {"dealloc", TargetDealloc}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    Object* const target = Platform::ObjC::CreateInstance(s_Class);
    Platform::ObjC::SetInstanceVariable(target, "m_Target", &probe);
    return target;
}

// Deallocations of the counted menus and items, by title.
inline std::vector<std::string>& GetMenuDeallocs()
{
    static std::vector<std::string> s_Deallocs;
    return s_Deallocs;
}

inline std::string GetText(Object* text)
{
    char const* const bytes = Platform::ObjC::Send<char const*>(text, Sel("UTF8String"));
    return bytes != nullptr ? bytes : "";
}

inline void CountedMenuDealloc(Object* self, Selector selector)
{
    GetMenuDeallocs().push_back("menu " + GetText(Platform::ObjC::Send<Object*>(self, Sel("title"))));
    Platform::ObjC::SendSuper<void>(self, Platform::Cocoa::GetAppKitClass("NSMenu"), selector);
}

inline void CountedItemDealloc(Object* self, Selector selector)
{
    GetMenuDeallocs().push_back("item " + GetText(Platform::ObjC::Send<Object*>(self, Sel("title"))));
    Platform::ObjC::SendSuper<void>(self, Platform::Cocoa::GetAppKitClass("NSMenuItem"), selector);
}

// A menu of the counted subclass, titled; the caller releases it.
inline Object* CreateCountedMenu(char const* title)
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSMenu"),
                                                                           "Platform::Cocoa::Testing.CountedMenu");
        Platform::ObjC::AddTypedMethods(built, {{"dealloc", CountedMenuDealloc}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    Object* const menu = Platform::ObjC::Send<Object*>(Platform::ObjC::CreateInstance(s_Class), Sel("init"));
    Object* const text = Platform::Cocoa::CreateString(title);
    Platform::ObjC::Send<void>(menu, Sel("setTitle:"), text);
    ReleaseObject(text);
    return menu;
}

// An item of the counted subclass added to the menu, which holds the only reference.
inline Object* AddCountedItem(Object* menu, char const* title)
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(
            Platform::Cocoa::GetAppKitClass("NSMenuItem"), "Platform::Cocoa::Testing.CountedMenuItem");
        Platform::ObjC::AddTypedMethods(built, {{"dealloc", CountedItemDealloc}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    Object* const text = Platform::Cocoa::CreateString(title);
    Object* const empty = Platform::Cocoa::CreateString("");
    Object* const item = Platform::ObjC::Send<Object*>(Platform::ObjC::CreateInstance(s_Class),
                                                       Sel("initWithTitle:action:keyEquivalent:"), text,
                                                       Sel("menuItemSelected:"), empty);
    ReleaseObject(text);
    ReleaseObject(empty);
    Platform::ObjC::Send<void>(menu, Sel("addItem:"), item);
    ReleaseObject(item);
    return item;
}

// [[NSMenu alloc] init]; the caller releases it.
inline Object* CreateMenu()
{
    return Platform::ObjC::Send<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSMenu")),
                                         Sel("init"));
}

// addItemWithTitle:action:keyEquivalent: with "menuItemSelected:", then setTarget:.
inline Object* AddItem(Object* menu, char const* title, Object* target)
{
    Object* const text = Platform::Cocoa::CreateString(title);
    Object* const empty = Platform::Cocoa::CreateString("");
    Object* const item = Platform::ObjC::Send<Object*>(menu, Sel("addItemWithTitle:action:keyEquivalent:"), text,
                                                       Sel("menuItemSelected:"), empty);
    ReleaseObject(text);
    ReleaseObject(empty);
    Platform::ObjC::Send<void>(item, Sel("setTarget:"), target);
    return item;
}

// addItem: with [NSMenuItem separatorItem].
inline Object* AddSeparator(Object* menu)
{
    Object* const pool = Platform::ObjC::Send<Object*>(
        Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool")), Sel("init"));
    Object* const item = Platform::Cocoa::GetSeparatorItem();
    Platform::ObjC::Send<void>(menu, Sel("addItem:"), item);
    ReleaseObject(pool);
    return item;
}

// An item titled after the sub-menu, holding it (the item's reference only).
inline Object* AddSubmenu(Object* menu, char const* title, Object* submenu)
{
    Object* const item = AddItem(menu, title, nullptr);
    Platform::ObjC::Send<void>(menu, Sel("setSubmenu:forItem:"), submenu, item);
    return item;
}

// What the framework makes to pop a menu up: a new cell that does not alter states nor enable
// items, with the menu and its first item selected; the caller releases it.
inline Object* CreatePopUpCell(Object* menu)
{
    using Platform::ObjC::Send;
    Object* const title = Platform::Cocoa::CreateString("");
    Object* const cell =
        Send<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSPopUpButtonCell")),
                      Sel("initTextCell:pullsDown:"), title, Platform::ObjC::kNo);
    ReleaseObject(title);
    Send<void>(cell, Sel("setAltersStateOfSelectedItem:"), Platform::ObjC::kNo);
    Send<void>(cell, Sel("setAutoenablesItems:"), Platform::ObjC::kNo);
    Send<void>(cell, Sel("setMenu:"), menu);
    Send<void>(cell, Sel("selectItemAtIndex:"), std::int64_t{0});
    return cell;
}

// What the framework does to pop a menu up over a view: the cell's click with the frame.
inline void PopUpMenu(Object* menu, Object* view, Rect const& frame)
{
    Object* const cell = CreatePopUpCell(menu);
    Platform::ObjC::Send<void>(cell, Sel("performClickWithFrame:inView:"), frame, view);
    ReleaseObject(cell);
}

// What a popper view received, and the menu it pops up when pressed.
struct PopperProbe
{
    Object* m_Menu = nullptr;
    std::vector<std::string> m_Handlers;
    // Pop-ups that returned.
    int m_PopUps = 0;
    // The click count of each press that reached the view.
    std::vector<std::int64_t> m_ClickCounts;
};

inline PopperProbe* GetPopperProbe(Object* self)
{
    void* probe = nullptr;
    Platform::ObjC::GetInstanceVariable(self, "m_Popper", probe);
    return static_cast<PopperProbe*>(probe);
}

inline void PopperRecord(Object* self, Selector selector, Object*)
{
    GetPopperProbe(self)->m_Handlers.push_back(Platform::ObjC::GetSelectorName(selector));
}

// Pops the menu up with a 10 by 10 frame at the pressed pixel, inside the press.
inline void PopperMouseDown(Object* self, Selector selector, Object* event)
{
    PopperRecord(self, selector, event);
    GetPopperProbe(self)->m_ClickCounts.push_back(Platform::ObjC::Send<std::int64_t>(event, Sel("clickCount")));
    Point const location = Platform::ObjC::Send<Point>(event, Sel("locationInWindow"));
    Point const inView =
        Platform::ObjC::Send<Point>(self, Sel("convertPoint:fromView:"), location, static_cast<Object*>(nullptr));
    if (Object* const menu = GetPopperProbe(self)->m_Menu)
    {
        PopUpMenu(menu, self, MakeRect(inView.m_X, inView.m_Y, 10, 10));
        ++GetPopperProbe(self)->m_PopUps;
    }
}

inline Platform::ObjC::Bool PopperIsFlipped(Object*, Selector)
{
    return Platform::ObjC::kYes;
}

// A flipped view that pops its probe's menu up where the left button presses it, and records
// every mouse message it receives.
inline Object* CreatePopperView(PopperProbe& probe, Rect const& frame)
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"),
                                                                           "Platform::Cocoa::Testing.PopperView");
        Platform::ObjC::AddInstanceVariable(built, "m_Popper", 8, 3);
        Platform::ObjC::AddTypedMethods(built, {{"isFlipped", PopperIsFlipped}, {"mouseDown:", PopperMouseDown}});
        for (char const* const handler :
             {"mouseUp:", "mouseDragged:", "rightMouseDown:", "rightMouseUp:", "mouseMoved:", "keyDown:", "keyUp:"})
            Platform::ObjC::AddTypedMethods(built, {{handler, PopperRecord}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    Object* const view = Platform::ObjC::CreateInstance(s_Class);
    Platform::ObjC::SetInstanceVariable(view, "m_Popper", &probe);
    return Platform::ObjC::Send<Object*>(view, Sel("initWithFrame:"), frame);
}

// Where the menus' rows lie: a 4-pixel margin, then 22 pixels per titled item and 9 per
// separator; the middle of a titled row below only titled rows.
inline int GetRowMiddle(int index)
{
    return 4 + 22 * index + 11;
}
}
