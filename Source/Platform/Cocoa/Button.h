#pragma once

#include "Platform/Cocoa/Menu.h"
#include "Platform/ObjC/Types.h"

#include <cstdint>

// AppKit's push buttons, check boxes and pop-up buttons as classes of this image's
// runtime, built with the AppKit classes (GetAppKitClass("NSButton")). The controls draw
// themselves with the constants below; the README maps every message.
//   NSButton: "cell" (its NSButtonCell), "setButtonType:" (the three types below; others are
//   refused), "setBezelStyle:", "bezelStyle", "setAllowsMixedState:" and "allowsMixedState"
//   (two states whatever it is told), "title", "setTitle:" (nil is ""), "target",
//   "setTarget:" (not retained), "action", "setAction:", "state", "setState:" (NSControlStateValueOff
//   or On of Menu.h; any state but off is on), "isEnabled", "setEnabled:" ("v@:B"), "font", "setFont:" (an NSFont of Font.h,
//   retained; nil for the UI font), "performClick:". A left press highlights it, a release inside
//   clicks; Space clicks it while it is first responder, and so does Return unless it is a
//   check box (Return elsewhere clicks the window's default button, and the accent marks the
//   button that Return clicks); a click toggles the state of the
//   push on/off and switch types, then sends the action to the target with the button as
//   the argument, before the handler returns. A disabled button takes no click and no focus.
//   NSButtonCell: "controlView" (not retained), "performClick:" (the button's), so that a
//   window can hold it as its default button cell.
//   NSPopUpButton: an NSPopUpButtonCell and its NSMenu, pop-up mode only. "setPullsDown:"
//   (NO only), "pullsDown", "autoenablesItems", "setAutoenablesItems:", "addItemWithTitle:"
//   (a repeated title adds another item, so indices stay those of the caller's list; the
//   first item added is selected), "itemAtIndex:", "numberOfItems", "indexOfSelectedItem"
//   (-1 when empty), "selectItemAtIndex:" (-1 for none; others out of range are ignored),
//   "setObjectValue:" (an NSNumber selects its index), "synchronizeTitleAndSelectedItem",
//   "menu", "font", "setFont:", "isEnabled", "setEnabled:". A left press or Space opens the
//   menu with the selected item over the button; a chosen item becomes selected and sends
//   its own action to its own target; a dismissal sends nothing.
// Thread: GUI, like every view in a window.
namespace Platform::Cocoa
{
// setButtonType: (std::int64_t).
inline constexpr std::int64_t NSButtonTypeMomentaryLight = 0;
inline constexpr std::int64_t NSButtonTypePushOnPushOff = 1;
inline constexpr std::int64_t NSButtonTypeSwitch = 3;
// setBezelStyle: (std::int64_t): the one bezel drawn.
inline constexpr std::int64_t NSBezelStyleRounded = 1;

// The look. The bezel lies this far inside the bounds, leaving room for the focus ring, which
// is as wide; its corners are cut by one pixel.
inline constexpr double kButtonBezelInset = 2.0;
// A check box's square, at the bezel inset from the left and centred vertically; its title
// starts this far right of the square.
inline constexpr double kCheckBoxSize = 14.0;
inline constexpr double kCheckBoxTitleGap = 4.0;
// A pop-up button's title starts this far inside its bezel; the arrow mark takes a column of
// this width at the bezel's right.
inline constexpr double kPopUpTitleInset = 8.0;
inline constexpr double kPopUpArrowColumn = 18.0;
// How much of its look a disabled control shows over what lies below it.
inline constexpr double kDisabledControlAlpha = 0.45;

// Colours as 0xRRGGBB: the face in the text background colour (white), the face while
// pressed or on, the edge, the default button's face and the title on it, the focus ring.
// Titles are drawn in the text colour (black).
inline constexpr std::uint32_t kButtonFaceColour = 0xFFFFFF;
inline constexpr std::uint32_t kButtonPressedColour = 0xD1D1D1;
inline constexpr std::uint32_t kButtonEdgeColour = 0x999999;
inline constexpr std::uint32_t kButtonAccentColour = 0x2970E0;
inline constexpr std::uint32_t kButtonAccentPressedColour = 0x1A4DA8;
inline constexpr std::uint32_t kButtonAccentTitleColour = 0xFFFFFF;
inline constexpr std::uint32_t kFocusRingColour = 0x7AAEF5;
}
