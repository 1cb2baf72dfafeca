#pragma once

#include "AppKitTestViews.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"

#include <string>
#include <vector>

// What the input tests share: a run-time NSView subclass and a tracker object that record
// every event message they receive, and builders of the window system's input records.
namespace Platform::Cocoa::Testing
{
// One message received, with what its event said.
struct ReceivedEvent
{
    std::string m_Handler;
    Object* m_Receiver = nullptr;
    std::int64_t m_Type = 0;
    std::int64_t m_ClickCount = 0;
    std::uint64_t m_ModifierFlags = 0;
    double m_DeltaX = 0.0;
    double m_DeltaY = 0.0;
    Point m_Location;
    Object* m_Window = nullptr;
    std::string m_Characters;
    std::int64_t m_Length = 0;
    std::uint16_t m_FirstCharacter = 0;
};

// What an input view answers, and the messages it and the trackers reporting to it received
// (responder changes as handlers named "becomeFirstResponder").
struct InputProbe
{
    bool m_AcceptsFirstResponder = false;
    bool m_AcceptsFirstMouse = false;
    std::vector<ReceivedEvent> m_Events;

    std::vector<std::string> GetHandlers() const
    {
        std::vector<std::string> handlers;
        for (ReceivedEvent const& event : m_Events)
            handlers.push_back(event.m_Handler);
        return handlers;
    }
};

inline InputProbe* GetInputProbe(Object* object)
{
    void* probe = nullptr;
    Platform::ObjC::GetInstanceVariable(object, "m_Input", probe);
    return static_cast<InputProbe*>(probe);
}

inline void ReceiveEvent(Object* self, Selector selector, Object* event)
{
    ReceivedEvent received;
    received.m_Handler = Platform::ObjC::GetSelectorName(selector);
    received.m_Receiver = self;
    received.m_Type = Platform::ObjC::Send<std::int64_t>(event, Sel("type"));
    received.m_ClickCount = Platform::ObjC::Send<std::int64_t>(event, Sel("clickCount"));
    received.m_ModifierFlags = Platform::ObjC::Send<std::uint64_t>(event, Sel("modifierFlags"));
    received.m_DeltaX = Platform::ObjC::Send<double>(event, Sel("deltaX"));
    received.m_DeltaY = Platform::ObjC::Send<double>(event, Sel("deltaY"));
    received.m_Location = Platform::ObjC::Send<Point>(event, Sel("locationInWindow"));
    received.m_Window = Platform::ObjC::Send<Object*>(event, Sel("window"));
    if (Object* const characters = Platform::ObjC::Send<Object*>(event, Sel("characters")))
    {
        received.m_Characters = Platform::ObjC::Send<char const*>(characters, Sel("UTF8String"));
        received.m_Length = Platform::ObjC::Send<std::int64_t>(characters, Sel("length"));
        received.m_FirstCharacter =
            Platform::ObjC::Send<std::uint16_t>(characters, Sel("characterAtIndex:"), std::int64_t{0});
    }
    GetInputProbe(self)->m_Events.push_back(received);
}

inline Platform::ObjC::Bool AcceptsFirstResponder(Object* self, Selector)
{
    return GetInputProbe(self)->m_AcceptsFirstResponder ? Platform::ObjC::kYes : Platform::ObjC::kNo;
}

inline Platform::ObjC::Bool AcceptsFirstMouse(Object* self, Selector, Object*)
{
    return GetInputProbe(self)->m_AcceptsFirstMouse ? Platform::ObjC::kYes : Platform::ObjC::kNo;
}

inline Platform::ObjC::Bool BecomeFirstResponder(Object* self, Selector selector)
{
    ReceivedEvent received;
    received.m_Handler = Platform::ObjC::GetSelectorName(selector);
    received.m_Receiver = self;
    GetInputProbe(self)->m_Events.push_back(received);
    return Platform::ObjC::kYes;
}

inline char const* const kViewHandlers[] = {
    "mouseDown:",         "mouseUp:",           "mouseDragged:",   "rightMouseDown:",
    "rightMouseUp:",      "rightMouseDragged:", "otherMouseDown:", "otherMouseUp:",
    "otherMouseDragged:", "mouseMoved:",        "mouseEntered:",   "mouseExited:",
    "scrollWheel:",       "keyDown:",           "keyUp:",          "flagsChanged:",
};

// A view recording into its probe (which outlives it).
inline Object* CreateInputView(InputProbe& probe, Rect const& frame)
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"),
                                                                           "Platform::Cocoa::Testing.InputView");
        Platform::ObjC::AddInstanceVariable(built, "m_Input", 8, 3);
        for (char const* const handler : kViewHandlers)
            Platform::ObjC::AddTypedMethods(built, {{handler, ReceiveEvent}});
        Platform::ObjC::AddTypedMethods(built, {{"acceptsFirstResponder", AcceptsFirstResponder},
                                                {"acceptsFirstMouse:", AcceptsFirstMouse},
                                                {"becomeFirstResponder", BecomeFirstResponder}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    Object* const view = Platform::ObjC::CreateInstance(s_Class);
    Platform::ObjC::SetInstanceVariable(view, "m_Input", &probe);
    return Platform::ObjC::Send<Object*>(view, Sel("initWithFrame:"), frame);
}

// A tracking-area owner that is no view, as the framework's tracker objects are; it records
// into the probe (which outlives it). The caller releases it.
inline Object* CreateTracker(InputProbe& probe)
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::Cocoa::EnsureAppKit();
        Platform::ObjC::Class* const built =
            Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "Platform::Cocoa::Testing.Tracker");
        Platform::ObjC::AddInstanceVariable(built, "m_Input", 8, 3);
        for (char const* const handler : {"mouseEntered:", "mouseExited:", "mouseMoved:"})
            Platform::ObjC::AddTypedMethods(built, {{handler, ReceiveEvent}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    Object* const tracker = Platform::ObjC::CreateInstance(s_Class);
    Platform::ObjC::SetInstanceVariable(tracker, "m_Input", &probe);
    return tracker;
}

// Input records at a time in seconds and a pixel of the root.
inline Platform::Cocoa::InputRecord MakeRecord(Platform::Cocoa::InputKind kind, double time, int x = 0, int y = 0)
{
    Platform::Cocoa::InputRecord record;
    record.m_Kind = kind;
    record.m_Time = time;
    record.m_Position = {x, y};
    return record;
}

inline Platform::Cocoa::InputRecord MakeButtonRecord(Platform::Cocoa::InputKind kind, double time, int x, int y,
                                                     int button)
{
    Platform::Cocoa::InputRecord record = MakeRecord(kind, time, x, y);
    record.m_Button = button;
    return record;
}

// A press then a release of the button at the pixel.
inline void Click(Platform::Cocoa::CMemorySurface& surface, double time, int x, int y,
                  int button = Platform::Cocoa::kLeftButton)
{
    surface.Deliver(MakeButtonRecord(Platform::Cocoa::InputKind::PointerPress, time, x, y, button));
    surface.Deliver(MakeButtonRecord(Platform::Cocoa::InputKind::PointerRelease, time + 0.01, x, y, button));
}

// A clock for input records that never goes back between tests, so that no press of one test
// counts as a repeat of another's.
inline double TakeInputTime()
{
    static double s_Time = 1000.0;
    s_Time += 100.0;
    return s_Time;
}
}
