#pragma once

#include "Vela/Graphics/BitmapContext.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace Vela::Testing
{
// A bitmap of 8, 16 or 32 bits per pixel with the surface over it, its pixels read and
// written as whole values (grey byte, 1555 word, premultiplied ARGB word).
class CBitmapPixels
{
public:
    CBitmapPixels(int width, int height, int bitsPerPixel)
        : m_Bitmap(Core::C2DSize(width, height), bitsPerPixel)
        , m_Surface(m_Bitmap.GetDrawSurface())
    {
    }

    Graphics::CDIBBitmap& GetBitmap() { return m_Bitmap; }
    Graphics::IDrawSurface& GetSurface() { return *m_Surface; }
    void DeleteSurface() { m_Surface.reset(); }

    std::uint32_t At(int x, int y) const
    {
        int const bytes = m_Bitmap.GetBitsPerPixel() / 8;
        std::uint32_t value = 0;
        std::memcpy(&value, const_cast<CBitmapPixels*>(this)->Address(x, y), std::size_t(bytes));
        return value;
    }

    void Fill(std::uint32_t value)
    {
        Core::C2DSize const size = m_Bitmap.GetSize();
        int const bytes = m_Bitmap.GetBitsPerPixel() / 8;
        for (int y = 0; y < size.GetHeight(); ++y)
            for (int x = 0; x < size.GetWidth(); ++x)
                std::memcpy(Address(x, y), &value, std::size_t(bytes));
    }

    // The number of pixels whose value is not the given one.
    int CountOtherThan(std::uint32_t value) const
    {
        Core::C2DSize const size = m_Bitmap.GetSize();
        int count = 0;
        for (int y = 0; y < size.GetHeight(); ++y)
            for (int x = 0; x < size.GetWidth(); ++x)
                count += At(x, y) != value ? 1 : 0;
        return count;
    }

private:
    std::uint8_t* Address(int x, int y)
    {
        std::size_t const row = Graphics::GetBitmapRowLength(m_Bitmap.GetBitsPerPixel(), m_Bitmap.GetSize().GetWidth());
        return static_cast<std::uint8_t*>(m_Bitmap.GetBits()) + std::size_t(y) * row +
               std::size_t(x) * std::size_t(m_Bitmap.GetBitsPerPixel() / 8);
    }

    Graphics::CDIBBitmap m_Bitmap;
    // Deleted before its bitmap.
    std::unique_ptr<Graphics::IDrawSurface> m_Surface;
};
}
