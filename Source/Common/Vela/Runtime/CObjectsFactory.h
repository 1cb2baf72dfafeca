#pragma once

#include "Vela/Runtime/IObjectFactory.h"
#include "Vela/Runtime/TObjectFactory.h"

#include <string>
#include <unordered_map>

namespace Vela::Runtime
{
// The registry of object factories, one per loaded image (each plug-in library has
// its own copy, symbols are never shared). Keyed by "classId-interfaceId"; the
// factories are borrowed static objects of the units that register them.
// Thread: any, but written only while the library loads (static initialisation),
// read afterwards; it takes no lock.
class CObjectsFactory final : public IObjectFactory
{
public:
    // Built on first use, so units initialised in any order register into one table;
    // destroyed when the library unloads.
    static CObjectsFactory* GetInstance();

    CObjectsFactory();
    CObjectsFactory(CObjectsFactory const&) = delete;
    CObjectsFactory& operator=(CObjectsFactory const&) = delete;

    // False, and the first factory stays, when the pair is already registered; false
    // for a null identifier or factory.
    bool RegisterFactory(char const* classId, char const* interfaceId, IObjectFactory* factory);
    bool IsRegistered(char const* classId, char const* interfaceId) const;

    // What the registered factory makes, or null for an unregistered pair.
    void* CreateObject(char const* classId, char const* interfaceId) override;
    void* CreateObjectByGuid(char const* id) override;

private:
    static std::string MakeKey(char const* classId, char const* interfaceId);

    std::unordered_map<std::string, IObjectFactory*> m_Factories;
};

// The calls the load-time registrations and the readers of typed objects make, on
// GetInstance().
bool RegisterObjectFactory(char const* classId, char const* interfaceId, IObjectFactory* factory);
void* CreateObject(char const* classId, char const* interfaceId);
bool IsObjectRegistered(char const* classId, char const* interfaceId);

// Registers a TObjectFactory<Object, Interface> (a function-level static, one per
// pair and image) under the two identifiers. Called from a namespace-scope static
// initialiser of the unit that defines Object:
//   static bool const registered = RegisterClass<CMyClass, IMyInterface>(ClassGuid::CMyClass, InterfaceGuid::IMyInterface);
// The unit must be linked whole into the plug-in, or the linker drops it with its registration.
template <class Object, class Interface>
bool RegisterClass(char const* classId, char const* interfaceId)
{
    static TObjectFactory<Object, Interface> factory(classId, interfaceId);
    return RegisterObjectFactory(classId, interfaceId, &factory);
}

// The object a registered factory makes for the pair, seen as Interface, or null.
// interfaceId must be Interface's own identifier.
template <class Interface>
Interface* CreateObjectAs(char const* classId, char const* interfaceId)
{
    return static_cast<Interface*>(CreateObject(classId, interfaceId));
}
}
