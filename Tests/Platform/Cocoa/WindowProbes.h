#pragma once

#include "KeyTestViews.h"

#include <string>
#include <vector>

// A run-time window subclass, as the framework makes one over NSWindow or NSPanel, whose
// overrides of the close, key and dealloc messages report to a probe and answer as it says.
namespace Platform::Cocoa::Testing
{
struct WindowProbe
{
    char m_Name = 'w';
    Platform::ObjC::Bool m_ShouldClose = Platform::ObjC::kYes;
    Platform::ObjC::Bool m_CanBecomeKey = Platform::ObjC::kYes;
    // keyDown: records the key and stops there instead of reaching NSWindow's.
    bool m_TakesKeys = false;
    int m_Deallocs = 0;
    // The messages received, as "w:become": shared by the probes of one test.
    std::vector<std::string>* m_Log = nullptr;
};

inline WindowProbe& GetWindowProbe(Object* window)
{
    void* probe = nullptr;
    Platform::ObjC::GetInstanceVariable(window, "m_WindowProbe", probe);
    return *static_cast<WindowProbe*>(probe);
}

inline void LogWindowMessage(Object* window, char const* message)
{
    WindowProbe const& probe = GetWindowProbe(window);
    if (probe.m_Log != nullptr)
        probe.m_Log->push_back(std::string(1, probe.m_Name) + ":" + message);
}

inline Platform::ObjC::Class* GetAppKitSuperclass(Object* window)
{
    return Platform::ObjC::GetSuperclass(Platform::ObjC::GetObjectClass(window));
}

inline Platform::ObjC::Bool ProbeShouldClose(Object* self, Selector, Object*)
{
    LogWindowMessage(self, "shouldClose");
    return GetWindowProbe(self).m_ShouldClose;
}

inline Platform::ObjC::Bool ProbeCanBecomeKey(Object* self, Selector)
{
    LogWindowMessage(self, "canBecomeKey");
    return GetWindowProbe(self).m_CanBecomeKey;
}

inline void ProbeBecomeKey(Object* self, Selector selector)
{
    LogWindowMessage(self, "becomeKey");
    Platform::ObjC::SendSuper<void>(self, GetAppKitSuperclass(self), selector);
}

inline void ProbeResignKey(Object* self, Selector selector)
{
    LogWindowMessage(self, "resignKey");
    Platform::ObjC::SendSuper<void>(self, GetAppKitSuperclass(self), selector);
}

inline void ProbeWindowKeyDown(Object* self, Selector selector, Object* event)
{
    LogWindowMessage(self, "keyDown");
    if (!GetWindowProbe(self).m_TakesKeys)
        Platform::ObjC::SendSuper<void>(self, GetAppKitSuperclass(self), selector, event);
}

inline void ProbeWindowDealloc(Object* self, Selector selector)
{
    ++GetWindowProbe(self).m_Deallocs;
    Platform::ObjC::SendSuper<void>(self, GetAppKitSuperclass(self), selector);
}

// The probe class over the AppKit class of that name ("NSWindow", "NSPanel").
inline Platform::ObjC::Class* GetProbeWindowClass(char const* appKitClass)
{
    std::string const name = std::string("Platform::Cocoa::Testing.ProbeWindow_") + appKitClass;
    if (Platform::ObjC::Class* const found = Platform::ObjC::FindClass(name.c_str()))
        return found;
    Platform::ObjC::Class* const built =
        Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass(appKitClass), name.c_str());
    Platform::ObjC::AddInstanceVariable(built, "m_WindowProbe", 8, 3);
    Platform::ObjC::AddTypedMethods(built, {{"windowShouldClose:", ProbeShouldClose},
                                            {"canBecomeKeyWindow", ProbeCanBecomeKey},
                                            {"becomeKeyWindow", ProbeBecomeKey},
                                            {"resignKeyWindow", ProbeResignKey},
                                            {"keyDown:", ProbeWindowKeyDown},
                                            {"dealloc", ProbeWindowDealloc}});
    Platform::ObjC::RegisterClass(built);
    return built;
}

// A probe window of the AppKit class, reporting to the probe (which outlives it).
inline Object* CreateProbeWindow(WindowProbe& probe, char const* appKitClass, Rect const& contentRect,
                                 std::int64_t styleMask)
{
    Object* const window = Platform::ObjC::CreateInstance(GetProbeWindowClass(appKitClass));
    Platform::ObjC::SetInstanceVariable(window, "m_WindowProbe", &probe);
    return Platform::ObjC::Send<Object*>(window, Sel("initWithContentRect:styleMask:backing:defer:"), contentRect,
                                         styleMask, Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
}
}
