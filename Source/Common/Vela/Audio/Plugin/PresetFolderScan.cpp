#include "Vela/Audio/Plugin/PresetFolderScan.h"

#include "Vela/Core/CCharString.h"
#include "Vela/System/CDirectoryWalker.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/CFolderIdentity.h"
#include "Vela/System/FileSystem.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr char kPresetExtension[] = ".preset";

struct CEntry
{
    std::string name;
    std::string path;
    bool isFolder;
};

// The folder's entries but "." and "..", in byte order of their names.
std::vector<CEntry> ListEntries(char const* folder)
{
    std::vector<CEntry> entries;
    System::CDirectoryWalker walker(folder);
    for (walker.First(); !walker.IsEnd(); walker.Next())
    {
        char const* const name = walker.GetValue();
        if (name == nullptr || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        System::CFilePath path(folder);
        path.Append(name);
        entries.push_back({name, path.GetString(), System::IsFolder(path.GetString())});
    }
    std::sort(entries.begin(), entries.end(),
              [](CEntry const& a, CEntry const& b) { return std::strcmp(a.name.c_str(), b.name.c_str()) < 0; });
    return entries;
}

bool HasPresetExtension(char const* name)
{
    Core::CCharString const extension(System::CFilePath(name).GetExtension(), true);
    return extension == kPresetExtension;
}

void Scan(char const* folder, CPresetsFolder& node, CPresetFiles& presets, IPresetOwner* owner, int indexBase,
          std::vector<System::CFolderIdentity>& path)
{
    std::vector<CEntry> const entries = ListEntries(folder);
    for (CEntry const& entry : entries)
    {
        if (!entry.isFolder)
            continue;
        System::CFolderIdentity identity;
        if (!System::CFolderIdentity::Read(entry.path.c_str(), identity) ||
            std::find(path.begin(), path.end(), identity) != path.end())
            continue;
        path.push_back(identity);
        Scan(entry.path.c_str(), node.AddSubFolder(entry.name.c_str()), presets, owner, indexBase, path);
        path.pop_back();
    }
    for (CEntry const& entry : entries)
    {
        if (entry.isFolder || !HasPresetExtension(entry.name.c_str()))
            continue;
        int const position = presets.GetCount();
        presets.SetCount(position + 1, false);
        CXMLPresetFile& preset = presets.GetItem(position);
        preset.SetOwner(owner);
        preset.SetFile(indexBase + position, entry.path.c_str());
        node.AddItem(position);
    }
}
}

void ScanPresetFolder(char const* folder, CPresetsFolder& node, CPresetFiles& presets, IPresetOwner* owner,
                      int indexBase)
{
    if (folder == nullptr || folder[0] == '\0')
        return;
    std::vector<System::CFolderIdentity> path;
    System::CFolderIdentity identity;
    if (!System::CFolderIdentity::Read(folder, identity))
        return;
    path.push_back(identity);
    Scan(folder, node, presets, owner, indexBase, path);
}
}
