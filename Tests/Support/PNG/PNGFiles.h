#pragma once

#include <cstdint>
#include <cstdio>
#include <png.h>
#include <string>
#include <vector>

namespace Vela::Testing
{
// What a test PNG holds: rows of packed samples as the file stores them (16-bit samples
// big-endian); without rows only the header is written.
struct CPNGPicture
{
    int width = 1;
    int height = 1;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    std::vector<std::uint8_t> samples;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> transparency;
};

inline bool WritePNG(std::string const& path, CPNGPicture const& picture)
{
    std::FILE* const file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty())
        png_set_PLTE(png, info, picture.palette.data(), int(picture.palette.size()));
    if (!picture.transparency.empty())
        png_set_tRNS(png, info, picture.transparency.data(), int(picture.transparency.size()), nullptr);
    png_write_info(png, info);
    if (!picture.samples.empty())
    {
        std::size_t const rowBytes = picture.samples.size() / std::size_t(picture.height);
        std::vector<png_bytep> rows;
        for (int y = 0; y < picture.height; ++y)
            rows.push_back(const_cast<png_bytep>(picture.samples.data()) + rowBytes * std::size_t(y));
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// A PNG file of any kind as 8-bit RGBA rows (colorType PNG_COLOR_TYPE_RGBA); false when the
// file cannot be read as a PNG.
inline bool ReadPNG(std::string const& path, CPNGPicture& picture)
{
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Volatile: set after the setjmp and read after a longjmp may have left through it.
    bool volatile read = false;
    // Outside the jump's reach: libpng's errors leave through it.
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_read_info(png, info);
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        picture.width = int(png_get_image_width(png, info));
        picture.height = int(png_get_image_height(png, info));
        picture.bitDepth = 8;
        picture.colorType = PNG_COLOR_TYPE_RGBA;
        picture.samples.assign(std::size_t(picture.width) * std::size_t(picture.height) * 4U, 0);
        for (int y = 0; y < picture.height; ++y)
            rows.push_back(picture.samples.data() + std::size_t(picture.width) * 4U * std::size_t(y));
        png_read_image(png, rows.data());
        read = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return read;
}
}
