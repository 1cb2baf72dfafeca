#pragma once

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/PixelFormats.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Platform::Graphics::Testing
{
// The three bitmap formats as the framework asks for them, by depth.
struct CBitmapFormat
{
    int bitsPerPixel = 32;
    int bitsPerComponent = 8;
    std::uint32_t bitmapInfo = kBitmapInfoPremultipliedARGB;
    bool grey = false;

    // The framework's row length for a width.
    int GetRowBytes(int width) const
    {
        if (bitsPerPixel == 8)
            return ((8 * width + 31) & ~31) / 8;
        if (bitsPerPixel == 16)
            return 2 * ((width + 1) & ~1);
        return 4 * width;
    }
};

inline CBitmapFormat const kGrey{8, 8, kBitmapInfoGrey, true};
inline CBitmapFormat const kRGB555{16, 5, kBitmapInfoRGB555, false};
inline CBitmapFormat const kARGB32{32, 8, kBitmapInfoPremultipliedARGB, false};

// A zeroed pixel buffer and a bitmap context over it, released with the object.
class CTestBitmap
{
public:
    CTestBitmap(int width, int height, CBitmapFormat const& format = kARGB32)
        : m_Height(height)
        , m_RowBytes(format.GetRowBytes(width))
        , m_Pixels(static_cast<std::size_t>(m_RowBytes) * height)
    {
        CColorSpace* const colorSpace = format.grey ? CreateGreyColorSpace() : CreateRGBColorSpace();
        m_Context = CreateContextForPixels(m_Pixels.data(), width, height, format.bitsPerComponent, m_RowBytes,
                                           colorSpace, format.bitmapInfo);
        Release(colorSpace);
    }
    ~CTestBitmap() { Release(m_Context); }
    CTestBitmap(CTestBitmap const&) = delete;
    CTestBitmap& operator=(CTestBitmap const&) = delete;

    CNativeContext* Get() const { return m_Context; }
    int GetRowBytes() const { return m_RowBytes; }
    std::uint8_t* GetPixels() { return m_Pixels.data(); }
    std::vector<std::uint8_t> const& GetBytes() const { return m_Pixels; }

    // The framework's flip: user space top-down, one unit per pixel.
    void FlipTopDown()
    {
        TranslateContext(m_Context, 0.0, m_Height);
        ScaleContext(m_Context, 1.0, -1.0);
    }

    // The 32-bit pixel at (x, y), counted from the top left, as a little-endian word.
    std::uint32_t GetWord(int x, int y) const
    {
        std::uint32_t word = 0;
        std::memcpy(&word, &m_Pixels[static_cast<std::size_t>(y) * m_RowBytes + 4 * x], 4);
        return word;
    }
    void SetWord(int x, int y, std::uint32_t word)
    {
        std::memcpy(&m_Pixels[static_cast<std::size_t>(y) * m_RowBytes + 4 * x], &word, 4);
    }

private:
    int const m_Height;
    int const m_RowBytes;
    std::vector<std::uint8_t> m_Pixels;
    CNativeContext* m_Context = nullptr;
};
}
