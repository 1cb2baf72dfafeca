/*
 * Translates between the framework's plain values (kinds, packed colours, C strings, points) and
 * the Cocoa objects that stand for them. The helpers in the unnamed namespace hold the mappings
 * and the byte arithmetic; the functions below them send the messages. Functions that take an
 * object check its class first and give a neutral result when it does not fit. Objects that come
 * from Cocoa autoreleased are retained before the local pool closes if the caller is to own them.
 * Nothing is remembered from one call to the next.
 */
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

#include <algorithm>
#include <cstdint>

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
using Platform::Cocoa::CursorShape;
using Platform::Cocoa::SpecialKey;
using Platform::ObjC::Object;

CursorShape GetCursorShape(int kind)
{
    // kCursorSize names no direction and shares the horizontal shape with kCursorSizeH. A kind
    // added to the header without a case here silently becomes the arrow.
    switch (kind)
    {
    case kCursorHand:
        return CursorShape::PointingHand;
    case kCursorCross:
        return CursorShape::Crosshair;
    case kCursorUp:
        return CursorShape::ResizeUp;
    case kCursorSize:
    case kCursorSizeH:
        return CursorShape::ResizeLeftRight;
    case kCursorSizeV:
        return CursorShape::ResizeUpDown;
    case kCursorNo:
        return CursorShape::OperationNotAllowed;
    case kCursorIBeam:
        return CursorShape::IBeam;
    case kCursorOpenHand:
        return CursorShape::OpenHand;
    default:
        return CursorShape::Arrow;
    }
}

// Bytes to components by the single-precision 1/255, as colours have always been scaled:
// multiplied back by 255 and truncated, every byte comes back unchanged.
constexpr float kByteScale = 1.0f / 255.0f;

double ToComponent(std::uint32_t color, int shift)
{
    // The shift selects the byte: for colour 0x00FF8000 and shift 8 it is 0x80, or 128, which
    // gives about 0.502. The product is formed in float and widened to double only on return,
    // which the round trip through FromComponent is built on.
    return static_cast<float>((color >> shift) & 0xFF) * kByteScale;
}

std::uint32_t FromComponent(double component, int shift)
{
    // Truncates rather than rounds, so 0.5 becomes 127.5 and then 127. The clamp comes before the
    // shift because a component outside 0 to 1 would otherwise spill into the neighbouring bytes:
    // 1.2 gives 306 and is held at 255, -0.1 gives -25 and is held at 0.
    return static_cast<std::uint32_t>(std::clamp(TruncateToInt(component * 255.0), 0, 255)) << shift;
}

// The characters of the keys that have a key code of their own: the platform's function-key
// characters for the arrows, pages, forward delete and menu, control characters for the rest.
constexpr std::uint16_t Character(SpecialKey key)
{
    // Has to stay constexpr, since the results serve as case labels below; two keys with the same
    // character would then fail to compile as duplicate cases.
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
        // The function flag alone decides between the two deletes, whichever of the two characters
        // arrived.
        return (flags & Platform::Cocoa::NSEventModifierFlagFunction) != 0 ? kKeyForwardDelete : kKeyBackspace;
    default:
        break;
    }
    // User to Insert Line (0xF736-0xF73B) and Previous to Mode Switch (0xF73F-0xF747) are no keys.
    if ((character >= 0xF736 && character <= 0xF73B) || (character >= 0xF73F && character <= 0xF747))
        return kKeyNone;
    // Letters, digits and the characters between the two ranges, such as 0xF73C, end here. This
    // code is 0 while kKeyNone is 15, so a caller can't test for "no key" by comparing with zero.
    return kKeyOther;
}
}

Object* GetSystemCursorObject(int kind)
{
    return Platform::Cocoa::GetSystemCursor(GetCursorShape(kind));
}

Object* CreateSystemCursorObject(int kind)
{
    // retain answers its receiver, so this is the same shared cursor with one more reference, not
    // a copy.
    return SendNamed<Object*>(GetSystemCursorObject(kind), Selectors::kRetain);
}

Object* LoadCursorObjectFromFile(char const*)
{
    return nullptr;
}

Object* GetCurrentCursor()
{
    return Platform::Cocoa::GetCurrentCursor();
}

void SetCurrentCursor(Object* cursor)
{
    Object* const cocoaCursor = CastToCursor(cursor);
    // Compared by identity: another NSCursor object with the same picture is set again.
    if (cocoaCursor != nullptr && cocoaCursor != Platform::Cocoa::GetCurrentCursor())
        SendNamed<void>(cocoaCursor, Selectors::kSet);
}

std::uint32_t GetSystemColor(int index)
{
    CAutoreleasePool const pool;
    // Stays null for an index without a colour; FromNSColor turns null into 0, which is the black
    // that the header promises.
    Object* color = nullptr;
    if (index == 0)
        color = Platform::Cocoa::GetTextColor();
    else if (index == 1 || index == 2)
        color = Platform::Cocoa::GetTextBackgroundColor();
    return FromNSColor(color);
}

