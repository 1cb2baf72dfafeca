#include "Vela/Audio/Plugin/PresetFolderScan.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/CCharString.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CDirectoryWalker.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/CFolderIdentity.h"
#include "Vela/System/FileSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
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

// A listing is reused only when it was taken two seconds or more after the folder last changed:
// the file system's clock moves in ticks, so a change within the tick of the listing could
// leave the folder's change time as it was.
constexpr std::int64_t kSettledNanoseconds = 2000000000;

// A folder's listing, and the folder's identity and change time when it was taken.
struct CListing
{
    System::CFolderIdentity identity;
    std::int64_t changed = 0;
    bool settled = false;
    std::vector<CEntry> entries;
};

// Every instance of a plug-in scans the same preset folders: the listings of the process,
// by folder path.
struct CListings
{
    System::CCriticalSection lock{Platform::Locks::ELock::PresetListings};
    std::map<std::string, CListing> byFolder;
};

CListings& Listings()
{
    static CListings listings;
    return listings;
}

std::int64_t NowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The folder's entries but "." and "..", in byte order of their names, as listed now.
std::vector<CEntry> ReadEntries(char const* folder)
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

// ReadEntries, or the process's listing of the folder while the folder has not changed since
// it was taken.
std::vector<CEntry> ListEntries(char const* folder)
{
    std::int64_t const now = NowNanoseconds();
    CListing listing;
    if (!System::CFolderIdentity::Read(folder, listing.identity, listing.changed))
        return {};
    CListings& listings = Listings();
    {
        Core::CAutoLock const lock(&listings.lock);
        auto const found = listings.byFolder.find(folder);
        if (found != listings.byFolder.end() && found->second.settled && found->second.identity == listing.identity &&
            found->second.changed == listing.changed)
            return found->second.entries;
    }
    listing.settled = now - listing.changed >= kSettledNanoseconds;
    listing.entries = ReadEntries(folder);
    Core::CAutoLock const lock(&listings.lock);
    return (listings.byFolder[folder] = std::move(listing)).entries;
}

bool HasPresetExtension(char const* name)
{
    Core::CCharString const extension(System::CFilePath(name).GetExtension(), true);
    return extension == kPresetExtension;
}

// What the walk found in one folder: its sub-folders, each walked in full, and its preset files.
struct CFound
{
    std::string name;
    std::vector<CFound> subFolders;
    std::vector<std::string> presets;
};

// Walks folder depth first; path holds the identities of the folders being walked, so that a
// link back to one of them is skipped.
void Walk(char const* folder, CFound& found, std::vector<System::CFolderIdentity>& path)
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
        found.subFolders.push_back({entry.name, {}, {}});
        Walk(entry.path.c_str(), found.subFolders.back(), path);
        path.pop_back();
    }
    for (CEntry const& entry : entries)
    {
        if (!entry.isFolder && HasPresetExtension(entry.name.c_str()))
            found.presets.push_back(entry.path);
    }
}

int CountPresets(CFound const& found)
{
    int count = static_cast<int>(found.presets.size());
    for (CFound const& subFolder : found.subFolders)
        count += CountPresets(subFolder);
    return count;
}

// Writes what the walk found into node and into presets from position next on, in the walk's
// order: a folder's sub-folders before its own files. Each list is sized once: growing the
// preset list or a node one entry at a time copies every entry at each step, and a user's
// tens of thousands of presets made that minutes.
void Fill(CFound const& found, CPresetsFolder& node, CPresetFiles& presets, IPresetOwner* owner, int indexBase,
          int& next)
{
    CPresetsFolder::CSubFolders& subFolders = node.GetSubFolders();
    int const firstSubFolder = subFolders.GetCount();
    subFolders.SetCount(firstSubFolder + static_cast<int>(found.subFolders.size()), false);
    for (std::size_t i = 0; i < found.subFolders.size(); ++i)
    {
        // A slot kept from before a shrink may still hold an old node.
        CPresetsFolder& subFolder = subFolders.GetItem(firstSubFolder + static_cast<int>(i));
        subFolder = CPresetsFolder(found.subFolders[i].name.c_str());
        Fill(found.subFolders[i], subFolder, presets, owner, indexBase, next);
    }
    auto& items = node.GetItems();
    int const firstItem = items.GetCount();
    items.SetCount(firstItem + static_cast<int>(found.presets.size()));
    for (std::size_t i = 0; i < found.presets.size(); ++i)
    {
        CXMLPresetFile& preset = presets.GetItem(next);
        preset.SetOwner(owner);
        preset.SetFile(indexBase + next, found.presets[i].c_str());
        items.SetValue(firstItem + static_cast<int>(i), next);
        ++next;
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
    CFound found;
    Walk(folder, found, path);
    int next = presets.GetCount();
    presets.SetCount(next + CountPresets(found), false);
    Fill(found, node, presets, owner, indexBase, next);
}
}
