#pragma once

#include "Vela/Graphics/IFontDescription.h"

namespace Platform::Graphics
{
class CNativeFont;
}

namespace Platform::ObjC
{
struct Object;
}

namespace Vela::Graphics
{
// Between descriptions and the platform's fonts. A native font is an NSFont wrapping a face of
// the text stand-in, so that one handle serves the surface's text, the native controls'
// setFont: and the Cocoa helpers' CastToFont; each holds references as an object of the
// runtime ("retain", and SafeCFRelease to give one back). A height in pixels is the size in
// points × 4/3.

// A new native font (one reference, for the caller) for the description's name (UTF-8),
// height, weight and italic, when the family has that face; null for a name that is not
// valid UTF-8. Height 0 gives the platform's default size. Underline and strike-out are
// drawn by the surface, and width, quality and angle play no part.
// Thread: GUI.
Platform::ObjC::Object* CreateNativeFont(IFontDescription const& description);
// Writes the font's description through the target's setters: no underline or strike-out,
// quality 2, angle 0, width 0, the family name (empty when it is not ASCII), the height
// truncated from the size, italic and weight from the face.
// Thread: GUI.
void ReadFontDescription(Platform::ObjC::Object* font, IFontDescription& target);
// The user interface font, made once and kept for the process; each call hands the caller
// one more reference to give back.
// Thread: GUI.
Platform::ObjC::Object* GetSystemUIFont();
// The face the native font wraps, which text is measured and drawn with; not retained for the
// caller. Null for null and for an object that is no native font.
// Thread: GUI.
Platform::Graphics::CNativeFont* GetTextFont(Platform::ObjC::Object* font);
}
