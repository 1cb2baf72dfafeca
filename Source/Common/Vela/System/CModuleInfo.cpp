#include "Vela/System/CModuleInfo.h"

#include "Platform/System/ModuleLookup.h"

#include <cstring>
#include <memory>

namespace Vela::System
{
CModuleInfo::CModuleInfo(void const* address)
    : m_BaseAddress(const_cast<void*>(address))
{
    char* path = nullptr;
    if (!Platform::System::FindImageOfAddress(address, m_BaseAddress, path))
        path = Platform::System::NewExecutablePath();
    m_Path = Core::COwnedText(std::unique_ptr<char[]>(path));
}

CModuleInfo::CModuleInfo(void* baseAddress, char* path)
    : m_BaseAddress(baseAddress)
    , m_Path(std::unique_ptr<char[]>(path))
{
}

CModuleInfo CModuleInfo::FromAddress(void const* address)
{
    if (address == nullptr)
    {
        // This framework's own image neither moves nor changes its file while its code runs:
        // every plug-in instance asks for it, and resolving its path costs a link lookup per
        // folder of the path.
        static CModuleInfo const s_Self = Find(reinterpret_cast<void const*>(&CModuleInfo::FromAddress));
        return s_Self;
    }
    return Find(address);
}

CModuleInfo CModuleInfo::Find(void const* address)
{
    void* baseAddress = nullptr;
    char* path = nullptr;
    if (!Platform::System::FindImageOfAddress(address, baseAddress, path))
        path = Platform::System::NewExecutablePath();
    return CModuleInfo(baseAddress, path);
}

char const* CModuleInfo::GetPath() const
{
    return m_Path.Get() != nullptr ? m_Path.Get() : "";
}

char const* CModuleInfo::GetFileName() const
{
    char const* const path = GetPath();
    char const* const slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}
}
