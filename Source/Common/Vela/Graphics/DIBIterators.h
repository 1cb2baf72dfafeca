#pragma once

#include "Vela/Graphics/CRGBColor.h"

#include <cstddef>
#include <cstdint>

namespace Vela::Graphics
{
// The four pixel layouts of bitmaps, one type each, for the templates that read and write
// pixels in software. Each gives its storage unit, its row stride in units for a width, and
// the conversions of one pixel at a unit address:
// - Stride(width): units from one row to the next;
// - Read(unit): the colour; Write(unit, colour): stores it.
// Rows are top-down; every call runs on the GUI thread.

// One grey byte; rows padded to a multiple of 4 bytes.
struct CDIB8MonoIterator
{
    using Unit = std::uint8_t;
    static int constexpr kUnitsPerPixel = 1;
    static int Stride(int width) { return (width + 3) & ~3; }
    static CRGBColor Read(Unit const* pixel) { return {pixel[0], pixel[0], pixel[0]}; }
    static void Write(Unit* pixel, CRGBColor const& color)
    {
        pixel[0] = static_cast<Unit>((color.GetRed() + 2 * color.GetGreen() + color.GetBlue()) / 4);
    }
};

// A little-endian 16-bit word: red in bits 14-10, green 9-5, blue 4-0, bit 15 always 0;
// rows padded to an even number of pixels.
struct CDIB16BGRIterator
{
    using Unit = std::uint16_t;
    static int constexpr kUnitsPerPixel = 1;
    static int Stride(int width) { return (width + 1) & ~1; }
    static CRGBColor Read(Unit const* pixel)
    {
        unsigned const word = pixel[0];
        return {static_cast<unsigned char>(((word >> 10) & 0x1F) * 8),
                static_cast<unsigned char>(((word >> 5) & 0x1F) * 8), static_cast<unsigned char>((word & 0x1F) * 8)};
    }
    static void Write(Unit* pixel, CRGBColor const& color)
    {
        pixel[0] =
            static_cast<Unit>(((color.GetRed() / 8) << 10) | ((color.GetGreen() / 8) << 5) | (color.GetBlue() / 8));
    }
};

// Three bytes blue, green, red; rows padded to a multiple of 4 bytes.
struct CDIB24BGRIterator
{
    using Unit = std::uint8_t;
    static int constexpr kUnitsPerPixel = 3;
    static int Stride(int width) { return ((24 * width + 31) & ~31) / 8; }
    static CRGBColor Read(Unit const* pixel) { return {pixel[2], pixel[1], pixel[0]}; }
    static void Write(Unit* pixel, CRGBColor const& color)
    {
        pixel[0] = color.GetBlue();
        pixel[1] = color.GetGreen();
        pixel[2] = color.GetRed();
    }
};

// A little-endian 32-bit word: alpha in bits 31-24, then red, green, blue premultiplied.
// Reading ignores alpha (no un-premultiplying); writing makes the pixel opaque.
struct CDIB32BGRIterator
{
    using Unit = std::uint32_t;
    static int constexpr kUnitsPerPixel = 1;
    static int Stride(int width) { return width; }
    static CRGBColor Read(Unit const* pixel)
    {
        std::uint32_t const word = pixel[0];
        return {static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 8),
                static_cast<unsigned char>(word)};
    }
    static void Write(Unit* pixel, CRGBColor const& color)
    {
        pixel[0] = 0xFF000000U | (std::uint32_t(color.GetRed()) << 16) | (std::uint32_t(color.GetGreen()) << 8) |
                   color.GetBlue();
    }
};
}
