#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"

#include <cstdint>

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
using Platform::Cocoa::SpecialKey;
using Platform::ObjC::Object;

// The characters of the keys that have a key code of their own: the platform's function-key
// characters for the arrows, pages, forward delete and menu, control characters for the rest.
constexpr std::uint16_t Character(SpecialKey key)
{
    return Platform::Cocoa::GetSpecialKeyCharacter(key);
}

int GetCharacterKeyCode(std::uint16_t character, std::uint64_t flags)
{
    switch (character)
    {
    case Character(SpecialKey::Return):
        return kKeyReturn;
    case Character(SpecialKey::Space):
        return kKeySpace;
    case Character(SpecialKey::Tab):
        return kKeyTab;
    case Character(SpecialKey::Escape):
        return kKeyEscape;
    case Character(SpecialKey::Menu):
        return kKeyOption;
    case Character(SpecialKey::Up):
        return kKeyUp;
    case Character(SpecialKey::Down):
        return kKeyDown;
    case Character(SpecialKey::Left):
        return kKeyLeft;
    case Character(SpecialKey::Right):
        return kKeyRight;
    case Character(SpecialKey::PageUp):
        return kKeyPageUp;
    case Character(SpecialKey::PageDown):
        return kKeyPageDown;
    case Character(SpecialKey::Backspace):
    case Character(SpecialKey::ForwardDelete):
        return (flags & Platform::Cocoa::NSEventModifierFlagFunction) != 0 ? kKeyForwardDelete : kKeyBackspace;
    default:
        break;
    }
    // User to Insert Line (0xF736-0xF73B) and Previous to Mode Switch (0xF73F-0xF747) are no keys.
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
    std::uint64_t const flags = SendNamed<std::uint64_t>(cocoaEvent, "modifierFlags");
    if (type == Platform::Cocoa::NSEventTypeKeyDown || type == Platform::Cocoa::NSEventTypeKeyUp)
    {
        Object* const characters = SendNamed<Object*>(cocoaEvent, "charactersIgnoringModifiers");
        if (SendNamed<std::int64_t>(characters, "length") != 1)
            return kKeyNone;
        return GetCharacterKeyCode(SendNamed<std::uint16_t>(characters, "characterAtIndex:", std::int64_t{0}), flags);
    }
    if (type == Platform::Cocoa::NSEventTypeFlagsChanged)
    {
        if ((flags & Platform::Cocoa::NSEventModifierFlagOption) != 0)
            return kKeyOption;
        return (flags & Platform::Cocoa::NSEventModifierFlagShift) != 0 ? kKeyShift : kKeyNone;
    }
    return kKeyNone;
}

bool IsModifierDown(int modifier, Object* event)
{
    static std::uint64_t const s_Flags[] = {Platform::Cocoa::NSEventModifierFlagOption,
                                            Platform::Cocoa::NSEventModifierFlagShift,
                                            Platform::Cocoa::NSEventModifierFlagControl};
    Object* const cocoaEvent = CastToEvent(event);
    if (cocoaEvent == nullptr || modifier < 0 || modifier > 2)
        return false;
    return (SendNamed<std::uint64_t>(cocoaEvent, "modifierFlags") & s_Flags[modifier]) != 0;
}
}
