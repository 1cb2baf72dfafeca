#pragma once

#include "Vela/Core/Containers/IConstIterator.h"
#include "Vela/Core/Containers/IConstValueIterator.h"
#include "Vela/Core/Containers/IIterator.h"
#include "Vela/Runtime/IDynamicObject.h"

#include <memory>

namespace Vela::Runtime
{
// Named dynamic objects, each owned by the dictionary or borrowed, as the entry says.
// Identifiers are whole texts compared byte by byte ("Gain" and "gain" are two).
class IDynamicObjectsDictionary
{
public:
    // Deletes the owned objects.
    virtual void Clear() = 0;
    // False when the identifier is taken (the first entry stays as it was) or when the
    // identifier or the object is null; an object handed over as owned is then deleted.
    virtual bool Add(char const* identifier, IDynamicObject* object, bool owned) = 0;
    // Takes the entry out without deleting its object and hands over its ownership: owned is
    // written only when the entry exists. Null when it does not.
    virtual IDynamicObject* Detach(char const* identifier, bool& owned) = 0;
    // Deletes an owned object; nothing happens for an absent or null identifier.
    virtual void Remove(char const* identifier) = 0;
    // Null for an absent or null identifier.
    virtual IDynamicObject* Find(char const* identifier) = 0;
    // The walks start before the first entry and are valid while the dictionary does not
    // change. On an unchanged dictionary they all go in the same order, so an object walk and
    // an identifier walk taken side by side pair each object with its identifier.
    virtual std::unique_ptr<Containers::IIterator<IDynamicObject>> CreateIterator() = 0;
    virtual std::unique_ptr<Containers::IConstIterator<IDynamicObject>> CreateConstIterator() const = 0;
    virtual std::unique_ptr<Containers::IConstValueIterator<char const*>> CreateIdentifierIterator() const = 0;
    virtual ~IDynamicObjectsDictionary() = default;
};
}
