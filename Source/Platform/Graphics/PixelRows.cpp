/*
 * Converts rows between the packed pixel layouts and 32-bit words with alpha in the top byte.
 * ExpandRow goes from a layout to 32-bit pixels before drawing, and CollapseRow goes back to grey
 * or 16-bit pixels. Both take the channel arithmetic from PixelFormats.h. Neither checks its
 * buffers, so the caller provides count pixels on both sides.
 */
#include "Platform/Graphics/PixelRows.h"

#include "Platform/Graphics/PixelFormats.h"

#include <cstring>

namespace Platform::Graphics
{
namespace
{
std::uint32_t OpaquePixel(int red, int green, int blue)
{
    return 0xFF000000u | static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 |
           static_cast<std::uint32_t>(blue);
}

int Red(std::uint32_t pixel)
{
    return static_cast<int>(pixel >> 16 & 0xFF);
}

int Green(std::uint32_t pixel)
{
    return static_cast<int>(pixel >> 8 & 0xFF);
}

int Blue(std::uint32_t pixel)
{
    return static_cast<int>(pixel & 0xFF);
}
}

int GetBytesPerPixel(EPixelFormat format)
{
    switch (format)
    {
    case EPixelFormat::Grey8:
        return 1;
    case EPixelFormat::RGB555:
        return 2;
    case EPixelFormat::BGR24:
        return 3;
    case EPixelFormat::PremultipliedARGB32:
        break;
    }
    return 4;
}

void ExpandRow(EPixelFormat format, std::uint8_t const* source, std::uint32_t* target, int count)
{
    switch (format)
    {
    case EPixelFormat::Grey8:
        for (int x = 0; x < count; ++x)
            target[x] = OpaquePixel(source[x], source[x], source[x]);
        return;
    case EPixelFormat::RGB555:
        for (int x = 0; x < count; ++x)
        {
            // Read byte by byte: a 16-bit buffer need not be aligned.
            int const word = source[2 * x] | source[2 * x + 1] << 8;
            // The low three bits of a channel are lost for good: the word 0x7FFF expands to
            // 0xFFF8F8F8, not to full white.
            target[x] =
                OpaquePixel(Channel8From5(word >> 10 & 31), Channel8From5(word >> 5 & 31), Channel8From5(word & 31));
        }
        return;
    case EPixelFormat::BGR24:
        for (int x = 0; x < count; ++x)
            target[x] = OpaquePixel(source[3 * x + 2], source[3 * x + 1], source[3 * x]);
        return;
    case EPixelFormat::PremultipliedARGB32:
        // The bytes already lie in the target's order on a little-endian machine, so alpha and
        // premultiplied colours pass through unchanged.
        std::memcpy(target, source, static_cast<std::size_t>(count) * 4);
        return;
    }
}

void CollapseRow(EPixelFormat format, std::uint32_t const* source, std::uint8_t* target, int count)
{
    if (format == EPixelFormat::Grey8)
    {
        for (int x = 0; x < count; ++x)
            target[x] = static_cast<std::uint8_t>(GreyFromRGB(Red(source[x]), Green(source[x]), Blue(source[x])));
        return;
    }
    for (int x = 0; x < count; ++x)
    {
        // Alpha is dropped and bit 15 stays 0. Red 255, green 128 and blue 8 become 31, 16 and 1,
        // the word 0x7E01, stored as the bytes 01 7E.
        int const word =
            Channel5From8(Red(source[x])) << 10 | Channel5From8(Green(source[x])) << 5 | Channel5From8(Blue(source[x]));
        target[2 * x] = static_cast<std::uint8_t>(word & 0xFF);
        target[2 * x + 1] = static_cast<std::uint8_t>(word >> 8);
    }
}
}
