#pragma once

namespace Vela::Runtime
{
// Creates objects whose class is known only at run time, by class and interface
// identifier. The result is the new object already converted to the requested
// interface, so the caller casts it back to exactly that interface type (never to
// another base: with multiple inheritance the addresses differ).
class IObjectFactory
{
public:
    // A new object owned by the caller, or null when this factory does not make the
    // pair (null identifiers included).
    virtual void* CreateObject(char const* classId, char const* interfaceId) = 0;
    // For classes registered with their own class identifier as interface identifier.
    virtual void* CreateObjectByGuid(char const* id) = 0;
    virtual ~IObjectFactory() = default;
};
}
