#include "Vela/System/CModuleInfo.h"

#include "Platform/System/ModuleLookup.h"

#include <cstring>

namespace Vela::System
{
namespace
{
char* NewCopy(char const* text)
{
    if (text == nullptr)
        return nullptr;
    std::size_t const size = std::strlen(text) + 1;
    char* const copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}
}

CModuleInfo::CModuleInfo(void const* address) : m_baseAddress(const_cast<void*>(address))
{
    if (!Platform::System::FindImageOfAddress(address, m_baseAddress, m_path))
        m_path = Platform::System::NewExecutablePath();
}

CModuleInfo::CModuleInfo(void* baseAddress, char* path) : m_baseAddress(baseAddress), m_path(path)
{
}

CModuleInfo::CModuleInfo(CModuleInfo const& other)
    : m_baseAddress(other.m_baseAddress), m_path(NewCopy(other.m_path))
{
}

CModuleInfo& CModuleInfo::operator=(CModuleInfo const& other)
{
    if (this != &other)
    {
        char* const path = NewCopy(other.m_path);
        delete[] m_path;
        m_path = path;
        m_baseAddress = other.m_baseAddress;
    }
    return *this;
}

CModuleInfo::~CModuleInfo()
{
    delete[] m_path;
}

CModuleInfo CModuleInfo::FromAddress(void const* address)
{
    if (address == nullptr)
        address = reinterpret_cast<void const*>(&CModuleInfo::FromAddress);
    void* baseAddress = nullptr;
    char* path = nullptr;
    if (!Platform::System::FindImageOfAddress(address, baseAddress, path))
        path = Platform::System::NewExecutablePath();
    return CModuleInfo(baseAddress, path);
}

char const* CModuleInfo::GetPath() const
{
    return m_path != nullptr ? m_path : "";
}

char const* CModuleInfo::GetFileName() const
{
    if (m_path == nullptr)
        return "";
    char const* const slash = std::strrchr(m_path, '/');
    return slash != nullptr ? slash + 1 : m_path;
}
}
