#include "Platform/Graphics/PNGDecoder.h"

#include "Platform/Graphics/ImageLimits.h"
#include "Platform/System/FileContents.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

namespace Platform::Graphics
{
namespace
{
// libpng's structures, destroyed on every way out.
class CReadStructs
{
public:
    CReadStructs()
        : m_Png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning))
        , m_Info(m_Png != nullptr ? png_create_info_struct(m_Png) : nullptr)
    {
    }
    ~CReadStructs() { png_destroy_read_struct(&m_Png, m_Info != nullptr ? &m_Info : nullptr, nullptr); }
    CReadStructs(CReadStructs const&) = delete;
    CReadStructs& operator=(CReadStructs const&) = delete;

    png_structp GetPng() const { return m_Png; }
    png_infop GetInfo() const { return m_Info; }

private:
    // libpng's own handlers print, and a broken file is an ordinary failure here.
    static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void OnWarning(png_structp, png_const_charp) {}

    png_structp m_Png;
    png_infop m_Info;
};

// What the decode needs to keep across libpng's jump back.
struct CDecode
{
    PNGPixelSupplier const* supplyPixels = nullptr;
    DecodeStopCheck const* shouldStop = nullptr;
    std::vector<png_bytep> rows;
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

void RequestTransformations(png_structp png, png_infop info)
{
    int const colorType = png_get_color_type(png, info);
    int const bitDepth = png_get_bit_depth(png, info);
    bool const transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8)
        png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_RGB_ALPHA || colorType == PNG_COLOR_TYPE_GRAY_ALPHA || transparency)
        png_set_swap_alpha(png);
    else
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
}

// The rows of every pass (seven for an interlaced picture), with the stop check asked before
// each; false once it stops the decode.
bool ReadRows(png_structp png, int passes, CDecode const& decode)
{
    for (int pass = 0; pass < passes; ++pass)
        for (png_bytep const row : decode.rows)
        {
            if (*decode.shouldStop && (*decode.shouldStop)())
                return false;
            png_read_row(png, row, nullptr);
        }
    return true;
}

// The part of the decode that libpng may jump out of: it holds nothing that needs a
// destructor, so the jump skips none. False on a libpng error, a size beyond the limits,
// no buffer or a stopped decode.
bool Read(png_structp png, png_infop info, std::FILE* file, CDecode& decode)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_init_io(png, file);
    // libpng's own limit is a million pixels a side; ours is refused while the header is read.
    png_set_user_limits(png, png_uint_32(kMaxImageSide), png_uint_32(kMaxImageSide));
    png_read_info(png, info);
    png_uint_32 const width = png_get_image_width(png, info);
    png_uint_32 const height = png_get_image_height(png, info);
    if (width > png_uint_32(kMaxImageSide) || height > png_uint_32(kMaxImageSide) ||
        GetImageBufferSize(static_cast<int>(width), static_cast<int>(height), 4) == 0)
        return false;
    decode.width = static_cast<int>(width);
    decode.height = static_cast<int>(height);
    RequestTransformations(png, info);
    // Row by row, so that the decode can stop between rows; libpng widens an interlaced
    // picture's rows pass by pass.
    int const passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4)
        return false;
    decode.pixels = (*decode.supplyPixels)(decode.width, decode.height);
    if (decode.pixels == nullptr)
        return false;
    decode.rows.resize(height);
    for (png_uint_32 i = 0; i < height; ++i)
        decode.rows[i] = decode.pixels + std::size_t(i) * width * 4;
    if (!ReadRows(png, passes, decode))
        return false;
    png_read_end(png, nullptr);
    return true;
}

// From bytes alpha, red, green, blue to premultiplied words, row by row with the stop check
// asked before each (a picture of 8192 rows takes as long as a good part of its decode); false
// once it stops. translucent tells whether a pixel is not opaque.
bool Premultiply(CDecode const& decode, bool& translucent)
{
    translucent = false;
    std::size_t const width = std::size_t(decode.width);
    for (png_bytep const row : decode.rows)
    {
        if (*decode.shouldStop && (*decode.shouldStop)())
            return false;
        for (std::size_t i = 0; i < width; ++i)
        {
            std::uint8_t* const pixel = row + 4 * i;
            std::uint32_t const alpha = pixel[0];
            std::uint32_t const red = pixel[1] * alpha / 255;
            std::uint32_t const green = pixel[2] * alpha / 255;
            std::uint32_t const blue = pixel[3] * alpha / 255;
            pixel[0] = static_cast<std::uint8_t>(blue);
            pixel[1] = static_cast<std::uint8_t>(green);
            pixel[2] = static_cast<std::uint8_t>(red);
            pixel[3] = static_cast<std::uint8_t>(alpha);
            translucent = translucent || alpha < 255;
        }
    }
    return true;
}
}

bool DecodePNGFile(char const* path, PNGPixelSupplier const& supplyPixels, bool& hasAlpha,
                   DecodeStopCheck const& shouldStop)
{
    hasAlpha = false;
    if (path == nullptr || !supplyPixels)
        return false;
    Platform::System::CUniqueFile const file(Platform::System::OpenRegularFile(path));
    if (file == nullptr)
        return false;
    CReadStructs const structs;
    if (structs.GetInfo() == nullptr)
        return false;
    CDecode decode;
    decode.supplyPixels = &supplyPixels;
    decode.shouldStop = &shouldStop;
    bool translucent = false;
    if (!Read(structs.GetPng(), structs.GetInfo(), file.get(), decode) || !Premultiply(decode, translucent))
        return false;
    hasAlpha = translucent;
    return true;
}
}
