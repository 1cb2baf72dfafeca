#include "Platform/System/FileContents.h"

#include "Platform/System/FileStatus.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::System
{
namespace
{
// mkstemp's pattern.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

// "." and the name, shortened (at a UTF-8 character's start) as far as the folder's file system
// needs for the name with the suffix to fit its longest name: a target of a name near that
// length is written all the same.
std::string MakeTemporaryName(std::string const& folder, std::string const& name)
{
    std::size_t const longest = ReadMaxNameLength(folder.empty() ? "." : folder.c_str());
    std::size_t const extra = 1 + kTemporarySuffix.size();
    std::size_t kept = longest > extra ? std::min(name.size(), longest - extra) : 0;
    while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    return "." + name.substr(0, kept) + std::string(kTemporarySuffix);
}

bool ReadOpenFile(int fd, std::size_t maxSize, std::string& contents)
{
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > maxSize)
        return false;
    contents.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < contents.size())
    {
        ssize_t const got = read(fd, &contents[done], contents.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        // A file that shrank since fstat ends here.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    contents.resize(done);
    return true;
}

bool WriteAll(int fd, char const* data, std::size_t size)
{
    while (size > 0)
    {
        ssize_t const written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A symbolic link stays a link: the file it points to is replaced.
std::string ResolveTarget(char const* path)
{
    struct stat info;
    if (lstat(path, &info) == 0 && S_ISLNK(info.st_mode))
    {
        char resolved[PATH_MAX];
        if (realpath(path, resolved) != nullptr)
            return resolved;
    }
    return path;
}
}

bool ReadFileContents(char const* path, std::size_t maxSize, std::string& contents)
{
    contents.clear();
    if (path == nullptr)
        return false;
    // O_NONBLOCK keeps a FIFO from blocking the open; the type check then refuses it,
    // a folder or a device.
    int const fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool const ok = ReadOpenFile(fd, maxSize, contents);
    close(fd);
    if (!ok)
        contents.clear();
    return ok;
}

std::FILE* OpenRegularFile(char const* path)
{
    if (path == nullptr)
        return nullptr;
    // As ReadFileContents opens: a FIFO's open does not wait, and the type check refuses it.
    // Reads of a regular file never block, so the flag may stay.
    int const fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat info;
    std::FILE* const file = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? fdopen(fd, "rb") : nullptr;
    if (file == nullptr)
        close(fd);
    return file;
}

bool WriteFileAtomically(char const* path, void const* data, std::size_t size)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    std::string const target = ResolveTarget(path);
    std::size_t const slash = target.rfind('/');
    std::string const folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string const name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty())
        return false;
    // Hidden, and without the target's extension, so that a folder scan for presets
    // never lists a temporary file.
    std::string temporary = folder + MakeTemporaryName(folder, name);
    int const fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    // mkstemp makes the file private; an existing file keeps its permissions, a new
    // one is an ordinary document.
    struct stat info;
    // Where setting it fails (FAT file systems refuse), the file only stays private.
    mode_t const mode = stat(target.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0644;
    static_cast<void>(fchmod(fd, mode));
    bool ok = WriteAll(fd, static_cast<char const*>(data), size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}
}
