/*
 * Converts skin file paths between their stored form and the form used for loading; the two
 * functions are each other's counterpart for files inside the data folder.
 */
#include "Vela/Audio/Plugin/StoredSkinFile.h"

#include "Vela/System/CFilePath.h"

#include <cstdio>

namespace Vela::Audio::Plugin
{
Vela::Core::CCharString MakeStoredSkinFile(char const* path, char const* dataFolder)
{
    Vela::System::CFilePath relative(path);
    if (relative.MakeRelativeTo(dataFolder))
        return Vela::Core::CCharString(relative.GetString());
    return Vela::Core::CCharString(path != nullptr ? path : "");
}

bool ResolveStoredSkinFile(char const* stored, char const* dataFolder, Vela::Core::CCharString& resolved)
{
    Vela::System::CFilePath path(stored);
    path.Normalize();
    // Absolute paths leave here, before the dot components are resolved, so the refusal below
    // concerns relative ones only.
    if (path.GetString()[0] == '/')
    {
        resolved = path.GetString();
        return true;
    }
    if (!path.ResolveDotComponents() || path.GetString()[0] == '\0')
    {
        std::fprintf(stderr,
                     "Skin file \"%s\" refused: a stored relative skin path must name a file inside the data "
                     "folder; the factory default skin is used instead\n",
                     stored != nullptr ? stored : "");
        return false;
    }
    // With the data folder "/data", "a/../b" has become "b" and now gives "/data/b".
    path.MakeAbsolute(dataFolder);
    resolved = path.GetString();
    return true;
}
}
