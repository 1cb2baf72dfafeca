/*
 * Wraps mkdir and the dirent calls; a listing runs from OpenFolderListing through repeated
 * ReadFolderEntry calls to CloseFolderListing, which frees both stream and wrapper.
 */
#include "Platform/System/Folders.h"

#include "Platform/System/FileStatus.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace Platform::System
{
struct FolderListing
{
    DIR* stream;
};

bool CreatePrivateFolder(char const* path)
{
    if (path == nullptr)
        return false;
    if (mkdir(path, S_IRWXU) == 0)
        return true;
    // EEXIST also answers for a plain file, into which nothing could be saved later.
    FileStatus status;
    // errno is tested first, since the stat inside ReadFileStatus may overwrite it. A link to a
    // folder passes too.
    return errno == EEXIST && ReadFileStatus(path, status) && status.kind == EFileKind::Folder;
}

FolderListing* OpenFolderListing(char const* path)
{
    DIR* const stream = path != nullptr ? opendir(path) : nullptr;
    return stream != nullptr ? new FolderListing{stream} : nullptr;
}

char const* ReadFolderEntry(FolderListing* listing)
{
    // readdir also returns null on an error, so a failed read ends the listing like the last
    // entry.
    dirent const* const entry = listing != nullptr ? readdir(listing->stream) : nullptr;
    return entry != nullptr ? entry->d_name : nullptr;
}

void CloseFolderListing(FolderListing* listing)
{
    if (listing == nullptr)
        return;
    closedir(listing->stream);
    delete listing;
}
}
