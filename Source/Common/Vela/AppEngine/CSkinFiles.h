#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/INamedAttributes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vela::Core
{
class IMessageLog;
}

namespace Vela::AppEngine
{
// The files a skin names in its attributes: every name resolves against the root file's
// folder and must stay in it or in the one other folder the parser's client allows (the
// plug-in's data folder). Whether a file exists is asked once per path. Owned by the
// skin parser, which logs through it.
// Thread: as the parser, one thread at a time.
class CSkinFiles
{
public:
    // The texts whose concatenation names an attribute ("image", "_over" name
    // "image_over"); null entries count as empty.
    using CNameParts = std::vector<char const*>;
    // A resolved path, or null.
    using CPath = std::unique_ptr<char[]>;

    // The log is not owned and may be null.
    explicit CSkinFiles(Vela::Core::IMessageLog* log);

    // Up to and including the last '/'; empty outside a parse.
    void SetRootFolder(char const* folder) { m_RootFolder = folder; }
    char const* GetRootFolder() const { return m_RootFolder.GetString(); }
    // Empty (the default) allows none.
    void SetOtherAllowedFolder(char const* folder) { m_OtherAllowedFolder = folder; }

    // Whether a file is at path, asking the file system once per path until
    // ClearAnswers. Null or empty: false, not remembered.
    bool FileExists(char const* path);
    void ClearAnswers();

    // The attribute's file: its value joined to the root folder, "." and ".." resolved.
    // Null when the attribute is absent, and when the file leaves the allowed folders,
    // which logs the error "<path>: file is outside the skin folder." Nothing is asked
    // of the disk.
    CPath ResolvePathAttribute(Vela::Containers::IConstNamedAttributes const& attributes, char const* name);

    // The attribute name + nameSuffix; otherwise the attribute name with fileSuffix
    // inserted before its file name's extension (nothing inserted without one).
    // Null when neither exists. No existence test.
    CPath GetFilePathAttribute(Vela::Containers::IConstNamedAttributes const& attributes, char const* name,
                               char const* nameSuffix, char const* fileSuffix);
    // The attribute named by all parts. No existence test.
    CPath GetFilePathAttributeByParts(Vela::Containers::IConstNamedAttributes const& attributes,
                                      CNameParts const& parts);
    // For k from the last part down to the first: the attribute named by parts 0..k with
    // parts k+1.. inserted before its file name's extension, when that file exists. A
    // name without an extension takes no inserted text, so it is no candidate.
    CPath FindExistingDerivedFile(Vela::Containers::IConstNamedAttributes const& attributes, CNameParts const& parts);
    // The attribute named by all parts, unchecked; otherwise the first existing file
    // derived from ever shorter leading parts ("image", "_over": knob_over.png, then
    // knob.png).
    CPath ResolveFileAttribute(Vela::Containers::IConstNamedAttributes const& attributes, CNameParts const& parts);
    // The attribute named by all parts and suffixes, unchecked; otherwise the first
    // existing file derived from ever shorter leading parts followed by ever shorter
    // trailing suffixes. At least one suffix is always inserted: a mask never falls back
    // to its image.
    CPath ResolveSuffixedFileAttribute(Vela::Containers::IConstNamedAttributes const& attributes,
                                       CNameParts const& parts, CNameParts const& suffixes);

    // out = first followed by second (null: nothing).
    static void JoinStrings(char const* first, char const* second, Vela::Core::CCharString& out);
    // out = parts first..last joined; last is clamped to the end, and first past it
    // gives the empty text.
    static void JoinStringRange(CNameParts const& parts, std::size_t first, std::size_t last,
                                Vela::Core::CCharString& out);

private:
    // One public lookup: its attributes and the refused paths, logged once each at its end.
    struct CLookup;

    CPath Resolve(CLookup& lookup, char const* name);
    CPath FindDerived(CLookup& lookup, CNameParts const& parts);
    CPath Finish(CLookup const& lookup, CPath result);

    Vela::Core::IMessageLog* m_Log;
    Vela::Core::CCharString m_RootFolder;
    Vela::Core::CCharString m_OtherAllowedFolder;
    std::unordered_map<std::string, bool> m_ExistingFiles;
};
}
