/*
 * Asks the file system about a path through stat and pathconf, and turns the answers into
 * fixed-width values or a fallback.
 */
#include "Platform/System/FileStatus.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::System
{
bool ReadFileStatus(char const* path, FileStatus& status)
{
    struct stat info;
    if (path == nullptr || stat(path, &info) != 0)
        return false;
    status.kind = S_ISREG(info.st_mode)   ? EFileKind::File
                  : S_ISDIR(info.st_mode) ? EFileKind::Folder
                                          : EFileKind::Other;
    status.device = static_cast<std::uint64_t>(info.st_dev);
    status.inode = static_cast<std::uint64_t>(info.st_ino);
    // A negative size cast straight to unsigned would become huge, so it counts as 0.
    status.size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    // Widened before multiplying: 2 s and 5 ns give 2,000,000,005.
    status.modifiedNanoseconds =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return true;
}

std::size_t ReadMaxNameLength(char const* folder)
{
    // pathconf answers -1 for an error and also for no fixed limit; both end in NAME_MAX.
    long const longest = folder != nullptr ? pathconf(folder, _PC_NAME_MAX) : -1;
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}
}
