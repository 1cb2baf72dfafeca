#pragma once

#include "Vela/Graphics/CFontManager.h"

namespace Vela::GUI
{
// The process-wide services widgets and the skin builder reach by plain functions.

// The provider of the skin's shared fonts.
// Thread: GUI.
Graphics::CFontManager& GetFontManager();
}
