#pragma once

namespace Vela::Graphics
{
// Makes the fonts of a skin's font file available to the fonts made afterwards, in the
// framework's own font configuration only (the host's is left alone). False for a null or
// empty path, a missing file or one without fonts; true for a path already loaded.
// Thread: GUI.
bool LoadFontFile(char const* path);
// Fonts once loaded stay available to the process: the font configuration cannot drop one
// application font, so this does nothing.
// Thread: GUI.
void UnloadFontFile(char const* path);
}
