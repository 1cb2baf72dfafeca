#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include "Platform/Cocoa/Foundation.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"

#include <cstdint>

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
using Platform::ObjC::Object;

// NSEvent types and modifier flags.
constexpr std::int64_t kKeyDownEvent = 10;
constexpr std::int64_t kKeyUpEvent = 11;
constexpr std::int64_t kFlagsChangedEvent = 12;
constexpr std::int64_t kShiftKeyFlag = 0x20000;
constexpr std::int64_t kControlKeyFlag = 0x40000;
constexpr std::int64_t kOptionKeyFlag = 0x80000;
constexpr std::int64_t kFunctionKeyFlag = 0x800000;

// The characters of the keys that have a key code of their own: AppKit's function-key
// characters for the arrows, pages, forward delete and menu, ASCII for the rest.
constexpr std::uint16_t kReturnCharacter = 13;
constexpr std::uint16_t kSpaceCharacter = 32;
constexpr std::uint16_t kTabCharacter = 9;
constexpr std::uint16_t kEscapeCharacter = 27;
constexpr std::uint16_t kBackspaceCharacter = 127;
constexpr std::uint16_t kUpArrowCharacter = 0xF700;
constexpr std::uint16_t kDownArrowCharacter = 0xF701;
constexpr std::uint16_t kLeftArrowCharacter = 0xF702;
constexpr std::uint16_t kRightArrowCharacter = 0xF703;
constexpr std::uint16_t kForwardDeleteCharacter = 0xF728;
constexpr std::uint16_t kPageUpCharacter = 0xF72C;
constexpr std::uint16_t kPageDownCharacter = 0xF72D;
constexpr std::uint16_t kMenuCharacter = 0xF735;

int GetCharacterKeyCode(std::uint16_t character, std::int64_t flags)
{
    switch (character)
    {
    case kReturnCharacter:
        return kKeyReturn;
    case kSpaceCharacter:
        return kKeySpace;
    case kTabCharacter:
        return kKeyTab;
    case kEscapeCharacter:
        return kKeyEscape;
    case kMenuCharacter:
        return kKeyOption;
    case kUpArrowCharacter:
        return kKeyUp;
    case kDownArrowCharacter:
        return kKeyDown;
    case kLeftArrowCharacter:
        return kKeyLeft;
    case kRightArrowCharacter:
        return kKeyRight;
    case kPageUpCharacter:
        return kKeyPageUp;
    case kPageDownCharacter:
        return kKeyPageDown;
    case kBackspaceCharacter:
    case kForwardDeleteCharacter:
        return (flags & kFunctionKeyFlag) != 0 ? kKeyForwardDelete : kKeyBackspace;
    default:
        break;
    }
    // Print Screen to Break and Select to Redo (0xF736-0xF73B, 0xF73F-0xF747) are no keys.
    if ((character >= 0xF736 && character <= 0xF73B) || (character >= 0xF73F && character <= 0xF747))
        return kKeyNone;
    return kKeyOther;
}
}

Object* ToNSString(char const* text)
{
    CAutoreleasePool const pool;
    return Platform::Cocoa::CreateString(text != nullptr ? text : "");
}

int GetKeyCode(Object* event)
{
    Object* const cocoaEvent = CastToEvent(event);
    if (cocoaEvent == nullptr)
        return kKeyNone;
    std::int64_t const type = SendNamed<std::int64_t>(cocoaEvent, "type");
    std::int64_t const flags = SendNamed<std::int64_t>(cocoaEvent, "modifierFlags");
    if (type == kKeyDownEvent || type == kKeyUpEvent)
    {
        Object* const characters = SendNamed<Object*>(cocoaEvent, "charactersIgnoringModifiers");
        if (SendNamed<std::int64_t>(characters, "length") != 1)
            return kKeyNone;
        return GetCharacterKeyCode(SendNamed<std::uint16_t>(characters, "characterAtIndex:", std::int64_t{0}), flags);
    }
    if (type == kFlagsChangedEvent)
    {
        if ((flags & kOptionKeyFlag) != 0)
            return kKeyOption;
        return (flags & kShiftKeyFlag) != 0 ? kKeyShift : kKeyNone;
    }
    return kKeyNone;
}

bool IsModifierDown(int modifier, Object* event)
{
    static std::int64_t const s_Flags[] = {kOptionKeyFlag, kShiftKeyFlag, kControlKeyFlag};
    Object* const cocoaEvent = CastToEvent(event);
    if (cocoaEvent == nullptr || modifier < 0 || modifier > 2)
        return false;
    return (SendNamed<std::int64_t>(cocoaEvent, "modifierFlags") & s_Flags[modifier]) != 0;
}
}
