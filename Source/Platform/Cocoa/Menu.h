#pragma once

#include "Platform/ObjC/Types.h"

#include <cstdint>
#include <functional>

// AppKit's menus as classes of this image's runtime, found with GetAppKitClass: NSMenu,
// NSMenuItem and NSPopUpButtonCell. A menu retains its items and an item its sub-menu; an item
// belongs to one menu and a menu to one item; targets are not retained. A pop-up button cell
// tracks its menu modally inside performClickWithFrame:inView: (RunUntil in the event-tracking
// mode) on the window system's surfaces, or answers it from the window system's script
// (MenuScript.h); a chosen item sends its action to its target, with the item as the argument,
// before the call returns. BeginPopUpMenu is the form that returns at once, for code that runs
// inside a host's calls. The README maps every message.
// Thread: GUI.
namespace Platform::Cocoa
{
// NSMenuItem states ("state", "setState:", std::int64_t): on shows a check mark.
inline constexpr std::int64_t NSControlStateValueOff = 0;
inline constexpr std::int64_t NSControlStateValueOn = 1;

// [NSMenuItem separatorItem]: a new separator item, autoreleased; nil without a pool.
// Thread: GUI, inside an autorelease pool.
Platform::ObjC::Object* GetSeparatorItem();

// What ends an asynchronous pop-up menu: the chosen item (nil after a dismissal or a cancel),
// not retained, valid during the call.
using PopUpMenuCompletion = std::function<void(Platform::ObjC::Object* chosenItem)>;

// What opened a pop-up menu. A menu that the keys opened (Return on a button) opens with its
// first enabled item highlighted, so that the user sees where the keys stand and Return at once
// chooses it; one that the pointer opened, with none.
enum class PopUpOpening
{
    Pointer,
    Keys,
};

// The asynchronous form of performClickWithFrame:inView: of an NSPopUpButtonCell: the menu
// opens where that call opens it, and the call returns at once. The menu then lives on the run
// loop's passes (the host's idle calls and timers): its panels take the input records of every
// root, or the script answers at a timer of the common modes once its wait is over. When it
// ends, an item of the menu itself becomes the cell's selected one, the chosen item sends its
// action, then the completion runs; the cell and its menu are retained until then. False, with
// nothing opened and no completion ever, while another menu is open, for a view outside a
// window, a cell without a menu, without a usable window system and when the grab is refused.
// Thread: GUI.
bool BeginPopUpMenu(Platform::ObjC::Object* cell, Platform::ObjC::Rect const& frame, Platform::ObjC::Object* view,
                    PopUpMenuCompletion completion, PopUpOpening opening = PopUpOpening::Pointer);

// [NSMenu cancelTracking] of the menu that BeginPopUpMenu opened: it closes as dismissed and its
// completion runs with nil inside the call (the script records it as cancelled). Nothing for any
// other menu.
// Thread: GUI.
void CancelPopUpMenu(Platform::ObjC::Object* menu);

// Whether a pop-up menu is open, of either form.
// Thread: GUI.
bool IsPopUpMenuOpen();
}
