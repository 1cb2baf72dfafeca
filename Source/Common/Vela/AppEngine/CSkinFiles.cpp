/*
 * Turns the file names held in skin attributes into checked paths, trying attribute names and
 * derived file names in turn until one fits. Each public lookup opens a CLookup, sends its
 * candidates through Resolve, directly or by way of FindDerived, and closes with Finish, which
 * logs the paths refused on the way. The folders must be set before a lookup, since Resolve reads
 * them at each call. Existence answers are shared between lookups until ClearAnswers.
 */
#include "Vela/AppEngine/CSkinFiles.h"

#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/FileSystem.h"

#include <algorithm>
#include <cstring>

namespace Vela::AppEngine
{
// Lives on the stack of one lookup and refers to the caller's attributes, so it must not outlive
// them.
struct CSkinFiles::CLookup
{
    Vela::Containers::IConstNamedAttributes const& attributes;
    std::vector<std::string> refusedPaths;
};

namespace
{
// Inserts text before the extension of the path's file name. False when a non-empty
// text has no extension to go before: a '.' in a folder name is none.
bool InsertBeforeFileExtension(CSkinFiles::CPath& path, char const* text)
{
    if (text == nullptr || text[0] == '\0')
        return true;
    // A '.' counts only after the last '/': in "skins.v2/knob" it belongs to the folder, so the
    // name has no extension and the path stays as it was.
    char const* const dot = std::strrchr(path.get(), '.');
    char const* const slash = std::strrchr(path.get(), '/');
    if (dot == nullptr || (slash != nullptr && dot < slash))
        return false;
    Vela::System::CFilePath derived(path.get());
    derived.InsertBeforeExtension(text);
    path.reset(derived.Detach());
    return true;
}

// Appends the tail of more that starts at firstOfMore, which must not exceed more.size(). Pointers
// are copied, not texts, so the strings must outlive the result.
CSkinFiles::CNameParts Concatenated(CSkinFiles::CNameParts const& parts, CSkinFiles::CNameParts const& more,
                                    std::size_t firstOfMore)
{
    CSkinFiles::CNameParts joined(parts);
    joined.insert(joined.end(), more.begin() + static_cast<std::ptrdiff_t>(firstOfMore), more.end());
    return joined;
}
}

CSkinFiles::CSkinFiles(Vela::Core::IMessageLog* log)
    : m_Log(log)
{
}

bool CSkinFiles::FileExists(char const* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    // Both outcomes are remembered, so a file created after a negative answer goes unseen until
    // ClearAnswers.
    auto const found = m_ExistingFiles.find(path);
    if (found != m_ExistingFiles.end())
        return found->second;
    bool const exists = Vela::System::FileExists(path);
    m_ExistingFiles.emplace(path, exists);
    return exists;
}

void CSkinFiles::ClearAnswers()
{
    m_ExistingFiles.clear();
}

CSkinFiles::CPath CSkinFiles::ResolvePathAttribute(Vela::Containers::IConstNamedAttributes const& attributes,
                                                   char const* name)
{
    CLookup lookup{attributes, {}};
    return Finish(lookup, Resolve(lookup, name));
}

CSkinFiles::CPath CSkinFiles::GetFilePathAttribute(Vela::Containers::IConstNamedAttributes const& attributes,
                                                   char const* name, char const* nameSuffix, char const* fileSuffix)
{
    CLookup lookup{attributes, {}};
    Vela::Core::CCharString suffixed;
    JoinStrings(name, nameSuffix, suffixed);
    // The suffixed attribute wins and is taken as written; fileSuffix is used on the fallback
    // alone.
    CPath path = Resolve(lookup, suffixed.GetString());
    if (path == nullptr)
    {
        path = Resolve(lookup, name);
        // A name without an extension stays as it is.
        if (path != nullptr)
            InsertBeforeFileExtension(path, fileSuffix);
    }
    return Finish(lookup, std::move(path));
}

CSkinFiles::CPath CSkinFiles::GetFilePathAttributeByParts(Vela::Containers::IConstNamedAttributes const& attributes,
                                                          CNameParts const& parts)
{
    CLookup lookup{attributes, {}};
    Vela::Core::CCharString name;
    JoinStringRange(parts, 0, parts.size(), name);
    return Finish(lookup, Resolve(lookup, name.GetString()));
}

CSkinFiles::CPath CSkinFiles::FindExistingDerivedFile(Vela::Containers::IConstNamedAttributes const& attributes,
                                                      CNameParts const& parts)
{
    CLookup lookup{attributes, {}};
    return Finish(lookup, FindDerived(lookup, parts));
}

CSkinFiles::CPath CSkinFiles::ResolveFileAttribute(Vela::Containers::IConstNamedAttributes const& attributes,
                                                   CNameParts const& parts)
{
    CLookup lookup{attributes, {}};
    Vela::Core::CCharString name;
    JoinStringRange(parts, 0, parts.size(), name);
    CPath path = Resolve(lookup, name.GetString());
    // Shortening the list drops trailing parts altogether, whereas FindDerived moves them into the
    // file name. With "image", "_over", count 2 covers image_over and knob_over.png, and count 1
    // leaves plain knob.png.
    for (std::size_t count = parts.size(); path == nullptr && count > 0; --count)
        path = FindDerived(lookup, CNameParts(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(count)));
    return Finish(lookup, std::move(path));
}

CSkinFiles::CPath CSkinFiles::ResolveSuffixedFileAttribute(Vela::Containers::IConstNamedAttributes const& attributes,
                                                           CNameParts const& parts, CNameParts const& suffixes)
{
    CLookup lookup{attributes, {}};
    Vela::Core::CCharString name;
    CNameParts const all = Concatenated(parts, suffixes, 0);
    JoinStringRange(all, 0, all.size(), name);
    CPath path = Resolve(lookup, name.GetString());
    for (std::size_t count = parts.size(); path == nullptr && count > 0; --count)
    {
        CNameParts const leading(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(count));
        // Suffixes are dropped from the front, so the last one is in every candidate: "_a", "_b"
        // gives "_a_b" and then "_b". Without suffixes the loop has no rounds.
        for (std::size_t first = 0; path == nullptr && first < suffixes.size(); ++first)
            path = FindDerived(lookup, Concatenated(leading, suffixes, first));
    }
    return Finish(lookup, std::move(path));
}

void CSkinFiles::JoinStrings(char const* first, char const* second, Vela::Core::CCharString& out)
{
    out = first;
    out.Append(second, false);
}

void CSkinFiles::JoinStringRange(CNameParts const& parts, std::size_t first, std::size_t last,
                                 Vela::Core::CCharString& out)
{
    out = "";
    for (std::size_t i = first; i <= last && i < parts.size(); ++i)
        out.Append(parts[i], false);
}

CSkinFiles::CPath CSkinFiles::Resolve(CLookup& lookup, char const* name)
{
    Vela::Core::CCharString refused;
    CPath path(Vela::Containers::GetAttributeAsPath(lookup.attributes, name, m_RootFolder.GetString(),
                                                    m_OtherAllowedFolder.GetString(), refused));
    std::string const refusedPath(refused.GetString());
    // One lookup can meet the same refused path repeatedly, as when ResolveFileAttribute tries the
    // full name and FindDerived starts with that name again.
    if (!refusedPath.empty() &&
        std::find(lookup.refusedPaths.begin(), lookup.refusedPaths.end(), refusedPath) == lookup.refusedPaths.end())
        lookup.refusedPaths.push_back(refusedPath);
    return path;
}

CSkinFiles::CPath CSkinFiles::FindDerived(CLookup& lookup, CNameParts const& parts)
{
    for (std::size_t count = parts.size(); count > 0; --count)
    {
        Vela::Core::CCharString name;
        Vela::Core::CCharString inserted;
        // The range is inclusive, hence count - 1. For "image", "_over", count 2 reads image_over
        // and inserts nothing; count 1 reads image and inserts "_over", turning knob.png into
        // knob_over.png.
        JoinStringRange(parts, 0, count - 1, name);
        JoinStringRange(parts, count, parts.size(), inserted);
        CPath path = Resolve(lookup, name.GetString());
        if (path != nullptr && InsertBeforeFileExtension(path, inserted.GetString()) && FileExists(path.get()))
            return path;
    }
    return nullptr;
}

CSkinFiles::CPath CSkinFiles::Finish(CLookup const& lookup, CPath result)
{
    // Refusals are reported even when a later candidate gave a result; without a log they are
    // dropped.
    if (m_Log != nullptr)
    {
        for (std::string const& path : lookup.refusedPaths)
            m_Log->AddMessage(Vela::Core::IMessageLog::kError, (path + ": file is outside the skin folder.").c_str(),
                              0);
    }
    return result;
}
}
