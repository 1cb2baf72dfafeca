#pragma once

#include "Platform/ObjC/Types.h"

// Small conversions between the framework's values and Cocoa objects: text to NSString, the
// framework's key code and modifier tests of an NSEvent.
// Thread: GUI (Cocoa); the text conversion any.
namespace Vela::GUI::OSXGUIUtils
{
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
}
