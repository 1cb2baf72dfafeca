/*
 * Maps a pair of class and interface identifiers to the factory that makes such objects. The free
 * functions at the end forward to the single instance, where registration fills the table and
 * creation looks the pair up and passes it on to the factory found. Entries are never removed or
 * replaced.
 */
#include "Vela/Runtime/CObjectsFactory.h"

namespace Vela::Runtime
{
namespace
{
// Room for every class of the framework without rehashing during load.
constexpr std::size_t kInitialCapacity = 100;
}

CObjectsFactory* CObjectsFactory::GetInstance()
{
    static CObjectsFactory instance;
    return &instance;
}

CObjectsFactory::CObjectsFactory()
{
    m_Factories.reserve(kInitialCapacity);
}

std::string CObjectsFactory::MakeKey(char const* classId, char const* interfaceId)
{
    // "A" and "B" give "A-B". The text is compared exactly, so a difference in letter case makes
    // another key.
    std::string key(classId);
    key += '-';
    key += interfaceId;
    return key;
}

bool CObjectsFactory::RegisterFactory(char const* classId, char const* interfaceId, IObjectFactory* factory)
{
    if (classId == nullptr || interfaceId == nullptr || factory == nullptr)
        return false;
    // One class may be registered again for another interface, since that gives a different key.
    return m_Factories.emplace(MakeKey(classId, interfaceId), factory).second;
}

bool CObjectsFactory::IsRegistered(char const* classId, char const* interfaceId) const
{
    if (classId == nullptr || interfaceId == nullptr)
        return false;
    return m_Factories.find(MakeKey(classId, interfaceId)) != m_Factories.end();
}

void* CObjectsFactory::CreateObject(char const* classId, char const* interfaceId)
{
    if (classId == nullptr || interfaceId == nullptr)
        return nullptr;
    auto const found = m_Factories.find(MakeKey(classId, interfaceId));
    if (found == m_Factories.end())
        return nullptr;
    return found->second->CreateObject(classId, interfaceId);
}

void* CObjectsFactory::CreateObjectByGuid(char const* id)
{
    // Finds only classes registered with their own identifier in both places.
    return CreateObject(id, id);
}

bool RegisterObjectFactory(char const* classId, char const* interfaceId, IObjectFactory* factory)
{
    return CObjectsFactory::GetInstance()->RegisterFactory(classId, interfaceId, factory);
}

void* CreateObject(char const* classId, char const* interfaceId)
{
    return CObjectsFactory::GetInstance()->CreateObject(classId, interfaceId);
}

bool IsObjectRegistered(char const* classId, char const* interfaceId)
{
    return CObjectsFactory::GetInstance()->IsRegistered(classId, interfaceId);
}
}
