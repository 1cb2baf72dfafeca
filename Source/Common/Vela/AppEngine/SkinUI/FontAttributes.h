#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"
#include "Vela/Graphics/IFontDescription.h"

namespace Vela::AppEngine
{
// Changes a font description in place from an element's font attributes, in this order:
// "font_face"; "font_size" (a height with the natural width, "%" scales height and width,
// "+" or "-" adds to the height, never below 0); "font_height" and "font_width" ("%" scales,
// a sign adds); "font_weight" "bold" or "normal"; "text_decoration" "underline" or "none";
// "font_style" "italic" or "normal"; "font_quality" "default", "anti_alias", "cleartype" or
// "no_anti_alias"; "font_escapement", the angle in degrees. Numbers are read from their
// leading characters and words compared exactly; anything else changes nothing.
// Thread: the one that builds the skin.
void ApplyFontAttributes(Graphics::IFontDescription& font, Containers::IConstNamedAttributes const& attributes);
}
