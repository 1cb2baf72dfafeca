/*
 * Turns input data into NSEvent objects and answers their accessors. CreateEvent copies an
 * EventFields into the object's state and retains the objects it refers to; the getters read that
 * state, and DeallocEvent gives the references back. The remaining functions translate the window
 * system's modifier keys and pointer position into AppKit's flags and bottom-up screen
 * coordinates. BuildEventClasses registers the class that CreateEvent instantiates.
 */
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Foundation.h"

namespace Platform::Cocoa
{
namespace
{
// An NSEvent's fields and its characters as one NSString (retained, nil for none).
class CEventState : public Platform::ObjC::IObjectState
{
public:
    EventFields m_Fields;
    Object* m_Characters = nullptr;
};

std::unique_ptr<Platform::ObjC::IObjectState> MakeEventState()
{
    return std::make_unique<CEventState>();
}

CEventState& GetState(Object* self)
{
    // The cast is unchecked and holds only for objects whose state came from MakeEventState.
    return *static_cast<CEventState*>(Platform::ObjC::GetObjectState(self));
}

EventFields const& GetFields(Object* self)
{
    return GetState(self).m_Fields;
}

void DeallocEvent(Object* self, Selector selector)
{
    CEventState& state = GetState(self);
    // Matches the retains in CreateEvent and the string it made. The superclass dealloc comes
    // last, since the state must still be readable here.
    for (Object* const object : {state.m_Characters, state.m_Fields.m_Window, state.m_Fields.m_TrackingArea})
        Send<void>(object, GetSelectors().m_Release);
    Platform::ObjC::SendSuper<void>(self, Platform::ObjC::FindClass("NSObject"), selector);
}

std::int64_t GetType(Object* self, Selector)
{
    return GetFields(self).m_Type;
}

std::uint64_t GetModifierFlags(Object* self, Selector)
{
    return GetFields(self).m_ModifierFlags;
}

std::int64_t GetClickCount(Object* self, Selector)
{
    return GetFields(self).m_ClickCount;
}

std::int64_t GetButtonNumber(Object* self, Selector)
{
    return GetFields(self).m_ButtonNumber;
}

double GetDeltaX(Object* self, Selector)
{
    return GetFields(self).m_DeltaX;
}

double GetDeltaY(Object* self, Selector)
{
    return GetFields(self).m_DeltaY;
}

Point GetLocationInWindow(Object* self, Selector)
{
    return GetFields(self).m_LocationInWindow;
}

Object* GetWindow(Object* self, Selector)
{
    return GetFields(self).m_Window;
}

double GetTimestamp(Object* self, Selector)
{
    return GetFields(self).m_Timestamp;
}

Object* GetCharacters(Object* self, Selector)
{
    return GetState(self).m_Characters;
}

Bool IsARepeat(Object* self, Selector)
{
    return GetFields(self).m_Repeat ? kYes : kNo;
}

Object* GetTrackingArea(Object* self, Selector)
{
    return GetFields(self).m_TrackingArea;
}
}

void BuildEventClasses(AppKitClasses& classes)
{
    Class* const event = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSEvent");
    classes.m_Event = event;
    Platform::ObjC::SetInstanceStateMaker(event, MakeEventState);
    // Both character selectors share one getter, so charactersIgnoringModifiers answers the same
    // string as characters, modifiers included.
    Platform::ObjC::AddTypedMethods(event, {{"dealloc", DeallocEvent},
                                            {"type", GetType},
                                            {"modifierFlags", GetModifierFlags},
                                            {"clickCount", GetClickCount},
                                            {"buttonNumber", GetButtonNumber},
                                            {"deltaX", GetDeltaX},
                                            {"deltaY", GetDeltaY},
                                            {"locationInWindow", GetLocationInWindow},
                                            {"window", GetWindow},
                                            {"timestamp", GetTimestamp},
                                            {"characters", GetCharacters},
                                            {"charactersIgnoringModifiers", GetCharacters},
                                            {"isARepeat", IsARepeat},
                                            {"trackingArea", GetTrackingArea}});
    Platform::ObjC::RegisterClass(event);
}

// The caller owns the returned event and must release it; nullptr means that no instance could be
// made.
Object* CreateEvent(EventFields const& fields)
{
    Object* const event = Platform::ObjC::CreateInstance(GetAppKitClasses().m_Event);
    if (event == nullptr)
        return nullptr;
    CEventState& state = GetState(event);
    state.m_Fields = fields;
    // Copying the fields copies bare pointers, so the event takes its own references to keep the
    // window and tracking area alive until its dealloc.
    Send<Object*>(fields.m_Window, GetSelectors().m_Retain);
    Send<Object*>(fields.m_TrackingArea, GetSelectors().m_Retain);
    // Other event types keep m_Characters nil, whatever text the fields carry.
    bool const keyEvent = fields.m_Type == NSEventTypeKeyDown || fields.m_Type == NSEventTypeKeyUp;
    if (keyEvent)
    {
        // Text that is no valid UTF-8 types nothing.
        state.m_Characters = CreateString(fields.m_Characters.c_str());
        if (state.m_Characters == nullptr)
            state.m_Characters = CreateString("");
    }
    return event;
}

std::uint64_t ToModifierFlags(ModifierSet modifiers)
{
    struct Mapping
    {
        ModifierKey m_Key;
        std::uint64_t m_Flag;
    };
    static constexpr Mapping kMappings[] = {
        {ModifierKey::Shift, NSEventModifierFlagShift},       {ModifierKey::Control, NSEventModifierFlagControl},
        {ModifierKey::Alt, NSEventModifierFlagOption},        {ModifierKey::Super, NSEventModifierFlagCommand},
        {ModifierKey::CapsLock, NSEventModifierFlagCapsLock},
    };
    // Flags add up, so Shift with Alt gives the Shift and Option flags together. A modifier
    // missing from the table adds nothing.
    std::uint64_t flags = 0;
    for (Mapping const& mapping : kMappings)
    {
        if ((modifiers & ToModifierSet(mapping.m_Key)) != 0)
            flags |= mapping.m_Flag;
    }
    return flags;
}

std::uint64_t GetShortcutModifierFlags()
{
    // Shortcuts go by Control here, not by Command, which the Super key sets.
    return NSEventModifierFlagControl;
}

bool HasShortcutModifierOnly(Object* event)
{
    // Caps Lock is left out of the mask, so Control with Caps Lock still counts as a shortcut,
    // while Control with Shift does not.
    std::uint64_t const modifiers = Send<std::uint64_t>(event, RegisterSelector("modifierFlags")) &
                                    (NSEventModifierFlagShift | NSEventModifierFlagControl | NSEventModifierFlagOption |
                                     NSEventModifierFlagCommand);
    return modifiers == GetShortcutModifierFlags();
}

Point GetMouseLocation()
{
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (windowSystem == nullptr)
        return {};
    PixelPoint const pointer = windowSystem->GetPointerPosition();
    // The window system counts rows down from the top, AppKit up from the bottom. Rows run from 0
    // to height - 1, hence the - 1: on a screen 1080 high, row 0 becomes 1079 and row 1079 becomes
    // 0.
    return {double(pointer.m_X), double(windowSystem->GetScreenHeight() - 1 - pointer.m_Y)};
}
}
