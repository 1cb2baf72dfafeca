#pragma once

#include "Platform/Graphics/ImageLimits.h"

#include <cstdint>
#include <functional>

namespace Platform::Graphics
{
// Hands out the buffer a PNG picture of the size is decoded into: width × height 32-bit
// pixels, rows of width × 4 bytes, top row first, which the caller owns; null ends the
// decode as a failure. Called once the header is read and the size has passed the limits of
// ImageLimits.h, before anything of the size is allocated.
using PNGPixelSupplier = std::function<std::uint8_t*(int width, int height)>;

// Decodes the PNG file into the supplied buffer as premultiplied 32-bit pixels in the format
// of PixelFormats.h (a little-endian word: alpha in bits 31-24, then red, green, blue, each
// colour × alpha / 255, truncated): palettes, transparency chunks, 16-bit and packed
// samples and grey are expanded, and pixels without alpha are opaque. hasAlpha tells whether
// a pixel has alpha below 255. False, with hasAlpha false, when the file cannot be read, is
// no PNG or is broken, its size passes the limits, the supplier gives no buffer or shouldStop
// stops the decode between two rows (of the reading or of the premultiplying that follows);
// the buffer's content is then undefined. Errors never end
// the process and print nothing.
// Thread: GUI.
bool DecodePNGFile(char const* path, PNGPixelSupplier const& supplyPixels, bool& hasAlpha,
                   DecodeStopCheck const& shouldStop = {});
}
