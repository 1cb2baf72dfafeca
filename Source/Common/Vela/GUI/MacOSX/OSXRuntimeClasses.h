#pragma once

#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"
#include "Vela/Core/CCharString.h"

#include <functional>

// The run-time class helpers of OSXGUIUtils. The Cocoa side builds every class it needs at
// run time, the first time it needs it, under a name that begins with this image's prefix,
// so that two images of the framework in one host never meet over a class name:
//   name = GetUniqueClassName(base name) [+ "_" + the Cocoa superclass's name for views];
//   FindRuntimeClass(name); when absent: AllocateRuntimeClass, AddObjCMethod per selector,
//   Platform::ObjC::AddInstanceVariable per back pointer, then RegisterRuntimeClass.
// Classes are built on the GUI thread, where widgets and windows are made.
namespace Vela::GUI::OSXGUIUtils
{
// "%p_" of the load address of the image holding the framework's code; "(nil)_" when no
// image holds it. Only GetUniqueClassName uses it.
// Thread: any.
Vela::Core::CCharString MakeModulePrefix();

// A new[] text, this image's prefix followed by the name (the prefix alone for ""), which
// the caller frees with delete[] or hands to CCharString::Attach; null for a null name. The
// prefix is made once and emptied at the image's unload.
// Thread: any.
char* GetUniqueClassName(char const* name);

// The registered class of that name; null for a null or unknown name.
// Thread: any.
Platform::ObjC::Class* FindRuntimeClass(char const* name);

// The class's name, valid while the class lives; null for no class.
// Thread: any.
char const* GetRuntimeClassName(Platform::ObjC::Class* runtimeClass);

// A new class to extend and register: under NSObject when superclassName is null, else under
// the registered class of that name. Null for a null name, a name already taken and an
// unknown superclass name.
// Thread: GUI.
Platform::ObjC::Class* AllocateRuntimeClass(char const* name, char const* superclassName);

// Adds the method to a class being built, its encoding made from the implementation's
// signature: the result's piece, "@:", the arguments' pieces ("v@:@" for an event handler).
// A refusal (a registered class, a selector the class has) is ignored, as a builder has
// nothing else to do.
// Thread: GUI.
template <typename Result, typename... Arguments>
void AddObjCMethod(Platform::ObjC::Class* runtimeClass, Platform::ObjC::Selector selector,
                   Result (*implementation)(Platform::ObjC::Object*, Platform::ObjC::Selector, Arguments...))
{
    Platform::ObjC::AddTypedMethod(runtimeClass, selector, implementation);
}

// Registers the class with the runtime and records it in this image's
// CRuntimeClassRegistry, which disposes of it at the unload. False for no class.
// Thread: GUI. Takes the registry's lock.
bool RegisterRuntimeClass(Platform::ObjC::Class* runtimeClass);

// The class of a kind of view or window under its Cocoa superclass: named with this image's
// prefix, the base name, "_" and the superclass's name; found when it exists, else made by the
// builder (given the name, answering the class unregistered) and registered. Null for no
// superclass and for a class that cannot be made.
// Thread: GUI. Takes the registry's lock.
Platform::ObjC::Class* GetOrBuildRuntimeClass(Platform::ObjC::Class* superclass, char const* baseName,
                                              std::function<Platform::ObjC::Class*(char const* name)> const& build);

// Swaps the object's class (a foreign view into its adapter class and back); answers the
// previous class, null (nothing changed) for no object or a class of another layout.
// Thread: GUI.
Platform::ObjC::Class* SetObjectClass(Platform::ObjC::Object* object, Platform::ObjC::Class* runtimeClass);

// The object when it is an instance of the class or of a subclass, else null; no object
// gives null without a message.
// Thread: any.
Platform::ObjC::Object* CastToClass(Platform::ObjC::Object* object, Platform::ObjC::Class* runtimeClass);
}
