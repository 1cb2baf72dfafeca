#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace Platform::System
{
// Reads the whole regular file at the path into contents. False, with contents empty,
// for a null path, when the path leads to no regular file (a folder, a FIFO or a device
// is refused without blocking), when the file holds more than maxSize bytes, and on a
// read error. A file that shrinks while it is read gives what it still holds.
// Thread: any; blocks on the disk.
bool ReadFileContents(char const* path, std::size_t maxSize, std::string& contents);

// The regular file at the path, opened for reading as "rb" for a reader that takes a stream
// (the image decoders); the caller closes it with fclose. Null for a null path, when the path
// leads to no regular file (a folder, a FIFO or a device is refused without blocking) and when
// it cannot be opened.
// Thread: any.
std::FILE* OpenRegularFile(char const* path);

// Closes a file that OpenRegularFile opened, as its owner goes.
struct CFileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using CUniqueFile = std::unique_ptr<std::FILE, CFileCloser>;

// Replaces the file at the path with the bytes, all or nothing: they go to a hidden
// temporary file beside it (its name shortened where the target's is near the longest name
// that the file system takes), reach the disk, and the temporary file is renamed over the
// target, so that a crash or a full disk leaves the old file whole. A symbolic link
// stays a link: the file it leads to is replaced. An existing file keeps its permissions;
// a new one is readable by all and writable by its owner. False, with the target
// untouched and no temporary file left, for a null or empty path, a path that ends in
// '/' or names a folder, a missing folder, and any write error.
// Thread: any; blocks on the disk.
bool WriteFileAtomically(char const* path, void const* data, std::size_t size);
}
