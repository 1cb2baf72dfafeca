#include "Vela/System/CFilePath.h"

#include "Vela/Core/COwnedText.h"

#include <algorithm>
#include <cstring>

namespace Vela::System
{
CFilePath::CFilePath(char const* path)
    : m_path(path)
{
}

void CFilePath::SetPath(char* path)
{
    m_path.Attach(path);
}

char* CFilePath::Detach()
{
    return m_path.Detach();
}

void CFilePath::Append(char const* component)
{
    if (component == nullptr)
        return;
    int const length = m_path.GetLength();
    if (length > 0 && m_path.GetString()[length - 1] != '/')
        m_path.Append("/", true);
    m_path.Append(component, true);
}

void CFilePath::InsertBeforeExtension(char const* text)
{
    if (text == nullptr)
        return;
    int const dot = m_path.ReverseFindChar('.');
    if (dot >= 0)
        m_path.Insert(text, dot);
}

void CFilePath::Normalize()
{
    int const length = m_path.GetLength();
    char const* const path = m_path.GetString();
    Vela::Core::CCharString normalized;
    normalized.Reserve(length, true);
    char previous = '\0';
    for (int i = 0; i < length; ++i)
    {
        char const c = path[i] == '\\' ? '/' : path[i];
        if (c != '/' || previous != '/')
            normalized.Append(&c, 1, true);
        previous = c;
    }
    if (m_path.GetCount() > 0)
        m_path = normalized;
}

char* CFilePath::GetName() const
{
    char const* const path = m_path.GetString();
    int end = m_path.GetLength();
    while (end > 0 && path[end - 1] == '/')
        --end;
    int start = end;
    while (start > 0 && path[start - 1] != '/')
        --start;
    return end > start ? Core::COwnedText(path + start, end - start).Release() : nullptr;
}

char* CFilePath::GetNameWithoutExtension() const
{
    char* const name = GetName();
    if (name == nullptr)
        return Core::COwnedText("", 0).Release();
    char* const dot = std::strrchr(name, '.');
    if (dot != nullptr)
        *dot = '\0';
    return name;
}

char* CFilePath::GetExtension() const
{
    int const dot = m_path.ReverseFindChar('.');
    if (dot < 0)
        return Core::COwnedText("", 0).Release();
    return Core::COwnedText(m_path.GetString() + dot, m_path.GetLength() - dot).Release();
}

char* CFilePath::GetFolder() const
{
    int const slash = m_path.ReverseFindChar('/');
    return Core::COwnedText(m_path.GetString(), slash + 1).Release();
}

bool CFilePath::MakeAbsolute(char const* baseFolder)
{
    if (m_path.GetString()[0] == '/')
        return false;
    CFilePath absolute(baseFolder);
    absolute.Normalize();
    absolute.Append(m_path.GetString());
    m_path = absolute.m_path;
    return true;
}

bool CFilePath::ResolveDotComponents()
{
    char const* component = m_path.GetString();
    Vela::Core::CCharString resolved(component[0] == '/' ? "/" : "");
    int const start = resolved.GetLength();
    while (*component != '\0')
    {
        char const* end = std::strchr(component, '/');
        if (end == nullptr)
            end = component + std::strlen(component);
        int const length = static_cast<int>(end - component);
        if (length == 2 && component[0] == '.' && component[1] == '.')
        {
            if (resolved.GetLength() == start)
                return false;
            resolved.Truncate(std::max(resolved.ReverseFindChar('/'), start), false);
        }
        else if (length > 0 && !(length == 1 && component[0] == '.'))
        {
            if (resolved.GetLength() > start)
                resolved.Append("/", false);
            resolved.Append(component, length, false);
        }
        component = *end != '\0' ? end + 1 : end;
    }
    m_path = resolved;
    return true;
}

bool CFilePath::MakeRelativeTo(char const* baseFolder)
{
    Normalize();
    // The '\' becomes the one separator that ends the base after normalising, whether
    // or not the base already ended with one.
    CFilePath base(baseFolder);
    base.m_path.Append("\\", true);
    base.Normalize();
    int const baseLength = base.m_path.GetLength();
    if (std::strncmp(m_path.GetString(), base.GetString(), static_cast<std::size_t>(baseLength)) != 0)
        return false;
    Vela::Core::CCharString const rest(m_path.GetStringAt(baseLength));
    m_path = rest;
    return true;
}
}
