/*
 * Gives a native object its run-time class, binds its helpers to a thread and run loop, and unties
 * it from its Cocoa object. The tie ends in one of three ways: Destroy releases the object and
 * finishes only what its dealloc has not done, DetachNativeObject answers a dealloc, and
 * ReleaseOnDestruction unlinks first so that no event fires.
 */
#include "Vela/GUI/MacOSX/TOSXObjectBase.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

namespace Vela::GUI
{
template <class Root>
void TOSXObjectBase<Root>::Destroy()
{
    Platform::ObjC::Object* const object = GetNativeObject();
    if (object == nullptr)
        return;
    ReleaseNativeObject(object);
    // Cocoa deallocated the object, and its dealloc detached it, unless somebody else keeps it
    // alive.
    if (GetNativeObject() == nullptr)
        return;
    this->m_DestroyEvent.Notify();
    Private::CDummyEvent const detached;
    OnDetached(detached);
    UnlinkNativeObject();
    RemoveObservers();
    Forget();
}

template <class Root>
Platform::ObjC::Class* TOSXObjectBase<Root>::GetRuntimeClass(TOSXObjectBase& object, Platform::ObjC::Class* superclass,
                                                             char const* baseName)
{
    OSXGUIUtils::LoadApplication();
    // Set even when the class exists already, because CallSuperImplementation reads the superclass
    // from each object.
    object.m_NativeSuperclass = superclass;
    return OSXGUIUtils::GetOrBuildRuntimeClass(
        superclass, baseName, [&](char const* name) { return object.BuildRuntimeClass(superclass, name); });
}

template <class Root>
Platform::ObjC::Class* TOSXObjectBase<Root>::BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name)
{
    return OSXGUIUtils::AllocateRuntimeClass(name, OSXGUIUtils::GetRuntimeClassName(superclass));
}

template <class Root>
void TOSXObjectBase<Root>::CallSuperImplementation(INativeEvent* event)
{
    if (event != nullptr && GetNativeObject() != nullptr && m_NativeSuperclass != nullptr)
        event->CallSuper(m_NativeSuperclass);
}

template <class Root>
void TOSXObjectBase<Root>::BindToCurrentThread()
{
    m_ThreadInvoker.SetThread(Platform::Cocoa::GetCurrentThread());
    m_TimerProvider.SetRunLoop(Platform::Cocoa::GetCurrentRunLoop());
}

template <class Root>
void TOSXObjectBase<Root>::DetachNativeObject(INativeEvent& event)
{
    Private::CEvent const detached(&event);
    this->m_DestroyEvent.Notify();
    OnDetached(detached);
    RemoveObservers();
    NotifyNativeEvent(detached);
    // Has to come before Forget, which clears m_NativeSuperclass: afterwards the call would do
    // nothing and the dealloc would never reach Cocoa.
    CallSuperImplementation(&event);
    Forget();
}

template <class Root>
void TOSXObjectBase<Root>::OnDetached(IEvent const&)
{
    m_ThreadInvoker.Stop();
}

template <class Root>
void TOSXObjectBase<Root>::ReleaseOnDestruction()
{
    Platform::ObjC::Object* const object = GetNativeObject();
    if (object == nullptr)
        return;
    UnlinkNativeObject();
    RemoveObservers();
    Forget();
    // The local pointer is still needed here, since Forget has already cleared the member behind
    // GetNativeObject.
    ReleaseNativeObject(object);
}

template <class Root>
void TOSXObjectBase<Root>::Forget()
{
    ForgetNativeObject();
    m_NativeSuperclass = nullptr;
}

// The method bodies are visible only here, so a further root needs its own instantiation.
template class TOSXObjectBase<CWidgetRoot>;
template class TOSXObjectBase<CWindowRoot>;
}
