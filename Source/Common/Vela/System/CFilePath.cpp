/*
 * Edits and takes apart path text held in one string, without asking the file system. Editing
 * methods change that string, while the Get methods for a name, extension or folder copy the piece
 * into a new array. Splitting and resolving look for '/' alone, so a path that may contain '\' has
 * to go through Normalize first.
 */
#include "Vela/System/CFilePath.h"

#include "Vela/Core/COwnedText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Vela::System
{
CFilePath::CFilePath(char const* path)
    : m_Path(path)
{
}

void CFilePath::SetPath(char* path)
{
    m_Path.Attach(path);
}

char* CFilePath::Detach()
{
    return m_Path.Detach();
}

void CFilePath::Append(char const* component)
{
    if (component == nullptr)
        return;
    int const length = m_Path.GetLength();
    if (length > 0 && m_Path.GetString()[length - 1] != '/')
        m_Path.Append("/", true);
    m_Path.Append(component, true);
}

void CFilePath::InsertBeforeExtension(char const* text)
{
    if (text == nullptr)
        return;
    int const dot = m_Path.ReverseFindChar('.');
    if (dot >= 0)
        m_Path.Insert(text, dot);
}

void CFilePath::Normalize()
{
    if (m_Path.GetCount() == 0)
        return;
    // Rewritten in one buffer and copied back once: a skin resolves several paths per element,
    // and each resolution normalises more than one of them.
    std::string normalized(m_Path.GetString(), static_cast<std::size_t>(m_Path.GetLength()));
    // Converted before collapsing, so that mixed runs shrink too: "a\/b" becomes "a//b" and then
    // "a/b".
    std::replace(normalized.begin(), normalized.end(), '\\', '/');
    auto const doubleSeparator = [](char left, char right) { return left == '/' && right == '/'; };
    normalized.erase(std::unique(normalized.begin(), normalized.end(), doubleSeparator), normalized.end());
    m_Path.Truncate(0, false);
    m_Path.Append(normalized.data(), static_cast<int>(normalized.size()), false);
}

char* CFilePath::GetName() const
{
    char const* const path = m_Path.GetString();
    int end = m_Path.GetLength();
    // For "a/b/" end moves from 4 to 3 and start stops at 2, which leaves "b". For "/" both reach
    // 0 and the result is null.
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
    // Cuts in place, as the array is already the caller's own copy: "x.tar.gz" gives "x.tar".
    if (dot != nullptr)
        *dot = '\0';
    return name;
}

char* CFilePath::GetExtension() const
{
    int const dot = m_Path.ReverseFindChar('.');
    if (dot < 0)
        return Core::COwnedText("", 0).Release();
    return Core::COwnedText(m_Path.GetString() + dot, m_Path.GetLength() - dot).Release();
}

char* CFilePath::GetFolder() const
{
    int const slash = m_Path.ReverseFindChar('/');
    // Without a '/' the search gives -1, so the length is 0 and the text empty.
    return Core::COwnedText(m_Path.GetString(), slash + 1).Release();
}

bool CFilePath::MakeAbsolute(char const* baseFolder)
{
    // An empty path counts as relative and becomes the base itself.
    if (m_Path.GetString()[0] == '/')
        return false;
    CFilePath absolute(baseFolder);
    absolute.Normalize();
    absolute.Append(m_Path.GetString());
    m_Path = absolute.m_Path;
    return true;
}

// Copies the components one by one into a second string and assigns it only at the end, so a
// failed call leaves the path as it was.
bool CFilePath::ResolveDotComponents()
{
    char const* component = m_Path.GetString();
    Vela::Core::CCharString resolved(component[0] == '/' ? "/" : "");
    // The length of the fixed root, 1 for an absolute path and 0 for a relative one; no ".." may
    // cut below it.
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
            // Drops the last component with its separator: "/a/b" is cut at 2 to "/a". For "/a"
            // the '/' is at 0, and the maximum with start keeps the root. A relative "a" has none
            // (-1) and is cut to empty.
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
    m_Path = resolved;
    return true;
}

bool CFilePath::MakeRelativeTo(char const* baseFolder)
{
    // Stays in effect even when the result is false.
    Normalize();
    // The '\' becomes the one separator that ends the base after normalising, whether
    // or not the base already ended with one.
    CFilePath base(baseFolder);
    base.m_Path.Append("\\", true);
    base.Normalize();
    int const baseLength = base.m_Path.GetLength();
    // The separator at the base's end makes the match stop at a whole component: "/a/b/" is no
    // prefix of "/a/bc", while "/a/b/c.txt" leaves "c.txt".
    if (std::strncmp(m_Path.GetString(), base.GetString(), static_cast<std::size_t>(baseLength)) != 0)
        return false;
    // Copied out first, because the text lies inside the string about to be overwritten.
    Vela::Core::CCharString const rest(m_Path.GetStringAt(baseLength));
    m_Path = rest;
    return true;
}
}
