#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/C2DPoint.h"

#include <cstdint>

// Small conversions between the framework's values and Cocoa objects: system cursors by kind,
// the current cursor, system colours, packed colours to and from NSColor, text to NSString, the
// framework's key code and modifier tests of an NSEvent, the mouse on the screen.
// Thread: GUI (Cocoa); the text and colour conversions any.
namespace Vela::GUI::OSXGUIUtils
{
// The cursor kinds that skins name ("normal", "hand", ...); any other kind is the arrow.
inline constexpr int kCursorNormal = 0;
inline constexpr int kCursorHand = 1;
inline constexpr int kCursorCross = 2;
inline constexpr int kCursorWait = 3;
inline constexpr int kCursorUp = 4;
inline constexpr int kCursorSize = 5;
inline constexpr int kCursorSizeH = 6;
inline constexpr int kCursorSizeV = 7;
inline constexpr int kCursorSizeUpLeft = 8;
inline constexpr int kCursorSizeUpRight = 9;
inline constexpr int kCursorNo = 10;
inline constexpr int kCursorWorking = 11;
inline constexpr int kCursorIBeam = 12;
inline constexpr int kCursorOpenHand = 13;

// The shared NSCursor of the kind, not retained; the busy kinds ("wait", "working") and the
// diagonal sizes show the arrow.
Platform::ObjC::Object* GetSystemCursorObject(int kind);
// The same, retained: the caller owns one reference.
Platform::ObjC::Object* CreateSystemCursorObject(int kind);
// Null: cursor files are not supported here.
Platform::ObjC::Object* LoadCursorObjectFromFile(char const* path);
// NSCursor's currentCursor.
Platform::ObjC::Object* GetCurrentCursor();
// Makes the NSCursor current unless it already is; nothing for anything else.
void SetCurrentCursor(Platform::ObjC::Object* cursor);

// Packed colours: red in the low byte, green in the next, blue in the third.
// The system text colour (index 0), text background (1 and 2), black for any other index.
// Opens its own pool scope.
std::uint32_t GetSystemColor(int index);
// A new calibrated NSColor of the packed colour, opaque, that the caller releases.
// Opens its own pool scope.
Platform::ObjC::Object* ToNSColor(std::uint32_t color);
// The colour in the calibrated RGB space, else the device one, packed; black for nil and for
// a colour (or object) that converts to neither. Opens its own pool scope.
std::uint32_t FromNSColor(Platform::ObjC::Object* color);

// Modifier indexes of the framework; the Command key is not reported.
inline constexpr int kModifierOption = 0;
inline constexpr int kModifierShift = 1;
inline constexpr int kModifierControl = 2;

// Key codes of the framework.
inline constexpr int kKeyOther = 0;
inline constexpr int kKeyReturn = 1;
inline constexpr int kKeySpace = 2;
inline constexpr int kKeyTab = 3;
inline constexpr int kKeyEscape = 4;
inline constexpr int kKeyShift = 5;
inline constexpr int kKeyOption = 6;
inline constexpr int kKeyUp = 7;
inline constexpr int kKeyDown = 8;
inline constexpr int kKeyLeft = 9;
inline constexpr int kKeyRight = 10;
inline constexpr int kKeyPageUp = 11;
inline constexpr int kKeyPageDown = 12;
inline constexpr int kKeyForwardDelete = 13;
inline constexpr int kKeyBackspace = 14;
inline constexpr int kKeyNone = 15;

// A new NSString of the UTF-8 text (the empty one for null) that the caller releases; nil for
// text that is no UTF-8. Opens its own pool scope.
Platform::ObjC::Object* ToNSString(char const* text);

// The framework's key code of a key down, key up or flags-changed NSEvent; kKeyNone for nil,
// for an object that is no NSEvent and for any other event.
int GetKeyCode(Platform::ObjC::Object* event);
// Whether the modifier of that index is down in the NSEvent; false for nil, no NSEvent and any
// other index.
bool IsModifierDown(int modifier, Platform::ObjC::Object* event);

// The mouse in screen coordinates: (0, 0) is the first screen's top-left pixel. Opens its own
// pool scope.
Vela::Core::C2DPoint GetMouseScreenPosition();
}
