#pragma once

#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/Runtime/CDynamicObject.h"
#include "Vela/Runtime/IDynamicObjectsDictionary.h"

namespace Vela::AppEngine::Testing
{
// Files a borrowed object under an identifier as a writable object and its read-only side, as
// the skin model files it. Writable, ReadOnly: interfaces of ModelObjectKinds.h.
template <class Writable, class ReadOnly, class Object>
void AddWritable(Runtime::IDynamicObjectsDictionary& dictionary, char const* identifier, Object& object)
{
    auto* const entry = new Runtime::CDynamicObject();
    AddModelInterface<Writable>(*entry, &object);
    AddModelInterface<ReadOnly>(*entry, &object);
    dictionary.Add(identifier, entry, true);
}

// Files a borrowed object under an identifier as that interface only.
template <class Interface, class Object>
void AddOnly(Runtime::IDynamicObjectsDictionary& dictionary, char const* identifier, Object& object)
{
    auto* const entry = new Runtime::CDynamicObject();
    AddModelInterface<Interface>(*entry, &object);
    dictionary.Add(identifier, entry, true);
}
}
