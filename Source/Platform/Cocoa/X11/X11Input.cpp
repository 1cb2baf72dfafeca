/*
 * Turns the X events of a window into input records and makes the input contexts that compose text
 * from key presses. Translate converts pointer, crossing and focus events itself and hands keys to
 * TranslateKey, which sorts them into modifiers, special keys and text; an event with nothing to
 * report gives nullopt. Two things are kept between events: the masks telling which of Mod1 to
 * Mod5 mean Alt and Super, to be read again when the keyboard mapping changes, and the keycodes
 * held down, which tell a repeat from a first press.
 */
#include "Platform/Cocoa/X11/X11Input.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <array>
#include <string>

namespace Platform::Cocoa
{
namespace
{
struct KeysymKey
{
    KeySym m_Keysym;
    SpecialKey m_Key;
};

// The keys that type no text, by keysym (the keypad's own as their main ones). Space comes as
// its text.
KeysymKey const kSpecialKeys[] = {
    {XK_Return, SpecialKey::Return},
    {XK_KP_Enter, SpecialKey::Return},
    {XK_Tab, SpecialKey::Tab},
    {XK_ISO_Left_Tab, SpecialKey::Tab},
    {XK_KP_Tab, SpecialKey::Tab},
    {XK_Escape, SpecialKey::Escape},
    {XK_BackSpace, SpecialKey::Backspace},
    {XK_Up, SpecialKey::Up},
    {XK_KP_Up, SpecialKey::Up},
    {XK_Down, SpecialKey::Down},
    {XK_KP_Down, SpecialKey::Down},
    {XK_Left, SpecialKey::Left},
    {XK_KP_Left, SpecialKey::Left},
    {XK_Right, SpecialKey::Right},
    {XK_KP_Right, SpecialKey::Right},
    {XK_Insert, SpecialKey::Insert},
    {XK_KP_Insert, SpecialKey::Insert},
    {XK_Delete, SpecialKey::ForwardDelete},
    {XK_KP_Delete, SpecialKey::ForwardDelete},
    {XK_Home, SpecialKey::Home},
    {XK_KP_Home, SpecialKey::Home},
    {XK_Begin, SpecialKey::Begin},
    {XK_KP_Begin, SpecialKey::Begin},
    {XK_End, SpecialKey::End},
    {XK_KP_End, SpecialKey::End},
    {XK_Prior, SpecialKey::PageUp},
    {XK_KP_Prior, SpecialKey::PageUp},
    {XK_Next, SpecialKey::PageDown},
    {XK_KP_Next, SpecialKey::PageDown},
    {XK_Print, SpecialKey::PrintScreen},
    {XK_Scroll_Lock, SpecialKey::ScrollLock},
    {XK_Pause, SpecialKey::Pause},
    {XK_Sys_Req, SpecialKey::SysReq},
    {XK_Break, SpecialKey::Break},
    {XK_Cancel, SpecialKey::Cancel},
    {XK_Menu, SpecialKey::Menu},
    {XK_Clear, SpecialKey::Clear},
    {XK_Select, SpecialKey::Select},
    {XK_Execute, SpecialKey::Execute},
    {XK_Undo, SpecialKey::Undo},
    {XK_Redo, SpecialKey::Redo},
    {XK_Find, SpecialKey::Find},
    {XK_Help, SpecialKey::Help},
    {XK_Mode_switch, SpecialKey::ModeSwitch},
};

// Nullopt means the keysym is not a special key, NoSymbol included; TranslateKey then reports the
// key by its text.
std::optional<SpecialKey> FindSpecialKey(KeySym keysym)
{
    // The function keys' keysyms are consecutive, so the offset from XK_F1 carries over: XK_F5
    // gives F1 + 4. This needs SpecialKey to list F1 to F35 in the same unbroken order.
    if (keysym >= XK_F1 && keysym <= XK_F35)
        return static_cast<SpecialKey>(static_cast<int>(SpecialKey::F1) + static_cast<int>(keysym - XK_F1));
    for (KeysymKey const& entry : kSpecialKeys)
    {
        if (entry.m_Keysym == keysym)
            return entry.m_Key;
    }
    return std::nullopt;
}

// Serves two callers: TranslateKey for the key of an event, and ReadModifierMapping for the keys
// bound to Mod1 to Mod5. Meta counts as Alt in both, so the key and the mask agree.
std::optional<ModifierKey> FindModifierKey(KeySym keysym)
{
    switch (keysym)
    {
    case XK_Shift_L:
    case XK_Shift_R:
        return ModifierKey::Shift;
    case XK_Control_L:
    case XK_Control_R:
        return ModifierKey::Control;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return ModifierKey::Alt;
    case XK_Super_L:
    case XK_Super_R:
        return ModifierKey::Super;
    case XK_Caps_Lock:
        return ModifierKey::CapsLock;
    default:
        return std::nullopt;
    }
}

// X server times are in milliseconds: 1500 becomes 1.5. They count from a moment of the server's
// choosing, so they compare with each other and not with the wall clock.
double ToSeconds(Time time)
{
    return static_cast<double>(time) / 1000.0;
}
}

CX11InputTranslator::CX11InputTranslator(Display* display)
    : m_Display(display)
{
    Bool supported = False;
    // With detectable repeat a held key sends presses alone, without a release before each. Where
    // the server does not offer it, IsReleaseOfRepeat has to pick those releases out.
    m_DetectableRepeat = XkbSetDetectableAutoRepeat(m_Display, True, &supported) != 0 && supported != 0;
    ReadModifierMapping();
}

CX11InputTranslator::~CX11InputTranslator()
{
    // Needs the display still open, which is why the connection destroys the translator before it
    // calls XCloseDisplay.
    if (m_InputMethod != nullptr)
        XCloseIM(m_InputMethod);
}

XIC CX11InputTranslator::CreateInputContext(Window window)
{
    // Opening the input method reads the locale's files: a good part of an editor's first
    // opening if it were done with the connection, and most editors never take a key.
    if (!m_InputMethodOpened)
    {
        // Set before the attempt, so that a failed opening is not tried again; later calls find
        // the null method and return at once.
        m_InputMethodOpened = true;
        m_InputMethod = XOpenIM(m_Display, nullptr, nullptr, nullptr);
    }
    // A null context is a valid outcome: TranslateKey then looks presses up without an input
    // method.
    if (m_InputMethod == nullptr)
        return nullptr;
    return XCreateIC(m_InputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                     XNFocusWindow, window, nullptr);
}

// Runs at construction and again on each MappingNotify that the connection dispatches, after
// Xlib's own keyboard mapping is refreshed.
void CX11InputTranslator::ReadModifierMapping()
{
    // Cleared first, so that a modifier that lost its Alt or Super key leaves no old bit behind.
    // If the map cannot be read, both stay 0 and neither modifier is reported from an event's
    // state.
    m_AltMask = 0;
    m_SuperMask = 0;
    XModifierKeymap* const map = XGetModifierMapping(m_Display);
    if (map == nullptr)
        return;
    // Mod1 to Mod5 are the modifiers 3 to 7; which one Alt and Super are is the server's choice.
    for (int modifier = Mod1MapIndex; modifier <= Mod5MapIndex; ++modifier)
    {
        for (int index = 0; index < map->max_keypermod; ++index)
        {
            // The map is one flat table with max_keypermod keycodes for each modifier: with 4 of
            // them, Mod1 (index 3) takes entries 12 to 15. Unused entries are 0.
            KeyCode const code = map->modifiermap[modifier * map->max_keypermod + index];
            if (code == 0)
                continue;
            std::optional<ModifierKey> const key = FindModifierKey(XkbKeycodeToKeysym(m_Display, code, 0, 0));
            // The bit of a modifier in an event's state is 1 shifted by its index: Mod1 gives 1 <<
            // 3 = 8, which is Mod1Mask. Bits are added up, since Alt or Super may be bound to more
            // than one modifier.
            if (key == ModifierKey::Alt)
                m_AltMask |= 1U << unsigned(modifier);
            else if (key == ModifierKey::Super)
                m_SuperMask |= 1U << unsigned(modifier);
        }
    }
    XFreeModifiermap(map);
}

// Bits of the state that match none of these masks, such as those of held pointer buttons, are
// dropped. The calls name the namespace because this method hides the free function of the same
// name.
ModifierSet CX11InputTranslator::ToModifierSet(unsigned state) const
{
    ModifierSet set = 0;
    if ((state & ShiftMask) != 0)
        set |= Platform::Cocoa::ToModifierSet(ModifierKey::Shift);
    if ((state & ControlMask) != 0)
        set |= Platform::Cocoa::ToModifierSet(ModifierKey::Control);
    if ((state & LockMask) != 0)
        set |= Platform::Cocoa::ToModifierSet(ModifierKey::CapsLock);
    if ((state & m_AltMask) != 0)
        set |= Platform::Cocoa::ToModifierSet(ModifierKey::Alt);
    if ((state & m_SuperMask) != 0)
        set |= Platform::Cocoa::ToModifierSet(ModifierKey::Super);
    return set;
}

// The context matters to key events alone and may be null. Positions are relative to the window
// that received the event.
std::optional<InputRecord> CX11InputTranslator::Translate(XEvent const& event, XIC context)
{
    InputRecord record;
    switch (event.type)
    {
    case ButtonPress:
    case ButtonRelease:
    {
        XButtonEvent const& button = event.xbutton;
        record.m_Time = ToSeconds(button.time);
        record.m_Position = {button.x, button.y};
        record.m_Modifiers = ToModifierSet(button.state);
        // Buttons 4 and 5 are the vertical wheel's notches, 6 and 7 the horizontal one's;
        // only their presses count.
        if (button.button >= 4 && button.button <= 7)
        {
            // A notch arrives as a press and a release; counting both would scroll twice.
            if (event.type == ButtonRelease)
                return std::nullopt;
            std::array<WheelDirection, 4> const directions = {WheelDirection::Up, WheelDirection::Down,
                                                              WheelDirection::Left, WheelDirection::Right};
            record.m_Kind = InputKind::Wheel;
            // Button 4 is index 0 (Up) and button 6 is index 2 (Left), so the array's order must
            // follow the button numbers.
            record.m_Wheel = directions[button.button - 4];
            return record;
        }
        record.m_Kind = event.type == ButtonPress ? InputKind::PointerPress : InputKind::PointerRelease;
        // X numbers the middle button 2 and the right one 3. The wheel's 4 to 7 have returned
        // above, so further buttons close the gap: 8 becomes 3 and 9 becomes 4.
        record.m_Button = button.button == 1   ? kLeftButton
                          : button.button == 3 ? kRightButton
                          : button.button == 2 ? kMiddleButton
                                               : static_cast<int>(button.button) - 5;
        return record;
    }
    case MotionNotify:
        record.m_Kind = InputKind::PointerMotion;
        record.m_Time = ToSeconds(event.xmotion.time);
        record.m_Position = {event.xmotion.x, event.xmotion.y};
        record.m_Modifiers = ToModifierSet(event.xmotion.state);
        return record;
    case EnterNotify:
    case LeaveNotify:
    {
        XCrossingEvent const& crossing = event.xcrossing;
        // An active grab's start and end move no pointer.
        if (crossing.mode != NotifyNormal)
            return std::nullopt;
        record.m_Kind = event.type == EnterNotify ? InputKind::PointerEnter : InputKind::PointerLeave;
        record.m_Time = ToSeconds(crossing.time);
        record.m_Position = {crossing.x, crossing.y};
        record.m_Modifiers = ToModifierSet(crossing.state);
        return record;
    }
    case X11Event::kFocusIn:
    case X11Event::kFocusOut:
        // A keyboard grab's start and end, and the focus merely under the pointer, move no
        // focus of ours.
        if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab ||
            event.xfocus.detail == NotifyPointer)
            return std::nullopt;
        // Keys released while the focus is elsewhere send us no release.
        if (event.type == X11Event::kFocusOut)
            m_HeldKeys.clear();
        // X focus events carry no time, position or modifier state, so those fields keep their
        // defaults.
        record.m_Kind = event.type == X11Event::kFocusIn ? InputKind::FocusIn : InputKind::FocusOut;
        return record;
    case X11Event::kKeyPress:
    case X11Event::kKeyRelease:
        return TranslateKey(event.xkey, context);
    default:
        return std::nullopt;
    }
}

