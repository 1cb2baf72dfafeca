#pragma once

#include "Platform/ObjC/TypeEncoding.h"

// Message sends. The method is looked up from the receiver's class (or, for a super send,
// from the given class) upwards and called with the C++ signature of the send, which must
// match the method's encoding. A send to no object answers zero. A send that no class of
// the chain answers, or whose signature differs from the method's encoding, stops debug
// builds with the class and selector named, and answers zero in release builds.
// Arguments are taken by their own types: write Object*, Bool or std::int64_t explicitly
// (a nullptr or an int literal has no encoding and does not compile).
// The messages of the root class, NSObject: "init", "retain", "release" (the last one sends
// "dealloc"), "autorelease" (into the calling thread's innermost NSAutoreleasePool),
// "dealloc", "class", "isKindOfClass:", "respondsToSelector:", "performSelector:". A pool
// (CreateInstance, then "init") is released or drained on the thread that made it.
namespace Platform::ObjC
{
namespace Detail
{
// The implementation of the selector on the class or above it, when its encoding is the
// send's; null (after stopping a debug build) otherwise.
Implementation FindImplementation(Object* receiver, Class* start, Selector selector, char const* encoding);
}

// Thread: any; takes no lock (the method's own locks aside).
template <typename Result, typename... Arguments>
Result Send(Object* receiver, Selector selector, Arguments... arguments)
{
    using Method = Result (*)(Object*, Selector, Arguments...);
    Implementation const code =
        Detail::FindImplementation(receiver, nullptr, selector, TMethodEncoding<Result, Arguments...>::kText);
    if (code == nullptr)
        return Result();
    return reinterpret_cast<Method>(code)(receiver, selector, arguments...);
}

// Sends the message to the receiver as an instance of the given class: the lookup starts
// there, not at the receiver's own class (a dealloc that ends by its superclass's dealloc).
// Thread: any; takes no lock (the method's own locks aside).
template <typename Result, typename... Arguments>
Result SendSuper(Object* receiver, Class* superclass, Selector selector, Arguments... arguments)
{
    using Method = Result (*)(Object*, Selector, Arguments...);
    if (superclass == nullptr)
        return Result();
    Implementation const code =
        Detail::FindImplementation(receiver, superclass, selector, TMethodEncoding<Result, Arguments...>::kText);
    if (code == nullptr)
        return Result();
    return reinterpret_cast<Method>(code)(receiver, selector, arguments...);
}
}
