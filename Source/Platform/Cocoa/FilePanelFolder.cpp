/*
 * Turns typed paths, file names and the disk's contents into what the panel can use: absolute
 * folder paths, sorted entries, and sentences that say why something is refused or not found.
 * Nothing is remembered between calls; the answers come from the arguments, the file system and
 * $HOME. Path resolution works on text alone and never asks the disk, while the kind checks go
 * through ReadKind. ListFolder, DescribeMissingPath and ChooseStartFolder combine the two.
 */
#include "Platform/Cocoa/FilePanelFolder.h"

#include "Platform/System/FileStatus.h"
#include "Platform/System/Folders.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace Platform::Cocoa
{
namespace
{
// A HOME that is unset, empty or relative gives "/", so the result is absolute in every case.
std::string GetHomeFolder()
{
    char const* const home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? home : "/";
}

// Whether the byte continues a UTF-8 character rather than begins one.
bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The characters of the UTF-8 text: what the user sees and counts as letters.
std::size_t CountLetters(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return !IsContinuationByte(byte); }));
}

// Leaves the kind untouched when the status cannot be read, so callers must test the result before
// they use it.
bool ReadKind(std::string const& path, Platform::System::EFileKind& kind)
{
    Platform::System::FileStatus status;
    if (!Platform::System::ReadFileStatus(path.c_str(), status))
        return false;
    kind = status.kind;
    return true;
}
}

std::string ResolveFolderPath(std::string const& path, std::string const& base)
{
    std::string full;
    // With the home "/Users/me", "~/Music" becomes "/Users/me//Music"; the split below drops the
    // doubled "/". A "~name" is not expanded and counts as relative to the base.
    if (path == "~" || path.rfind("~/", 0) == 0)
        full = GetHomeFolder() + "/" + path.substr(1);
    else if (!path.empty() && path[0] == '/')
        full = path;
    else
        full = base + "/" + path;

    std::vector<std::string> components;
    std::size_t start = 0;
    // The "<=" allows one last pass at the very end of the text, which yields an empty component
    // and is skipped. "/a/../b/" splits into "", "a", "..", "b" and "", and resolves to "/b".
    while (start <= full.size())
    {
        std::size_t end = full.find('/', start);
        if (end == std::string::npos)
            end = full.size();
        std::string const component = full.substr(start, end - start);
        if (component == "..")
        {
            // At the root there is nothing to pop, so "/../a" stays "/a".
            if (!components.empty())
                components.pop_back();
        }
        else if (!component.empty() && component != ".")
            components.push_back(component);
        start = end + 1;
    }
    std::string resolved;
    for (std::string const& component : components)
        resolved += "/" + component;
    return resolved.empty() ? "/" : resolved;
}

std::string GetParentFolder(std::string const& folder)
{
    // Expects no trailing "/": "/a/b" gives "/a", but "/a/b/" would give "/a/b". A "/" at position
    // 0 is the root itself and must not be cut off.
    std::size_t const slash = folder.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : folder.substr(0, slash);
}

std::string JoinPath(std::string const& folder, std::string const& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

bool IsFolder(std::string const& path)
{
    Platform::System::EFileKind kind = Platform::System::EFileKind::Other;
    return ReadKind(path, kind) && kind == Platform::System::EFileKind::Folder;
}

bool IsNonFolder(std::string const& path)
{
    // Not the negation of IsFolder: for a path that leads nowhere both answer false.
    Platform::System::EFileKind kind = Platform::System::EFileKind::Folder;
    return ReadKind(path, kind) && kind != Platform::System::EFileKind::Folder;
}

bool IsFile(std::string const& path)
{
    Platform::System::EFileKind kind = Platform::System::EFileKind::Other;
    return ReadKind(path, kind) && kind == Platform::System::EFileKind::File;
}

bool HasAllowedType(std::string const& name, bool allTypes, std::vector<std::string> const& types)
{
    if (allTypes)
        return true;
    // Only the last "." counts: "a.tar.gz" has the type "gz". A name without one has no type and
    // is refused unless all types are allowed.
    std::size_t const dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string const extension = name.substr(dot + 1);
    return std::find(types.begin(), types.end(), extension) != types.end();
}

std::string RefuseSaveName(std::string const& folder, std::string const& name, std::size_t appended)
{
    if (!name.empty() && name[0] == '.')
        return "A name cannot begin with \".\".";
    // Without a "." the stem is the whole name. An empty stem passes the test too, so an empty
    // name is refused here. The cast matters because isspace takes no negative values, which bytes
    // of UTF-8 can be as plain char.
    std::size_t const extension = name.rfind('.');
    std::string const stem = name.substr(0, extension);
    if (std::all_of(stem.begin(), stem.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }))
        return "A name cannot be only spaces.";
    std::size_t const longest = Platform::System::ReadMaxNameLength(folder.c_str());
    if (name.size() > longest)
    {
        // The file system counts bytes, the user letters (an accented one takes two bytes or
        // more): the line tells how many of the letters typed fit whole.
        std::size_t const typed = name.size() - appended;
        // With a limit of 255, 4 appended bytes and a name of 300 bytes, 296 were typed and 251 of
        // them have room. The appended count must not exceed the name's size, since the
        // subtraction above is unsigned.
        std::size_t room = std::min(longest > appended ? longest - appended : 0, typed);
        // When the cut falls inside a character, it moves back to that character's first byte, so
        // a letter that fits only in part is not counted.
        while (room > 0 && room < typed && IsContinuationByte(name[room]))
            --room;
        return "Too long: only the first " + std::to_string(CountLetters(std::string_view(name).substr(0, room))) +
               " of these " + std::to_string(CountLetters(std::string_view(name).substr(0, typed))) + " letters fit.";
    }
    return {};
}

