#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/System/CCriticalSection.h"

#include <map>
#include <string>

namespace Vela::GUI
{
// The run-time classes that this image has built, disposed of when the image unloads so
// that a host may unload the plug-in and load it again. The Cocoa side registers every
// class it builds here (OSXGUIUtils::RegisterRuntimeClass).
// Thread: any; the record is guarded by the registry's lock.
class CRuntimeClassRegistry
{
public:
    // Other instances serve tests: the image's registry is GetInstance's.
    CRuntimeClassRegistry();
    // Disposes of every recorded class: none of their instances may remain.
    ~CRuntimeClassRegistry();

    // This image's registry, built on first use after the image's runtime, so that at the
    // unload it disposes of its classes while the runtime still lives.
    // Thread: any.
    static CRuntimeClassRegistry& GetInstance();

    // Registers the allocated class with the runtime (outside the lock), then records it
    // under its name (under the lock) unless that name is recorded. False for no class and
    // for a class the runtime does not register (one registered before).
    // Thread: any. Takes the registry's lock.
    bool Register(Platform::ObjC::Class* runtimeClass);

    // Disposes of every recorded class, subclasses before their superclasses, and forgets
    // them. No instance of them may remain.
    // Thread: any. Takes the registry's lock.
    void DisposeAll();

    CRuntimeClassRegistry(CRuntimeClassRegistry const&) = delete;
    CRuntimeClassRegistry& operator=(CRuntimeClassRegistry const&) = delete;

private:
    Vela::System::CCriticalSection m_Lock{Platform::Locks::ELock::GUITables};
    std::map<std::string, Platform::ObjC::Class*> m_Classes;
};
}
