#include "Vela/System/CFolderIdentity.h"

#include <sys/stat.h>

namespace Vela::System
{
bool CFolderIdentity::Read(char const* path, CFolderIdentity& identity)
{
    struct stat status;
    if (path == nullptr || path[0] == '\0' || stat(path, &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.inode = static_cast<std::uint64_t>(status.st_ino);
    return true;
}
}