std::string DescribeMissingPath(std::string const& typed, std::string const& base, bool filesShown)
{
    std::string named = typed;
    // A trailing "/" asks for a folder, so it is remembered before it is stripped: the message
    // then speaks of a folder alone, even where files are shown.
    bool const folderTyped = named.size() > 1 && named.back() == '/';
    while (named.size() > 1 && named.back() == '/')
        named.pop_back();
    std::string const path = ResolveFolderPath(named, base);
    std::size_t const slash = named.rfind('/');
    // For "Music/Old/a" without a folder "Music/Old", the message names "Music/Old" as typed. A
    // name with no "/", or only a leading one, has no folder part to name and falls through.
    if (!IsFolder(GetParentFolder(path)) && slash != std::string::npos && slash > 0)
        return "There is no folder \"" + named.substr(0, slash) + "\".";
    if (filesShown && !folderTyped)
        return "There is no file or folder \"" + named + "\".";
    return "There is no folder \"" + named + "\".";
}

bool ListFolder(std::string const& folder, bool filesShown, bool allTypes, std::vector<std::string> const& types,
                std::vector<FilePanelEntry>& entries)
{
    entries.clear();
    Platform::System::FolderListing* const listing = Platform::System::OpenFolderListing(folder.c_str());
    if (listing == nullptr)
        return false;
    std::vector<std::string> folders;
    std::vector<std::string> files;
    while (char const* const entry = Platform::System::ReadFolderEntry(listing))
    {
        std::string const name = entry;
        if (name.empty() || name[0] == '.')
            continue;
        Platform::System::EFileKind kind = Platform::System::EFileKind::Other;
        // An entry whose status cannot be read, such as one deleted since the listing opened, is
        // left out instead of failing the whole listing.
        if (!ReadKind(JoinPath(folder, name), kind))
            continue;
        if (kind == Platform::System::EFileKind::Folder)
            folders.push_back(name);
        else if (kind == Platform::System::EFileKind::File && filesShown && HasAllowedType(name, allTypes, types))
            files.push_back(name);
    }
    Platform::System::CloseFolderListing(listing);
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    for (std::string& name : folders)
        entries.push_back({std::move(name), true});
    for (std::string& name : files)
        entries.push_back({std::move(name), false});
    return true;
}

std::string ChooseStartFolder(std::string const& directory, std::string const& file)
{
    // A relative directory is passed over before the disk is asked, since it would be looked up
    // from the process's working directory.
    if (!directory.empty() && directory[0] == '/' && IsFolder(directory))
        return ResolveFolderPath(directory, "/");
    std::size_t const slash = file.rfind('/');
    if (slash != std::string::npos && file[0] == '/')
    {
        // The "/" is kept so that "/a.txt" gives "/" and not an empty path; ResolveFolderPath then
        // removes it from longer ones.
        std::string const folder = file.substr(0, slash + 1);
        if (IsFolder(folder))
            return ResolveFolderPath(folder, "/");
    }
    return ResolveFolderPath(GetHomeFolder(), "/");
}
}
