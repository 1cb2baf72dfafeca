#pragma once

#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypeEncoding.h"

namespace Platform::ObjC
{
// Adds a method to a class being built, its encoding derived from the implementation's
// signature. False when the run-time refuses it.
// Thread: the thread building the class.
template <typename Result, typename... Arguments>
bool AddTypedMethod(Class* runtimeClass, Selector selector, Result (*implementation)(Object*, Selector, Arguments...))
{
    return AddMethod(runtimeClass, selector, reinterpret_cast<Implementation>(implementation),
                     TMethodEncoding<Result, Arguments...>::kText);
}
}
