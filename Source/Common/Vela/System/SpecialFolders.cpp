#include "Vela/System/SpecialFolders.h"

#include "Platform/System/UserFolders.h"
#include "Vela/System/CFilePath.h"

namespace Vela::System
{
namespace
{
// Settings files join further components to the folder: normalised, a HOME of "/"
// cannot give them a doubled separator.
void HandOut(char* platformFolder, char*& folder)
{
    if (platformFolder == nullptr)
        return;
    CFilePath path(nullptr);
    path.SetPath(platformFolder);
    path.Normalize();
    folder = path.Detach();
}
}

void GetUserDocumentsFolder(char*& folder)
{
    folder = nullptr;
    HandOut(Platform::System::NewUserDocumentsFolder(), folder);
}

void GetUserPreferencesFolder(char*& folder)
{
    folder = nullptr;
    HandOut(Platform::System::NewUserConfigFolder(), folder);
}
}
