#pragma once

// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace Vela::Testing
{
// The sample at an index of a row of a test JPEG, three to a pixel (red, green, blue).
using CJPEGSample = std::function<JSAMPLE(JDIMENSION row, std::size_t index)>;

// Writes an RGB JPEG of width × height; a quality below 0 leaves the library's default.
inline bool WriteJPEG(std::string const& path, int width, int height, CJPEGSample const& sample, int quality = -1)
{
    std::FILE* const file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    if (quality >= 0)
        jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height)
    {
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = sample(info.next_scanline, i);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}
}
