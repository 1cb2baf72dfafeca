#include "VSTTestHost/CPluginModule.h"

#include <dlfcn.h>

namespace VSTTestHost
{
CPluginModule::CPluginModule()
    : m_Handle(nullptr)
    , m_Entry(nullptr)
{
}

CPluginModule::~CPluginModule()
{
    Unload();
}

bool CPluginModule::Load(std::string const& path, std::string& error)
{
    Unload();
    // RTLD_LOCAL: the plug-in's symbols must not resolve another plug-in's.
    m_Handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_Handle)
    {
        char const* const reason = dlerror();
        error = "cannot load " + path + ": " + (reason ? reason : "unknown error");
        return false;
    }
    void* entry = dlsym(m_Handle, "VSTPluginMain");
    if (!entry)
        entry = dlsym(m_Handle, "main");
    if (!entry)
    {
        error = path + " exports neither VSTPluginMain nor main";
        Unload();
        return false;
    }
    m_Entry = reinterpret_cast<Platform::VST2::VSTPluginMainProc>(entry);
    return true;
}

void CPluginModule::Unload()
{
    if (m_Handle)
        dlclose(m_Handle);
    m_Handle = nullptr;
    m_Entry = nullptr;
}

Platform::VST2::VSTPluginMainProc CPluginModule::GetEntry() const
{
    return m_Entry;
}
}
