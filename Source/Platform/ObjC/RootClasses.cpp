// NSObject, the root of every class, and NSAutoreleasePool: runtime classes whose methods
// are the C++ functions below.
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/RuntimeState.h"

#include <algorithm>

namespace Platform::ObjC
{
namespace
{
// The objects a pool releases when it goes, in the order they were autoreleased.
class CPoolState : public IObjectState
{
public:
    // Each entry stands for one reference that the pool owes a release. An object autoreleased
    // twice is listed twice and released twice.
    std::vector<Object*> m_Objects;
};

// CreateInstance runs this through the class's state maker, so a pool has its empty list before
// init makes it visible to Autorelease.
std::unique_ptr<IObjectState> MakePoolState()
{
    return std::make_unique<CPoolState>();
}

// Result and Arguments are deduced from the function itself, and the encoding is built from the
// same types, so the two cannot disagree. For IsKindOfClass, Result is Bool and Arguments is just
// Class*, since the receiver and selector are part of the pattern.
template <typename Result, typename... Arguments>
void AddRootMethod(CRuntime& runtime, Class* runtimeClass, Selector selector,
                   Result (*implementation)(Object*, Selector, Arguments...))
{
    runtime.AddMethod(runtimeClass, selector, reinterpret_cast<Implementation>(implementation),
                      TMethodEncoding<Result, Arguments...>::kText);
}

Object* Init(Object* self, Selector)
{
    return self;
}

Object* Retain(Object* self, Selector)
{
    // Relaxed order is enough here: the caller already holds a reference, so the object cannot go
    // away meanwhile, and nothing else is published by the count.
    self->m_References.fetch_add(1, std::memory_order_relaxed);
    return self;
}

// fetch_sub answers the count before the subtraction: from 2 it answers 2 and the object lives on,
// from 1 it answers 1 and dealloc is sent. The acquire-release order lets the thread that drops
// the last reference see what the others wrote before dropping theirs.
void Release(Object* self, Selector)
{
    // The last reference sends dealloc through the runtime, so that a run-time class's
    // dealloc runs and chains up to the root's, which frees the object.
    if (self->m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        Send<void>(self, GetRuntime().GetRootSelectors().m_Dealloc);
}

// Leaves the count as it is: the caller's reference passes to the innermost pool, which sends the
// release when it is deallocated.
Object* Autorelease(Object* self, Selector)
{
    ThreadRecord& thread = GetRuntime().GetThreads().GetCurrentRecord();
    if (thread.m_Pools.empty())
    {
        // Does not return in builds that stop on programming errors; the lines after it serve the
        // other builds.
        ReportProgrammingError("autorelease of a %s with no autorelease pool on this thread",
                               GetClassName(GetObjectClass(self)));
        static std::atomic<bool> s_Logged{false};
        LogProgrammingErrorOnce(s_Logged, "autorelease with no autorelease pool: the object is leaked");
        return self;
    }
    // The cast relies on every open pool having the state that MakePoolState makes. A subclass of
    // the pool class that set a different state maker would break it.
    static_cast<CPoolState*>(GetObjectState(thread.m_Pools.back()))->m_Objects.push_back(self);
    return self;
}

// Ends the dealloc chain. The object's memory is gone on return, so an overriding dealloc must
// chain up as its last use of the object.
void Dealloc(Object* self, Selector)
{
    DestroyInstance(self);
}

Class* GetClass(Object* self, Selector)
{
    return GetObjectClass(self);
}

// Walks from the object's own class up to the root, so a class counts as a kind of itself. A null
// runtimeClass gives kNo, because the loop ends before null is compared.
Bool IsKindOfClass(Object* self, Selector, Class* runtimeClass)
{
    for (Class* current = GetObjectClass(self); current != nullptr; current = GetSuperclass(current))
    {
        if (current == runtimeClass)
            return kYes;
    }
    return kNo;
}

Bool RespondsToSelector(Object* self, Selector, Selector selector)
{
    return ClassRespondsToSelector(GetObjectClass(self), selector) ? kYes : kNo;
}

// The send is typed as taking no further arguments and returning an object, so the selector must
// name a method of that shape.
Object* PerformSelector(Object* self, Selector, Selector selector)
{
    return Send<Object*>(self, selector);
}

// The pool becomes the calling thread's innermost one.
Object* InitPool(Object* self, Selector)
{
    // The list takes no reference to the pool; DeallocPool removes the entry before the memory is
    // freed.
    GetRuntime().GetThreads().GetCurrentRecord().m_Pools.push_back(self);
    return self;
}

// Only gives back one reference. A pool that someone has retained keeps its objects until its last
// release.
void DrainPool(Object* self, Selector)
{
    Send<void>(self, GetRuntime().GetRootSelectors().m_Release);
}

// Releases the pool's own objects (and those autoreleased into it meanwhile), leaves the
// thread's pools, then frees itself through NSObject's dealloc.
void DeallocPool(Object* self, Selector selector)
{
    CRuntime& runtime = GetRuntime();
    auto* const state = static_cast<CPoolState*>(GetObjectState(self));
    // A released object's dealloc may autorelease others into this pool, which is still listed.
    // Swapping the list out keeps such a push_back from invalidating the iteration, and the outer
    // loop picks up the newcomers: with three objects, one of which autoreleases another, the
    // passes release 3, then 1, then stop.
    while (!state->m_Objects.empty())
    {
        std::vector<Object*> objects;
        objects.swap(state->m_Objects);
        for (Object* object : objects)
            Send<void>(object, runtime.GetRootSelectors().m_Release);
    }
    // The record is that of the calling thread, so a pool has to be deallocated on the thread that
    // sent it init.
    auto& pools = runtime.GetThreads().GetCurrentRecord().m_Pools;
    pools.erase(std::remove(pools.begin(), pools.end(), self), pools.end());
    // Has to come last: the root's dealloc deletes the object together with the state used above.
    SendSuper<void>(self, runtime.GetRootClass(), selector);
}
}

// Works through the runtime passed in and must not call GetRuntime, whose static object is still
// being constructed at this point.
void BuildRootClasses(CRuntime& runtime, Class* root, RootSelectors& selectors)
{
    selectors.m_Init = runtime.RegisterSelector("init");
    selectors.m_Retain = runtime.RegisterSelector("retain");
    selectors.m_Release = runtime.RegisterSelector("release");
    selectors.m_Autorelease = runtime.RegisterSelector("autorelease");
    selectors.m_Dealloc = runtime.RegisterSelector("dealloc");
    selectors.m_Class = runtime.RegisterSelector("class");
    selectors.m_IsKindOfClass = runtime.RegisterSelector("isKindOfClass:");
    selectors.m_RespondsToSelector = runtime.RegisterSelector("respondsToSelector:");
    selectors.m_PerformSelector = runtime.RegisterSelector("performSelector:");
    selectors.m_Drain = runtime.RegisterSelector("drain");

    AddRootMethod(runtime, root, selectors.m_Init, Init);
    AddRootMethod(runtime, root, selectors.m_Retain, Retain);
    AddRootMethod(runtime, root, selectors.m_Release, Release);
    AddRootMethod(runtime, root, selectors.m_Autorelease, Autorelease);
    AddRootMethod(runtime, root, selectors.m_Dealloc, Dealloc);
    AddRootMethod(runtime, root, selectors.m_Class, GetClass);
    AddRootMethod(runtime, root, selectors.m_IsKindOfClass, IsKindOfClass);
    AddRootMethod(runtime, root, selectors.m_RespondsToSelector, RespondsToSelector);
    AddRootMethod(runtime, root, selectors.m_PerformSelector, PerformSelector);
    // Must precede the allocation below: AllocateClass refuses an unregistered superclass, and the
    // pool's method table starts as a copy of this finished one.
    runtime.RegisterClass(root);

    Class* const pool = runtime.AllocateClass(root, "NSAutoreleasePool");
    runtime.SetInstanceStateMaker(pool, MakePoolState);
    // These three replace the root's versions in the pool's table; retain, release and the others
    // are inherited.
    AddRootMethod(runtime, pool, selectors.m_Init, InitPool);
    AddRootMethod(runtime, pool, selectors.m_Drain, DrainPool);
    AddRootMethod(runtime, pool, selectors.m_Dealloc, DeallocPool);
    runtime.RegisterClass(pool);
}
}
