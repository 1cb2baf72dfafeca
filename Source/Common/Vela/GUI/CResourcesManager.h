#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Graphics/CGraphicResourcesManager.h"
#include "Vela/System/CCriticalSection.h"

#include <unordered_map>

namespace Vela::GUI
{
class INamedResource;

// The process-wide holder of the graphic resources cache and of the named shared resources;
// the skin window clears it when a skin goes.
// Thread: any. Every instance's skin windows use it, from whichever thread builds, closes or
// deletes them: the lock guards both the named resources and the cache.
class CResourcesManager
{
public:
    CResourcesManager();
    virtual ~CResourcesManager();
    CResourcesManager(CResourcesManager const&) = delete;
    CResourcesManager& operator=(CResourcesManager const&) = delete;

    // Made on first use and destroyed when the program or plug-in image ends.
    static CResourcesManager& GetInstance();

    // The caller holds GetLock while it uses the cache.
    Graphics::CGraphicResourcesManager& GetGraphicResources() { return m_GraphicResources; }
    // Not held while anything waits for another thread.
    Core::ILock& GetLock() { return m_Lock; }
    // Stores the resource under the name; false, storing nothing, when the name is taken.
    // Takes the lock.
    bool AddNamedResource(char const* name, INamedResource* resource);
    // The cache's Clear with the same flag, then every named resource is released and forgotten.
    // Takes the lock.
    void Clear(bool all);

private:
    System::CCriticalSection m_Lock{Platform::Locks::ELock::GUITables};
    std::unordered_map<Core::CCharString, INamedResource*, Graphics::CKeyTextHash> m_NamedResources;
    Graphics::CGraphicResourcesManager m_GraphicResources;
};
}
