#pragma once

#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"

// What the runtime tests share: whether programming errors stop this build.
namespace Platform::ObjC::Testing
{
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif
}
