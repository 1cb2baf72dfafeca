#pragma once

#include "Platform/ObjC/Types.h"

namespace Vela::GUI::OSXGUIUtils
{
// An NSAutoreleasePool for the scope of a helper that makes or lets go of Cocoa objects, so
// that the helpers also run on threads and in hosts that keep no pool of their own. Making
// one loads the application first (LoadApplication), for hosts that never started Cocoa.
// Thread: any; the pool is released on the thread that made it.
class CAutoreleasePool
{
public:
    CAutoreleasePool();
    ~CAutoreleasePool();

    CAutoreleasePool(CAutoreleasePool const&) = delete;
    CAutoreleasePool& operator=(CAutoreleasePool const&) = delete;

private:
    Platform::ObjC::Object* m_Pool = nullptr;
};
}
