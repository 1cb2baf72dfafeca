/*
 * Derives, for a given view class, a run-time subclass that overrides isFlipped, looking for an
 * earlier one by name before building it.
 */
#include "Vela/GUI/MacOSX/OSXFlippedViews.h"

#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
Platform::ObjC::Bool IsFlipped(Platform::ObjC::Object*, Platform::ObjC::Selector)
{
    return Platform::ObjC::kYes;
}
}

Platform::ObjC::Class* GetFlippedViewClass(Platform::ObjC::Class* viewClass)
{
    char const* const superclassName = GetRuntimeClassName(viewClass);
    if (superclassName == nullptr)
        return nullptr;
    Vela::Core::CCharString name;
    name.Attach(GetUniqueClassName("OSXGUIUtils_Flipped"));
    // The superclass name keeps the subclasses of different view classes apart: NSView's ends in
    // OSXGUIUtils_Flipped_NSView, and the lookup below finds it by that name on later calls.
    name.Append("_", false);
    name.Append(superclassName, false);
    if (Platform::ObjC::Class* const found = FindRuntimeClass(name.GetString()))
        return found;
    Platform::ObjC::Class* const built = AllocateRuntimeClass(name.GetString(), superclassName);
    AddObjCMethod(built, OSXGUIUtils::GetSelector(Selectors::kIsFlipped), IsFlipped);
    return RegisterRuntimeClass(built) ? built : nullptr;
}
}