// Without detectable repeat, each repeat of a held key is a release followed by a press of the
// same keycode and time. Dropping that release keeps the keycode in m_HeldKeys, so the press after
// it is marked as a repeat.
bool CX11InputTranslator::IsReleaseOfRepeat(XKeyEvent const& event) const
{
    // XPeekEvent blocks on an empty queue, so the queue is checked first; a release with nothing
    // behind it counts as a real one.
    if (m_DetectableRepeat || XEventsQueued(m_Display, QueuedAfterReading) == 0)
        return false;
    XEvent next;
    // Peeking leaves the press in the queue, to be dispatched in its turn.
    XPeekEvent(m_Display, &next);
    return next.type == X11Event::kKeyPress && next.xkey.keycode == event.keycode && next.xkey.time == event.time;
}

std::optional<InputRecord> CX11InputTranslator::TranslateKey(XKeyEvent const& event, XIC context)
{
    bool const press = event.type == X11Event::kKeyPress;
    if (!press && IsReleaseOfRepeat(event))
        return std::nullopt;
    // The text without Control's effect: Control+A types "a".
    XKeyEvent plain = event;
    plain.state &= ~static_cast<unsigned>(ControlMask);
    KeySym keysym = NoSymbol;
    std::string utf8;
    // An input context answers presses only; releases keep their keysym.
    if (context != nullptr && press)
    {
        char text[64] = {};
        Status status = 0;
        int const length = Xutf8LookupString(context, &plain, text, sizeof text - 1, &keysym, &status);
        // The status decides what is valid. When the text does not fit the buffer, the length is
        // the size needed rather than the bytes written, so it must not be used.
        if (status == XLookupChars || status == XLookupBoth)
            utf8.assign(text, static_cast<std::size_t>(length));
        // Composed text may come without a keysym; NoSymbol then matches neither a modifier nor a
        // special key, and the record carries the text.
        if (status != XLookupKeySym && status != XLookupBoth)
            keysym = NoSymbol;
    }
    else
    {
        char text[32] = {};
        int const length = XLookupString(&plain, text, sizeof text, &keysym, nullptr);
        // XLookupString's text is Latin-1.
        utf8 = Latin1ToUtf8(text, static_cast<std::size_t>(length));
    }

    InputRecord record;
    record.m_Time = ToSeconds(event.time);
    record.m_Position = {event.x, event.y};
    // Taken from the event itself, not from the copy without Control, so Control+A reports both
    // "a" and the Control modifier.
    record.m_Modifiers = ToModifierSet(event.state);
    if (std::optional<ModifierKey> const modifier = FindModifierKey(keysym))
    {
        record.m_Kind = press ? InputKind::ModifierPress : InputKind::ModifierRelease;
        record.m_Modifier = *modifier;
        // The record tells the modifiers as they are after the event: Shift pressed alone arrives
        // with an empty state and is reported with Shift set, and its release with Shift cleared.
        ModifierSet const bit = Platform::Cocoa::ToModifierSet(*modifier);
        // The state is the one before the event; Caps Lock's press turns the lock over.
        if (*modifier == ModifierKey::CapsLock)
            record.m_Modifiers = press ? (record.m_Modifiers ^ bit) : record.m_Modifiers;
        else
            record.m_Modifiers = press ? (record.m_Modifiers | bit) : (record.m_Modifiers & ~bit);
        return record;
    }
    record.m_Kind = press ? InputKind::KeyPress : InputKind::KeyRelease;
    // Looked up before the text is used, since keys such as Return and Tab also yield control
    // characters, which must not pass for typed text.
    if (std::optional<SpecialKey> const special = FindSpecialKey(keysym))
        record.m_Key = *special;
    else
        record.m_Text = utf8;
    // The insertion fails when the keycode is already held: the first press is no repeat, later
    // ones are until the release erases it. Keycodes are used because the keysym can change
    // between press and release, as when Shift is let go first.
    if (press)
        record.m_Repeat = !m_HeldKeys.insert(event.keycode).second;
    else
        m_HeldKeys.erase(event.keycode);
    return record;
}
}
