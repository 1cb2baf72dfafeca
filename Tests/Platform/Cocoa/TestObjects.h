#pragma once

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"

#include <atomic>
#include <cstdint>

// What the Foundation tests share: a fake clock for run loops, and a class whose instances
// count their "hit" messages and their deallocation.
namespace Platform::Cocoa::Testing
{
inline std::atomic<std::uint64_t> g_FakeNanoseconds{1000000000};

inline std::uint64_t ReadFakeClock()
{
    return g_FakeNanoseconds.load();
}

inline void StepFakeClock(int milliseconds)
{
    g_FakeNanoseconds += static_cast<std::uint64_t>(milliseconds) * 1000000U;
}

inline std::atomic<int> g_Hits{0};
inline std::atomic<int> g_Deallocs{0};

inline void Hit(Platform::ObjC::Object*, Platform::ObjC::Selector)
{
    ++g_Hits;
}

inline void CountDealloc(Platform::ObjC::Object* self, Platform::ObjC::Selector selector)
{
    ++g_Deallocs;
    Platform::ObjC::SendSuper<void>(self, Platform::ObjC::FindClass("NSObject"), selector);
}

inline void Release(Platform::ObjC::Object* object)
{
    Platform::ObjC::Send<void>(object, Platform::ObjC::RegisterSelector("release"));
}

// A new instance of the counting class, built on first use.
inline Platform::ObjC::Object* CreateCounter()
{
    static Platform::ObjC::Class* const s_Class = []
    {
        using namespace Platform::ObjC;
        EnsureRuntime();
        Class* const built = AllocateClass(FindClass("NSObject"), "Platform::Cocoa::Testing.Counter");
        AddTypedMethods(built, {{"hit", Hit}, {"dealloc", CountDealloc}});
        RegisterClass(built);
        return built;
    }();
    return Platform::ObjC::CreateInstance(s_Class);
}
}
