#pragma once

#include <string>

namespace Platform::Graphics
{
// Fonts: a face found by family name, at a size in user-space units (one unit is one pixel
// under the identity transformation). Reference counted like every object of this module: a
// create call gives one reference, Release gives one back, and the last one frees the font.
// Used on the GUI thread.
class CNativeFont;

// The weight and slant of a face.
struct CFontTraits
{
    bool bold = false;
    bool italic = false;
};

// The size a font gets when asked for size 0.
constexpr double kDefaultFontSize = 12.0;

// The regular face of the family (UTF-8) at the size; 0 gives kDefaultFontSize. A family the
// machine does not have gives the default face (DejaVu Sans, or the machine's best match when
// that is missing too). Null for a null name, a name that is not valid UTF-8, a size that is
// negative or not finite, or when no face at all is found.
// Thread: GUI.
CNativeFont* CreateFont(char const* family, double size);
// The face of the font's family with the traits, at the font's size; null when the family
// has no such face (the caller then keeps the original) or for a null font.
// Thread: GUI.
CNativeFont* CreateFontCopyWithTraits(CNativeFont const* font, CFontTraits const& traits);
// The user interface font, DejaVu Sans at 13 units, with one reference for the caller.
// Thread: GUI.
CNativeFont* CreateSystemUIFont();
// Adds a reference and returns the font; null gives null.
// Thread: GUI.
CNativeFont* Retain(CNativeFont* font);
// Gives back a reference; the last one frees the font. Null does nothing.
// Thread: GUI.
void Release(CNativeFont* font);

// Makes the fonts of a file (UTF-8 path) available by family to the fonts made afterwards,
// in this module's own font configuration only (the host's is left alone). False for a null
// or empty path, a file that cannot be read or holds no font; true for a path already added,
// which is not added again.
// Thread: GUI.
bool RegisterFontFile(char const* path);
// How many fonts are alive, for leak checks.
// Thread: GUI.
int CountLiveFonts();

// The family of the face as ASCII text; empty when it holds other characters, or for null.
// Thread: GUI.
std::string GetFontFamilyName(CNativeFont const* font);
// The size in user-space units; 0 for null.
// Thread: GUI.
double GetFontSize(CNativeFont const* font);
// The face's traits; none for null.
// Thread: GUI.
CFontTraits GetFontTraits(CNativeFont const* font);
}
