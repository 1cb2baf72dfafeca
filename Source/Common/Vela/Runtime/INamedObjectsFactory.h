#pragma once

namespace Vela::Runtime
{
// Makes objects that stand for a model's named objects, for users that must not know the
// model itself.
class INamedObjectsFactory
{
public:
    // A new object for the named object viewed as the interface the identifier names, owned by
    // the caller (who casts it to that interface), or null when there is no such object or it
    // does not offer that interface.
    virtual void* CreateObject(char const* name, char const* interfaceGuid) = 0;
    virtual ~INamedObjectsFactory() = default;
};
}