Object* ToNSColor(std::uint32_t color)
{
    CAutoreleasePool const pool;
    Object* const made = Platform::Cocoa::GetColorWithCalibratedRGB(ToComponent(color, 0), ToComponent(color, 8),
                                                                    ToComponent(color, 16), 1.0);
    // The colour comes autoreleased, so it must be retained while the pool is still open; the
    // return value is computed before the pool's destructor runs.
    return SendNamed<Object*>(made, Selectors::kRetain);
}

std::uint32_t FromNSColor(Object* color)
{
    Platform::ObjC::Class* const colorClass = Platform::Cocoa::GetAppKitClass("NSColor");
    if (color == nullptr || colorClass == nullptr || CastToClass(color, colorClass) == nullptr)
        return 0;
    CAutoreleasePool const pool;
    // System colours may be catalogue or pattern colours, and AppKit raises an exception when such
    // a colour is asked for its red, green or blue. Hence the conversion to an RGB space first,
    // with the device space as a second try.
    Object* rgb =
        SendNamed<Object*>(color, Selectors::kColorUsingColorSpaceName, Platform::Cocoa::NSCalibratedRGBColorSpace());
    if (rgb == nullptr)
        rgb = SendNamed<Object*>(color, Selectors::kColorUsingColorSpaceName, Platform::Cocoa::NSDeviceRGBColorSpace());
    if (rgb == nullptr)
        return 0;
    // Alpha is not read: half-transparent red packs to the same 0x0000FF as opaque red.
    return FromComponent(SendNamed<double>(rgb, Selectors::kBlueComponent), 16) |
           FromComponent(SendNamed<double>(rgb, Selectors::kGreenComponent), 8) |
           FromComponent(SendNamed<double>(rgb, Selectors::kRedComponent), 0);
}

Object* ToNSString(char const* text)
{
    // Only temporaries go with this pool. The created string already carries the caller's
    // reference, so it needs no retain as the colour in ToNSColor does.
    CAutoreleasePool const pool;
    return Platform::Cocoa::CreateString(text != nullptr ? text : "");
}

int GetKeyCode(Object* event)
{
    Object* const cocoaEvent = CastToEvent(event);
    if (cocoaEvent == nullptr)
        return kKeyNone;
    std::int64_t const type = SendNamed<std::int64_t>(cocoaEvent, Selectors::kType);
    std::uint64_t const flags = SendNamed<std::uint64_t>(cocoaEvent, Selectors::kModifierFlags);
    // The type is tested before the characters are asked for, because AppKit raises an exception
    // when an event that is no key event is sent charactersIgnoringModifiers.
    if (type == Platform::Cocoa::NSEventTypeKeyDown || type == Platform::Cocoa::NSEventTypeKeyUp)
    {
        Object* const characters = SendNamed<Object*>(cocoaEvent, Selectors::kCharactersIgnoringModifiers);
        // A dead key yields an empty string, and several characters at once have no single key
        // code.
        if (SendNamed<std::int64_t>(characters, Selectors::kLength) != 1)
            return kKeyNone;
        return GetCharacterKeyCode(SendNamed<std::uint16_t>(characters, Selectors::kCharacterAtIndex, std::int64_t{0}),
                                   flags);
    }
    if (type == Platform::Cocoa::NSEventTypeFlagsChanged)
    {
        // The flags describe the state after the change. Option wins when Shift is down too, and
        // releasing the last of them, or pressing only Control or Command, gives kKeyNone.
        if ((flags & Platform::Cocoa::NSEventModifierFlagOption) != 0)
            return kKeyOption;
        return (flags & Platform::Cocoa::NSEventModifierFlagShift) != 0 ? kKeyShift : kKeyNone;
    }
    return kKeyNone;
}

bool IsModifierDown(int modifier, Object* event)
{
    // Ordered by the indexes kModifierOption, kModifierShift and kModifierControl; the range check
    // below must grow with the table.
    static std::uint64_t const s_Flags[] = {Platform::Cocoa::NSEventModifierFlagOption,
                                            Platform::Cocoa::NSEventModifierFlagShift,
                                            Platform::Cocoa::NSEventModifierFlagControl};
    Object* const cocoaEvent = CastToEvent(event);
    if (cocoaEvent == nullptr || modifier < 0 || modifier > 2)
        return false;
    return (SendNamed<std::uint64_t>(cocoaEvent, Selectors::kModifierFlags) & s_Flags[modifier]) != 0;
}

Vela::Core::C2DPoint GetMouseScreenPosition()
{
    CAutoreleasePool const pool;
    // Cocoa's screen origin is the bottom-left corner of the first screen, so that screen's height
    // turns y around even when the mouse is on another one.
    return FromCocoaScreenPoint(Platform::Cocoa::GetMouseLocation(), GetFirstScreenFrame().m_Size.m_Height);
}
}
