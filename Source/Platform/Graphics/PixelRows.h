#pragma once

#include <cstdint>

namespace Platform::Graphics
{
// The pixel layouts of PixelFormats.h (internal to this module). Cairo draws 32-bit
// premultiplied pixels only; the others are converted row by row with these.
enum class EPixelFormat
{
    Grey8,
    RGB555,
    BGR24,
    PremultipliedARGB32,
};

// Bytes of one pixel: 1, 2, 3 or 4.
int GetBytesPerPixel(EPixelFormat format);

// Writes count 32-bit pixels from a row of the format; pixels without alpha become opaque.
// Thread: any.
void ExpandRow(EPixelFormat format, std::uint8_t const* source, std::uint32_t* target, int count);
// Writes count pixels of the grey or the 16-bit format from opaque 32-bit pixels.
// Thread: any.
void CollapseRow(EPixelFormat format, std::uint32_t const* source, std::uint8_t* target, int count);
}
