#pragma once

#include "Vela/AppEngine/ISkinDynamicObjectsDictionary.h"
#include "Vela/AppEngine/ModelObjectKinds.h"

#include <type_traits>

namespace Vela::AppEngine
{
// Reports a failed lookup as an error to the dictionary's log, when it has one: the
// identifier is absent without a kind word, of another kind with one.
// Thread: the dictionary's.
void ReportModelObjectNotFound(ISkinDynamicObjectsDictionary& dictionary, char const* identifier, char const* kindWord);

// The object filed under the identifier as the interface, or null. With report, an absent
// identifier logs "<identifier>: Unknown identifier (object does not exist)." and an object
// of another kind "<identifier>: Unknown <kind> identifier (wrong object type).".
// Interface: one of the interfaces of ModelObjectKinds.h, const for a description.
// Thread: the dictionary's.
template <class Interface>
Interface* FindModelObject(ISkinDynamicObjectsDictionary& dictionary, char const* identifier, bool report)
{
    constexpr CModelObjectKind kKind = kModelObjectKind<Interface>;
    static_assert(kKind.word != nullptr, "not a model object interface");
    Runtime::IDynamicObject* const entry = dictionary.Find(identifier);
    Interface* found = nullptr;
    if (entry != nullptr)
    {
        // Filed as exactly this interface, so the pointer converts back unchanged.
        if constexpr (std::is_const_v<Interface>)
            found = static_cast<Interface*>(entry->GetConstProperty(kKind.identifier));
        else
            found = static_cast<Interface*>(entry->GetProperty(kKind.identifier));
    }
    if (found == nullptr && report)
        ReportModelObjectNotFound(dictionary, identifier, entry != nullptr ? kKind.word : nullptr);
    return found;
}
}
