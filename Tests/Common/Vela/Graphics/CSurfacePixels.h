#pragma once

#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/IRGBPixelAccess.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace Vela::Testing
{
// A 32-bit bitmap to draw into, with the surface over it and its pixels as words
// (alpha in bits 31-24, then red, green, blue, premultiplied).
class CSurfacePixels
{
public:
    CSurfacePixels(int width, int height)
        : m_Bitmap(Core::C2DSize(width, height), 32)
        , m_Surface(m_Bitmap.GetDrawSurface())
    {
    }

    Graphics::CDIBBitmap& GetBitmap() { return m_Bitmap; }
    Graphics::IDrawSurface& GetSurface() { return *m_Surface; }

    std::uint32_t At(int x, int y) const
    {
        std::uint32_t word = 0;
        std::memcpy(&word,
                    static_cast<std::uint8_t const*>(m_Bitmap.GetBits()) +
                        (std::size_t(y) * m_Bitmap.GetSize().GetWidth() + x) * 4,
                    4);
        return word;
    }

    // The smallest rectangle around every pixel with alpha; 0 × 0 when there is none.
    Core::C2DRectangle GetInkBounds() const
    {
        Core::C2DSize const size = m_Bitmap.GetSize();
        int left = size.GetWidth();
        int top = size.GetHeight();
        int right = -1;
        int bottom = -1;
        for (int y = 0; y < size.GetHeight(); ++y)
            for (int x = 0; x < size.GetWidth(); ++x)
                if ((At(x, y) >> 24) != 0)
                {
                    left = x < left ? x : left;
                    top = y < top ? y : top;
                    right = x > right ? x : right;
                    bottom = y > bottom ? y : bottom;
                }
        if (right < 0)
            return {};
        return {left, top, right - left + 1, bottom - top + 1};
    }

private:
    Graphics::CDIBBitmap m_Bitmap;
    // Deleted before its bitmap.
    std::unique_ptr<Graphics::IDrawSurface> m_Surface;
};

// The word of an opaque pixel of the colour.
inline std::uint32_t OpaqueWord(Graphics::CRGBColor const& color)
{
    return 0xFF000000u | std::uint32_t(color.GetRed()) << 16 | std::uint32_t(color.GetGreen()) << 8 | color.GetBlue();
}

// A 32-bit bitmap of opaque pixels, colour(x, y) each.
template <class Colors>
std::unique_ptr<Graphics::CDIBBitmap> MakePicture(int width, int height, Colors colors)
{
    auto bitmap = std::make_unique<Graphics::CDIBBitmap>(Core::C2DSize(width, height), 32);
    std::unique_ptr<Graphics::IRGBPixelAccess> const access(bitmap->CreatePixelAccess());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            access->SetPixel(Core::C2DPoint(x, y), colors(x, y));
    return bitmap;
}
}
