#pragma once

#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypeEncoding.h"

// What the runtime tests share: building methods from typed functions, and whether
// programming errors stop this build.
namespace Platform::ObjC::Testing
{
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// Adds the function as the method of the selector, its encoding made from its signature.
template <typename Result, typename... Arguments>
bool AddTypedMethod(Platform::ObjC::Class* runtimeClass, char const* selector,
                    Result (*implementation)(Platform::ObjC::Object*, Platform::ObjC::Selector, Arguments...))
{
    return Platform::ObjC::AddMethod(runtimeClass, Platform::ObjC::RegisterSelector(selector),
                                     reinterpret_cast<Platform::ObjC::Implementation>(implementation),
                                     Platform::ObjC::TMethodEncoding<Result, Arguments...>::kText);
}
}
