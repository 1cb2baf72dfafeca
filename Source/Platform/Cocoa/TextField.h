#pragma once

#include "Platform/ObjC/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>

// AppKit's single-line text field as a class of this image's runtime
// (GetAppKitClass("NSTextField")), drawn by itself with the constants below. The field edits
// in place: it stays first responder while it edits, and no separate field editor exists, so
// the field itself answers the editing actions.
//   NSTextField: "initWithFrame:", "stringValue" (an NSString, not retained for the caller,
//   valid until the text next changes), "setStringValue:" (nil is ""; the caret goes to the
//   end, no notification), "isBordered", "setBordered:", "textColor", "setTextColor:",
//   "backgroundColor", "setBackgroundColor:" (NSColors, retained; nil draws the text colour's
//   or the text background's default), "font", "setFont:", "isEnabled", "setEnabled:" as the
//   buttons (Button.h), "cell" (its NSTextFieldCell), "selectText:" (the field takes the keys
//   and selects its whole text), "acceptsFirstResponder" (YES while enabled),
//   "canBecomeKeyView", and the actions "cut:", "copy:", "paste:", "selectAll:" over the
//   general pasteboard's NSStringPboardType (Pasteboard.h), which "performKeyEquivalent:" sends
//   the field for the shortcut modifier (GetShortcutModifierFlags) alone with "x", "c", "v" or
//   "a" while it takes the keys (Caps Lock off).
//   NSTextFieldCell: "isScrollable", "setScrollable:": a scrollable field moves its text
//   sideways to keep the caret in sight; otherwise the text is cut off at the right.
//   "lineBreakMode", "setLineBreakMode:": with NSLineBreakByTruncatingMiddle a field that is
//   not editing shows a text too long for it with its middle replaced by "…" (a long path
//   keeps its start and its file name); while it edits, it shows the whole text.
// Editing: a left press places the caret (Shift extends the selection, a drag selects, a
// double click selects a word, a triple click everything); key downs insert their characters
// as whole UTF-8 characters; Backspace and forward Delete delete; Left, Right, Home, End (Up
// and Down as Home and End) move, Shift extending; keys with Control or Command type nothing
// and go up the responder chain, as do Escape and the function keys. The caret blinks through
// a run-loop timer of the common modes while the field takes the keys.
// Notifications, sent to the field through the runtime with a nil argument, so that run-time
// subclasses hear them: "textDidBeginEditing:" at the first change of an editing session,
// "textDidChange:" after every change, "textDidEndEditing:" when Return, Tab, Shift-Tab, the
// loss of the first responder or of the window ends a session that began; one end per begin.
// Return and Tab go on up the responder chain afterwards (the window's default button, the
// next key view).
// Thread: GUI, like every view in a window.
namespace Platform::Cocoa
{
// The look: the text starts this far inside the bounds; a one-pixel edge when bordered, and a
// ring of two pixels in the focus ring colour (Button.h) while the field takes the keys; the
// selection behind the text in the highlight colour while it does.
inline constexpr double kTextFieldInset = 3.0;
inline constexpr std::uint32_t kTextFieldEdgeColour = 0x999999;
inline constexpr std::uint32_t kTextSelectionColour = 0xB4D5FE;
// Half a blink: the caret shows this long, then hides this long.
inline constexpr double kCaretBlinkInterval = 0.5;
// The line break modes a cell keeps; only the middle truncation changes the drawing.
inline constexpr std::int64_t NSLineBreakByClipping = 2;
inline constexpr std::int64_t NSLineBreakByTruncatingMiddle = 5;

// The field's selection in bytes of its UTF-8 text (start and end equal: the caret there);
// false for anything but an NSTextField. Tests and scripted input read it; AppKit's own
// selectedRange counts UTF-16 units.
// Thread: GUI.
bool GetTextFieldSelection(Platform::ObjC::Object* field, std::size_t& start, std::size_t& end);
// The text the field draws now (with "…" in its middle where it abbreviates it); false for
// anything but an NSTextField. For tests.
// Thread: GUI.
bool GetTextFieldShownText(Platform::ObjC::Object* field, std::string& shown);
}
