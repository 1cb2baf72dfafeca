#pragma once

namespace Vela::Runtime
{
// An object whose members are looked up by name at run time. The skin model names
// the members after interface identifiers, so one lookup both checks an object's
// kind and yields it as that interface; the caller casts to the interface the name
// stands for.
class IDynamicObject
{
public:
    // The member, or null when there is none (or it is only readable).
    virtual void* GetProperty(char const* name) = 0;
    virtual void const* GetConstProperty(char const* name) const = 0;
    virtual ~IDynamicObject() = default;
};
}
