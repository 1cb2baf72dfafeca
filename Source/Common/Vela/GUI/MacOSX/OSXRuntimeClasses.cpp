/*
 * Builds Objective-C classes at run time under names private to this image, and finds them again
 * on later requests. GetOrBuildRuntimeClass ties the steps together: it composes the name, looks
 * it up, and only on a miss calls the builder and registers the result. The prefix is the one
 * piece of state kept here for naming; the registered classes are held by the runtime and
 * CRuntimeClassRegistry.
 */
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

#include "Platform/ObjC/Messaging.h"
#include "Vela/GUI/CRuntimeClassRegistry.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/System/CModuleInfo.h"

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
// Room for "0x", sixteen hexadecimal digits and the underscore, with some to spare.
constexpr int kPrefixReserve = 50;
}

Vela::Core::CCharString MakeModulePrefix()
{
    Vela::Core::CCharString prefix;
    prefix.Reserve(kPrefixReserve, false);
    prefix.Format("%p_", Vela::System::CModuleInfo::FromAddress().GetBaseAddress());
    return prefix;
}

char* GetUniqueClassName(char const* name)
{
    // Initialised once, on the first call, even when several threads arrive together.
    static Vela::Core::CCharString const s_Prefix = MakeModulePrefix();
    if (name == nullptr)
        return nullptr;
    // Appending to a copy leaves the shared prefix intact: 0x104000000_ and View give
    // 0x104000000_View.
    Vela::Core::CCharString unique(s_Prefix);
    unique.Append(name, false);
    // Detach gives up the buffer, so the local string's destructor does not free what the caller
    // now owns.
    return unique.Detach();
}

Platform::ObjC::Class* FindRuntimeClass(char const* name)
{
    return Platform::ObjC::FindClass(name);
}

char const* GetRuntimeClassName(Platform::ObjC::Class* runtimeClass)
{
    return Platform::ObjC::GetClassName(runtimeClass);
}

Platform::ObjC::Class* AllocateRuntimeClass(char const* name, char const* superclassName)
{
    if (name == nullptr)
        return nullptr;
    Platform::ObjC::Class* const superclass =
        Platform::ObjC::FindClass(superclassName != nullptr ? superclassName : "NSObject");
    return Platform::ObjC::AllocateClass(superclass, name);
}

bool RegisterRuntimeClass(Platform::ObjC::Class* runtimeClass)
{
    // The null test comes first, so a failed build never reaches the registry.
    return runtimeClass != nullptr && CRuntimeClassRegistry::GetInstance().Register(runtimeClass);
}

Platform::ObjC::Class* GetOrBuildRuntimeClass(Platform::ObjC::Class* superclass, char const* baseName,
                                              std::function<Platform::ObjC::Class*(char const* name)> const& build)
{
    if (superclass == nullptr)
        return nullptr;
    Vela::Core::CCharString name;
    // Attach takes over the new[] buffer, which is then freed with this string. Base name View
    // under NSView ends as 0x104000000_View_NSView.
    name.Attach(GetUniqueClassName(baseName));
    name.Append("_", false);
    name.Append(GetRuntimeClassName(superclass), false);
    if (Platform::ObjC::Class* const found = FindRuntimeClass(name.GetString()))
        return found;
    Platform::ObjC::Class* const built = build(name.GetString());
    // The builder must leave the class unregistered, as registration happens here.
    return RegisterRuntimeClass(built) ? built : nullptr;
}

Platform::ObjC::Class* SetObjectClass(Platform::ObjC::Object* object, Platform::ObjC::Class* runtimeClass)
{
    return Platform::ObjC::SetObjectClass(object, runtimeClass);
}

Platform::ObjC::Object* CastToClass(Platform::ObjC::Object* object, Platform::ObjC::Class* runtimeClass)
{
    if (object == nullptr)
        return nullptr;
    static Platform::ObjC::Selector const s_IsKindOfClass = OSXGUIUtils::GetSelector(Selectors::kIsKindOfClass);
    bool const isKind = Platform::ObjC::Send<Platform::ObjC::Bool>(object, s_IsKindOfClass, runtimeClass) != 0;
    return isKind ? object : nullptr;
}
}
