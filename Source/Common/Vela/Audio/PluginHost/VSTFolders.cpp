/*
 * Builds the ordered list of folders that may hold VST 2 plug-ins and looks a library up in it by
 * name. Every candidate folder, whether from the environment or from the fixed tables, goes
 * through one helper that normalises it and drops repeats, so the first mention decides its rank.
 * Nothing is cached: each call reads the environment again, so a changed variable shows in the
 * next list.
 */
#include "Vela/Audio/PluginHost/VSTFolders.h"

#include "Vela/System/CFilePath.h"
#include "Vela/System/FileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Vela::Audio::PluginHost
{
namespace
{
// The conventions of Linux hosts, after the user's own folders.
constexpr char const* kHomeFolders[] = {".vst", ".lxvst"};
constexpr char const* kSystemFolders[] = {"/usr/local/lib/vst", "/usr/local/lib/lxvst", "/usr/lib/vst",
                                          "/usr/lib/lxvst"};

// The length is passed separately because an entry may sit in the middle of a colon-separated
// string, with no terminator of its own.
void AddFolder(std::vector<Core::CCharString>& folders, char const* start, std::size_t length)
{
    if (length == 0)
        return;
    Core::CCharString folder;
    folder.Append(start, static_cast<int>(length), true);
    System::CFilePath path(folder);
    path.Normalize();
    Core::CCharString normalised(path.GetString());
    // Compares normalised text, so two spellings that normalise alike count as one folder.
    bool const known = std::any_of(folders.begin(), folders.end(),
                                   [&normalised](Core::CCharString const& other) { return !(other != normalised); });
    if (!known)
        folders.push_back(normalised);
}

void AddVariable(std::vector<Core::CCharString>& folders, char const* variable)
{
    char const* entries = std::getenv(variable);
    while (entries != nullptr && entries[0] != '\0')
    {
        char const* const colon = std::strchr(entries, ':');
        // With "/a:/b" the first round takes two characters and goes on at "/b", which has no
        // colon and ends the loop.
        std::size_t const length = colon != nullptr ? static_cast<std::size_t>(colon - entries) : std::strlen(entries);
        AddFolder(folders, entries, length);
        entries = colon != nullptr ? colon + 1 : nullptr;
    }
}
}

std::vector<Core::CCharString> GetVSTSearchFolders()
{
    std::vector<Core::CCharString> folders;
    AddVariable(folders, "VST_PATH");
    AddVariable(folders, "LXVST_PATH");
    char const* const home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
    {
        for (char const* const name : kHomeFolders)
        {
            System::CFilePath path(home);
            path.Append(name);
            AddFolder(folders, path.GetString(), std::strlen(path.GetString()));
        }
    }
    for (char const* const folder : kSystemFolders)
        AddFolder(folders, folder, std::strlen(folder));
    return folders;
}

Core::CCharString GetDefaultVSTFolder()
{
    // The system folders are added whatever the environment holds, so the list is never empty
    // here.
    return GetVSTSearchFolders().front();
}

char const* GetVSTFileExtension()
{
    return "so";
}

Core::CCharString FindVSTPlugin(char const* name)
{
    if (name == nullptr || name[0] == '\0')
        return Core::CCharString();
    Core::CCharString file(name);
    file.Append(".", true);
    file.Append(GetVSTFileExtension(), true);
    // An absolute name skips the search list: the file is there or the result is empty.
    if (name[0] == '/')
        return System::FileExists(file) ? file : Core::CCharString();
    for (Core::CCharString const& folder : GetVSTSearchFolders())
    {
        System::CFilePath path(folder);
        path.Append(file);
        if (System::FileExists(path.GetString()))
            return Core::CCharString(path.GetString());
    }
    return Core::CCharString();
}
}
