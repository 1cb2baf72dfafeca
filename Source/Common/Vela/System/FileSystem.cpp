#include "Vela/System/FileSystem.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Vela::System
{
namespace
{
bool IsUsable(char const* path)
{
    return path != nullptr && path[0] != '\0';
}
}

bool CreateFolder(char const* path)
{
    if (!IsUsable(path))
        return false;
    if (mkdir(path, S_IRWXU) == 0)
        return true;
    // EEXIST also answers for a plain file, into which nothing could be saved later.
    return errno == EEXIST && IsFolder(path);
}

bool IsFolder(char const* path)
{
    struct stat status;
    return IsUsable(path) && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool FileExists(char const* path)
{
    return IsUsable(path) && access(path, F_OK) == 0;
}
}
