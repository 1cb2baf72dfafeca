/*
 * Opens an NSAutoreleasePool on construction and releases it on destruction, which lets go of the
 * objects autoreleased in between. Pools nest, so they must end in the reverse order of their
 * making.
 */
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"

namespace Vela::GUI::OSXGUIUtils
{
CAutoreleasePool::CAutoreleasePool()
{
    LoadApplication();
    Platform::ObjC::Object* const pool = Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool"));
    m_Pool = Platform::ObjC::Send<Platform::ObjC::Object*>(pool, OSXGUIUtils::GetSelector(Selectors::kInit));
}

CAutoreleasePool::~CAutoreleasePool()
{
    Platform::ObjC::Send<void>(m_Pool, OSXGUIUtils::GetSelector(Selectors::kRelease));
}
}
