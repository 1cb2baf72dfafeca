#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Graphics/CGraphicResourcesManager.h"

#include <unordered_map>

namespace Vela::GUI
{
class INamedResource;

// The process-wide holder of the graphic resources cache and of the named shared resources;
// the skin window clears it when a skin goes.
// Thread: GUI.
class CResourcesManager
{
public:
    CResourcesManager();
    virtual ~CResourcesManager();
    CResourcesManager(CResourcesManager const&) = delete;
    CResourcesManager& operator=(CResourcesManager const&) = delete;

    // Made on first use and destroyed when the program or plug-in image ends.
    static CResourcesManager& GetInstance();

    Graphics::CGraphicResourcesManager& GetGraphicResources() { return m_GraphicResources; }
    // Stores the resource under the name; false, storing nothing, when the name is taken.
    bool AddNamedResource(char const* name, INamedResource* resource);
    // The cache's Clear with the same flag, then every named resource is released and forgotten.
    void Clear(bool all);

private:
    std::unordered_map<Core::CCharString, INamedResource*, Graphics::CKeyTextHash> m_NamedResources;
    Graphics::CGraphicResourcesManager m_GraphicResources;
};
}
