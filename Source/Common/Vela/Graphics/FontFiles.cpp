/*
 * Loading registers the file with the platform layer; unloading leaves it registered.
 */
#include "Vela/Graphics/FontFiles.h"

#include "Platform/Graphics/Font.h"

namespace Vela::Graphics
{
bool LoadFontFile(char const* path)
{
    return Platform::Graphics::RegisterFontFile(path);
}

void UnloadFontFile(char const*) {}
}
