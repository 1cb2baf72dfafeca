#pragma once

#include "Platform/ObjC/Types.h"

#include <cstdint>

// AppKit's menus as classes of this image's runtime, found with GetAppKitClass: NSMenu,
// NSMenuItem and NSPopUpButtonCell. A menu retains its items and an item its sub-menu; an item
// belongs to one menu and a menu to one item; targets are not retained. A pop-up button cell
// tracks its menu modally inside performClickWithFrame:inView: (RunUntil in the event-tracking
// mode) on the window system's surfaces, or answers it from the window system's script
// (MenuScript.h); a chosen item sends its action to its target, with the item as the argument,
// before the call returns. The README maps every message.
// Thread: GUI.
namespace Platform::Cocoa
{
// NSMenuItem states ("state", "setState:", std::int64_t): on shows a check mark.
inline constexpr std::int64_t NSControlStateValueOff = 0;
inline constexpr std::int64_t NSControlStateValueOn = 1;

// [NSMenuItem separatorItem]: a new separator item, autoreleased; nil without a pool.
// Thread: GUI, inside an autorelease pool.
Platform::ObjC::Object* GetSeparatorItem();
}
