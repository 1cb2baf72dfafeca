/*
 * Identifies a folder by the device and inode numbers of its file status, so differently spelled
 * paths to it compare equal.
 */
#include "Vela/System/CFolderIdentity.h"

#include "Platform/System/FileStatus.h"

namespace Vela::System
{
bool CFolderIdentity::Read(char const* path, CFolderIdentity& identity)
{
    std::int64_t entriesChanged = 0;
    return Read(path, identity, entriesChanged);
}

bool CFolderIdentity::Read(char const* path, CFolderIdentity& identity, std::int64_t& entriesChanged)
{
    Platform::System::FileStatus status;
    // Outputs are written only after these tests, so a failure leaves both untouched.
    if (path == nullptr || path[0] == '\0' || !Platform::System::ReadFileStatus(path, status) ||
        status.kind != Platform::System::EFileKind::Folder)
        return false;
    identity.device = status.device;
    identity.inode = status.inode;
    entriesChanged = status.modifiedNanoseconds;
    return true;
}
}
