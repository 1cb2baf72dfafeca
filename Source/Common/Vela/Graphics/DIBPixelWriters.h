#pragma once

#include "Vela/Graphics/CRGBColor.h"
#include "Vela/Graphics/DIBIterators.h"

#include <cstdint>

namespace Vela::Graphics
{
// The software surface's pixel writes, one specialisation per pixel layout of DIBIterators.h:
// - Pen: the pen colour in the layout, made once per primitive by MakePen;
// - Write(pixel, pen): an opaque write, replacing the pixel;
// - Blend(pixel, pen, weight): moves each channel towards the pen by weight / 256 (weight
//   0..255), c + floor((p - c) × weight / 256); the 32-bit alpha becomes
//   floor(a × (255 - weight) / 256) + weight, source-over of the opaque pen at that opacity.
// A channel never leaves the range between its old value and the pen's.
// Thread: GUI, like the surfaces that call them.
template <class Iterator>
struct TDIBPixelWriter;

// The blend of one channel; the division by 256 rounds towards minus infinity.
inline int BlendChannel(int current, int pen, int weight)
{
    return current + ((pen - current) * weight >> 8);
}

template <>
struct TDIBPixelWriter<CDIB8MonoIterator>
{
    using Unit = CDIB8MonoIterator::Unit;
    using Pen = std::uint8_t;
    static Pen MakePen(CRGBColor const& color)
    {
        return static_cast<Pen>((color.GetRed() + 2 * color.GetGreen() + color.GetBlue()) / 4);
    }
    static void Write(Unit* pixel, Pen pen) { *pixel = pen; }
    static void Blend(Unit* pixel, Pen pen, int weight)
    {
        *pixel = static_cast<Unit>(BlendChannel(*pixel, pen, weight));
    }
};

template <>
struct TDIBPixelWriter<CDIB16BGRIterator>
{
    using Unit = CDIB16BGRIterator::Unit;
    using Pen = std::uint16_t;
    static Pen MakePen(CRGBColor const& color)
    {
        return static_cast<Pen>((color.GetRed() / 8) * 1024 + (color.GetGreen() / 8) * 32 + color.GetBlue() / 8);
    }
    static void Write(Unit* pixel, Pen pen) { *pixel = pen; }
    static void Blend(Unit* pixel, Pen pen, int weight)
    {
        int const c = *pixel;
        int const red = BlendChannel((c >> 10) & 0x1F, (pen >> 10) & 0x1F, weight);
        int const green = BlendChannel((c >> 5) & 0x1F, (pen >> 5) & 0x1F, weight);
        int const blue = BlendChannel(c & 0x1F, pen & 0x1F, weight);
        *pixel = static_cast<Unit>((red << 10) | (green << 5) | blue);
    }
};

template <>
struct TDIBPixelWriter<CDIB24BGRIterator>
{
    using Unit = CDIB24BGRIterator::Unit;
    // Blue, green, red, in memory order.
    struct Pen
    {
        std::uint8_t m_Bytes[3] = {0, 0, 0};
    };
    static Pen MakePen(CRGBColor const& color) { return {{color.GetBlue(), color.GetGreen(), color.GetRed()}}; }
    static void Write(Unit* pixel, Pen const& pen)
    {
        for (int i = 0; i < 3; ++i)
            pixel[i] = pen.m_Bytes[i];
    }
    static void Blend(Unit* pixel, Pen const& pen, int weight)
    {
        for (int i = 0; i < 3; ++i)
            pixel[i] = static_cast<Unit>(BlendChannel(pixel[i], pen.m_Bytes[i], weight));
    }
};

template <>
struct TDIBPixelWriter<CDIB32BGRIterator>
{
    using Unit = CDIB32BGRIterator::Unit;
    using Pen = std::uint32_t;
    static Pen MakePen(CRGBColor const& color)
    {
        return 0xFF000000U | (Pen(color.GetRed()) << 16) | (Pen(color.GetGreen()) << 8) | color.GetBlue();
    }
    static void Write(Unit* pixel, Pen pen) { *pixel = pen; }
    static void Blend(Unit* pixel, Pen pen, int weight)
    {
        std::uint32_t const c = *pixel;
        std::uint32_t result = 0;
        for (int shift = 0; shift < 24; shift += 8)
            result |= std::uint32_t(BlendChannel(int((c >> shift) & 0xFF), int((pen >> shift) & 0xFF), weight))
                      << shift;
        std::uint32_t const alpha = ((c >> 24) * std::uint32_t(255 - weight) >> 8) + std::uint32_t(weight);
        *pixel = result | (alpha << 24);
    }
};
}
