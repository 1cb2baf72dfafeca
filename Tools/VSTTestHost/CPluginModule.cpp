#include "VSTTestHost/CPluginModule.h"

#include "Platform/System/SharedLibrary.h"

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
    // A bare name is found where the system loader looks, as a command-line tool's user
    // expects; the library's symbols stay its own and never resolve another plug-in's.
    m_Handle = Platform::System::OpenSharedLibraryOnSearchPath(path.c_str());
    if (!m_Handle)
    {
        std::string const reason = Platform::System::GetSharedLibraryError();
        error = "cannot load " + path + ": " + (reason.empty() ? "unknown error" : reason);
        return false;
    }
    void* entry = Platform::System::FindSharedLibrarySymbol(m_Handle, "VSTPluginMain");
    if (!entry)
        entry = Platform::System::FindSharedLibrarySymbol(m_Handle, "main");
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
        Platform::System::CloseSharedLibrary(m_Handle);
    m_Handle = nullptr;
    m_Entry = nullptr;
}

Platform::VST2::VSTPluginMainProc CPluginModule::GetEntry() const
{
    return m_Entry;
}
}
