#pragma once

#include <cstdint>

namespace Platform::Graphics
{
// The colour model of a picture: one grey channel, or red, green and blue. Made by the
// calls below and released with Release; the framework passes it wherever it describes
// pixels. Used on the GUI thread.
class CColorSpace;

// Pixel formats, chosen by the colour space, the bits per component, the bits per pixel
// and the bitmap info, all little-endian with the picture's top row first in memory:
// | colour space | bits per component | bits per pixel | bitmap info | pixel in memory |
// | grey | 8 | 8 | kBitmapInfoGrey | one grey byte |
// | RGB | 5 | 16 | kBitmapInfoRGB555 | a 16-bit word: red in bits 14-10, green 9-5, blue 4-0, bit 15 unused |
// | RGB | 8 | 32 | kBitmapInfoPremultipliedARGB | a 32-bit word: alpha in bits 31-24, then red, green, blue premultiplied by alpha: the bytes blue, green, red, alpha |
// | RGB | 8 | 24 | kBitmapInfoBGR | three bytes blue, green, red, opaque (images only) |
std::uint32_t constexpr kBitmapInfoGrey = 0;
std::uint32_t constexpr kBitmapInfoRGB555 = 4102;
std::uint32_t constexpr kBitmapInfoPremultipliedARGB = 8194;
std::uint32_t constexpr kBitmapInfoBGR = 0;

// Pictures in the grey, 16-bit and 24-bit formats are drawn through 32-bit pixels. These
// are the rules between the formats, the same as the framework's own pixel access.
// Grey from colour: the average with green counted twice, truncated.
inline int GreyFromRGB(int red, int green, int blue)
{
    return (red + 2 * green + blue) / 4;
}
// A 16-bit channel from an 8-bit one, truncated.
inline int Channel5From8(int channel)
{
    return channel / 8;
}
// An 8-bit channel from a 16-bit one: 0 to 248.
inline int Channel8From5(int channel)
{
    return channel * 8;
}

// A new grey colour space, or null without memory.
// Thread: GUI.
CColorSpace* CreateGreyColorSpace();
// A new RGB colour space, or null without memory.
// Thread: GUI.
CColorSpace* CreateRGBColorSpace();
// Adds a reference and returns the colour space; null gives null.
// Thread: GUI.
CColorSpace* Retain(CColorSpace* colorSpace);
// Gives back a reference; the last one frees the colour space. Null does nothing.
// Thread: GUI.
void Release(CColorSpace* colorSpace);
}
