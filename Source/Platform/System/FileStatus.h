#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform::System
{
enum class EFileKind
{
    File,
    Folder,
    Other // a device, a FIFO, a socket
};

// What a path leads to. The device and the inode together tell which file it is: two
// paths lead to the same file exactly when both are equal.
struct FileStatus
{
    EFileKind kind = EFileKind::Other;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // In bytes; meaningful for a regular file only.
    std::uint64_t size = 0;
    // The last change of its contents (for a folder: an entry added, removed or renamed), in
    // nanoseconds since 1970 on the file system's clock, which moves in ticks of milliseconds.
    std::int64_t modifiedNanoseconds = 0;
};

// The status of what the path leads to, links followed. False, status untouched, for a
// null path and when nothing can be reached there (also a link that leads nowhere).
// Thread: any.
bool ReadFileStatus(char const* path, FileStatus& status);

// The longest name, in bytes, that the file system holding the folder takes for an entry of it
// (its NAME_MAX); 255, the limit of the common Linux file systems, for a null path and when the
// folder cannot be asked (a missing one).
// Thread: any.
std::size_t ReadMaxNameLength(char const* folder);
}
