/*
 * Answers questions about paths from one platform status read and creates folders, treating a null
 * or empty path as a plain false.
 */
#include "Vela/System/FileSystem.h"

#include "Platform/System/FileStatus.h"
#include "Platform/System/Folders.h"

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
    return IsUsable(path) && Platform::System::CreatePrivateFolder(path);
}

bool IsFolder(char const* path)
{
    Platform::System::FileStatus status;
    // The order matters: the status is looked at last, once the read has filled it in.
    return IsUsable(path) && Platform::System::ReadFileStatus(path, status) &&
           status.kind == Platform::System::EFileKind::Folder;
}

bool IsRegularFile(char const* path)
{
    Platform::System::FileStatus status;
    return IsUsable(path) && Platform::System::ReadFileStatus(path, status) &&
           status.kind == Platform::System::EFileKind::File;
}

bool FileExists(char const* path)
{
    Platform::System::FileStatus status;
    // The kind is not tested, so a folder counts as existing too.
    return IsUsable(path) && Platform::System::ReadFileStatus(path, status);
}
}
