#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What the file panels read of the file system: folder paths as the panel shows them, a
// folder's entries filtered by type, and names checked against the allowed types. Internal
// to this module.
namespace Platform::Cocoa
{
// One entry of a listed folder.
struct FilePanelEntry
{
    std::string m_Name;
    bool m_Folder = false;
};

// The path made absolute against the base (an absolute folder) when it is relative, with every
// "." and ".." resolved by name (".." of "/" is "/"), doubled "/" collapsed and no trailing "/"
// except for "/" itself. A leading "~" (alone or before "/") is the home folder ($HOME, "/"
// without one).
// Thread: any.
std::string ResolveFolderPath(std::string const& path, std::string const& base);

// The folder that holds the path ("/" for "/" and the folders right under it).
// Thread: any.
std::string GetParentFolder(std::string const& folder);

// The path of the name inside the folder.
// Thread: any.
std::string JoinPath(std::string const& folder, std::string const& name);

// Whether the path leads to a folder (links followed).
// Thread: any.
bool IsFolder(std::string const& path);
// Whether the path leads to anything but a folder (a file, a device).
// Thread: any.
bool IsNonFolder(std::string const& path);
// Whether the path leads to a regular file (links followed).
// Thread: any.
bool IsFile(std::string const& path);

// Whether the name's extension (after its last ".") is one of the types, case-sensitively;
// every name is when allTypes is set.
// Thread: any.
bool HasAllowedType(std::string const& name, bool allTypes, std::vector<std::string> const& types);

// Why a save panel refuses the file name (its type appended) in the folder, or empty when it
// takes it: a name that begins with "." makes a hidden file, which the lists leave out, one that
// is only spaces before its extension makes a file that lists with a blank name, and one longer
// in UTF-8 than the folder's file system takes could not be written. The last is told in the
// letters that the user typed: how many of them fit whole, the appended bytes (the type the
// panel added), which they never typed, left out.
// Thread: any.
std::string RefuseSaveName(std::string const& folder, std::string const& name, std::size_t appended);

// What the status line says of a path typed into the folder field (relative to the base) that
// leads nowhere: the folder that it names and that does not exist, or else that its folder holds
// no file or folder (no folder, in a panel that shows no files) of its name.
// Thread: any.
std::string DescribeMissingPath(std::string const& typed, std::string const& base, bool filesShown);

// The folder's entries that the panel lists: its sub-folders, then (with files shown) its files
// of the allowed types, each group sorted by name in byte order; hidden entries (a leading ".")
// and what is neither file nor folder are left out. False, with no entries, when the folder
// cannot be read.
// Thread: any.
bool ListFolder(std::string const& folder, bool filesShown, bool allTypes, std::vector<std::string> const& types,
                std::vector<FilePanelEntry>& entries);

// Where a run opens: the directory when it is an absolute path to a folder, else the folder of
// an absolute file path when that folder exists, else the home folder ("/" without one).
// Thread: any.
std::string ChooseStartFolder(std::string const& directory, std::string const& file);
}
