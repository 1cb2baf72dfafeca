// A stand-in plug-in image that uses the calling thread's run loop and leaves work in it: a
// timer, a queued perform, a registered observer. The unload test unloads it while that thread
// lives on.
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/NotificationCenter.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"

namespace
{
using namespace Platform::ObjC;
using namespace Platform::Cocoa;

int s_Fired = 0;
int s_Notified = 0;

void CountFire(RunLoopTimer*, void* fired)
{
    ++*static_cast<int*>(fired);
}

void CountNotification(Object*, Selector, Object*)
{
    ++s_Notified;
}

void Ignore(Object*, Selector) {}

Class* GetProbeClass()
{
    static Class* const s_Class = []
    {
        EnsureRuntime();
        Class* const built = AllocateClass(FindClass("NSObject"), "Probe");
        AddTypedMethods(built, {{"notified:", CountNotification}, {"ignore", Ignore}});
        RegisterClass(built);
        return built;
    }();
    return s_Class;
}
}

// True when one pass on the calling thread fired the image's timer and delivered its
// notification; the timer, a perform queued after the pass and the observer stay.
extern "C" __attribute__((visibility("default"))) bool CocoaImageUseRunLoop()
{
    RunLoop* const loop = GetCurrentRunLoop();
    if (loop == nullptr || GetCurrentNSRunLoop() == nullptr)
        return false;
    RunLoopTimer* const timer = CreateTimer(GetAbsoluteTime(), 3600.0, CountFire, &s_Fired);
    bool const added = AddTimer(loop, timer, kCFRunLoopCommonModes);
    ReleaseTimer(timer);

    Object* const probe = CreateInstance(GetProbeClass());
    Send<void>(GetDefaultCenter(), RegisterSelector("addObserver:selector:name:object:"), probe,
               RegisterSelector("notified:"), NSWindowDidMoveNotification(), static_cast<Object*>(nullptr));
    Send<void>(GetDefaultCenter(), RegisterSelector("postNotificationName:object:"), NSWindowDidMoveNotification(),
               static_cast<Object*>(nullptr));
    RunOnce(kCFRunLoopDefaultMode);
    bool const queued = PerformSelectorOnThread(probe, RegisterSelector("ignore"), GetCurrentThread(), nullptr, false);
    Send<void>(probe, RegisterSelector("release"));
    return added && queued && s_Fired == 1 && s_Notified == 1;
}
