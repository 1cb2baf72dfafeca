/*
 * Stores shared resources by name beside the graphics cache and empties both under one lock; the
 * destructor takes the same path as a caller's Clear, so what is still stored at the end is
 * released as well.
 */
#include "Vela/GUI/CResourcesManager.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/INamedResource.h"

namespace Vela::GUI
{
namespace
{
constexpr std::size_t kBucketCount = 193;
}

CResourcesManager::CResourcesManager()
    : m_NamedResources(kBucketCount)
{
}

CResourcesManager::~CResourcesManager()
{
    Clear(true);
}

CResourcesManager& CResourcesManager::GetInstance()
{
    static CResourcesManager s_Instance;
    return s_Instance;
}

bool CResourcesManager::AddNamedResource(char const* name, INamedResource* resource)
{
    Core::CAutoLock const lock(&m_Lock);
    // An entry already under the name stays as it is; on false the resource passed in was neither
    // stored nor released.
    return m_NamedResources.emplace(Core::CCharString(name), resource).second;
}

void CResourcesManager::Clear(bool all)
{
    Core::CAutoLock const lock(&m_Lock);
    m_GraphicResources.Clear(all);
    for (auto const& [name, resource] : m_NamedResources)
        if (resource != nullptr)
            resource->Release();
    m_NamedResources.clear();
}
}
