#pragma once

#include "Vela/Graphics/IFont.h"

namespace Vela::Graphics
{
// The process-wide default font: a shared font with the description of the user interface
// font, resolved within the first call and kept until the image is unloaded. Text drawers
// start from clones of it, and skins' text styles from its description.
// Thread: GUI.
IFont& GetDefaultFont();
// The same object, as a description.
// Thread: GUI.
IFontDescription& GetDefaultFontDescription();
}
