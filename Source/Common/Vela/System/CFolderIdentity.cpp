#include "Vela/System/CFolderIdentity.h"

#include "Platform/System/FileStatus.h"

namespace Vela::System
{
bool CFolderIdentity::Read(char const* path, CFolderIdentity& identity)
{
    Platform::System::FileStatus status;
    if (path == nullptr || path[0] == '\0' || !Platform::System::ReadFileStatus(path, status) ||
        status.kind != Platform::System::EFileKind::Folder)
        return false;
    identity.device = status.device;
    identity.inode = status.inode;
    return true;
}
}
