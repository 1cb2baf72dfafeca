// A stand-in plug-in image over the framework's run-time classes. The per-image tests build
// it twice from this one source and load the copies side by side, as a host loads both
// plug-ins; the texts it answers are copied into the caller's buffers, which outlive it.
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/ThreadValues.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/CLockedList.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

#include <cstdio>

namespace
{
using namespace Platform::ObjC;
namespace OSXGUIUtils = Vela::GUI::OSXGUIUtils;

void CopyOut(char const* text, char* out, int size)
{
    std::snprintf(out, static_cast<std::size_t>(size), "%s", text != nullptr ? text : "");
}

// The class of the base name with this image's prefix, found or built as the builders do.
Class* GetClass(char const* baseName, char const* superclassName)
{
    Vela::Core::CCharString name;
    name.Attach(OSXGUIUtils::GetUniqueClassName(baseName));
    if (Class* const found = OSXGUIUtils::FindRuntimeClass(name))
        return found;
    Class* const made = OSXGUIUtils::AllocateRuntimeClass(name, superclassName);
    AddInstanceVariable(made, "m_GUIWidgetBaseMember", sizeof(void*), 3);
    return OSXGUIUtils::RegisterRuntimeClass(made) ? made : nullptr;
}

// Takes over an object it did not make, as a widget adapter takes over a host's view: the
// object is swapped into a prefixed adapter subclass until Detach gives it its class back.
class CForeignObjectAdapter : public Vela::GUI::IObjectAdapter
{
public:
    CForeignObjectAdapter(Object* foreign, char* restoredClass, int size)
        : m_Foreign(foreign)
        , m_PreviousClass(GetObjectClass(foreign))
        , m_RestoredClass(restoredClass)
        , m_Size(size)
    {
        Vela::Core::CCharString name;
        name.Attach(OSXGUIUtils::GetUniqueClassName("GUIWidgetAdapter"));
        name.Append("_", false);
        name.Append(OSXGUIUtils::GetRuntimeClassName(m_PreviousClass), false);
        Class* adapterClass = OSXGUIUtils::FindRuntimeClass(name);
        if (adapterClass == nullptr)
        {
            adapterClass = OSXGUIUtils::AllocateRuntimeClass(name, OSXGUIUtils::GetRuntimeClassName(m_PreviousClass));
            OSXGUIUtils::RegisterRuntimeClass(adapterClass);
        }
        OSXGUIUtils::SetObjectClass(m_Foreign, adapterClass);
        Vela::GUI::CLockedList::GetLiveWidgetAdapters().AddLiveObject(this);
    }

    ~CForeignObjectAdapter() override
    {
        Vela::GUI::CLockedList::GetLiveWidgetAdapters().RemoveLiveObject(this);
        Send<void>(m_Foreign, RegisterSelector("release"));
    }

    void Detach() override
    {
        OSXGUIUtils::SetObjectClass(m_Foreign, m_PreviousClass);
        CopyOut(OSXGUIUtils::GetRuntimeClassName(GetObjectClass(m_Foreign)), m_RestoredClass, m_Size);
    }

private:
    Object* m_Foreign;
    Class* m_PreviousClass;
    char* m_RestoredClass;
    int m_Size;
};

// counters[0] counts destroyed values, counters[1] ended threads.
void CountDestroyed(void* counters)
{
    ++static_cast<int*>(counters)[0];
}

void CountEnded(void* counters)
{
    ++static_cast<int*>(counters)[1];
}

ThreadValueKind const kCountersKind{CountEnded, CountDestroyed};
}

extern "C" __attribute__((visibility("default"))) void ObjCImagePrefix(char* prefix, int size)
{
    CopyOut(OSXGUIUtils::MakeModulePrefix().GetString(), prefix, size);
}

// Finds or builds the class of the base name; its full name goes to name.
extern "C" __attribute__((visibility("default"))) bool ObjCImageBuildClass(char const* baseName, char* name, int size)
{
    Class* const built = GetClass(baseName, nullptr);
    CopyOut(OSXGUIUtils::GetRuntimeClassName(built), name, size);
    return built != nullptr;
}

extern "C" __attribute__((visibility("default"))) bool ObjCImageHasClass(char const* name)
{
    return OSXGUIUtils::FindRuntimeClass(name) != nullptr;
}

// Takes over an object of a host-like class; the adapter lives until the image unloads.
extern "C" __attribute__((visibility("default"))) bool ObjCImageAdoptForeignObject(char* adoptedClass,
                                                                                   char* restoredClass, int size)
{
    Object* const foreign = CreateInstance(GetClass("HostView", nullptr));
    new CForeignObjectAdapter(foreign, restoredClass, size);
    CopyOut(OSXGUIUtils::GetRuntimeClassName(GetObjectClass(foreign)), adoptedClass, size);
    return foreign != nullptr;
}

// Uses the calling thread's autorelease pools and gives it a value of the image's own kind.
extern "C" __attribute__((visibility("default"))) bool ObjCImageUseRuntimeOnThisThread(int* counters)
{
    Object* const pool = Send<Object*>(CreateInstance(FindClass("NSAutoreleasePool")), RegisterSelector("init"));
    Send<Object*>(CreateInstance(FindClass("NSObject")), RegisterSelector("autorelease"));
    Send<void>(pool, RegisterSelector("release"));
    SetThreadValue(kCountersKind, counters);
    return GetThreadValue(kCountersKind) == counters;
}
