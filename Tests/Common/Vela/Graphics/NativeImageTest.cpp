#include "Vela/Graphics/NativeImage.h"

#include "Support/CTemporaryFolder.h"
#include "Vela/Graphics/BitmapContext.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <string>
#include <vector>

namespace Vela::Testing
{
namespace
{
namespace Native = Platform::Graphics;

// A 2 × 1 PNG: opaque red, then half-transparent white.
bool WriteTranslucentPNG(std::string const& path)
{
    std::uint8_t const rgba[] = {255, 0, 0, 255, 255, 255, 255, 128};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr) != 0;
}

// A plain grey 4 × 3 JPEG.
bool WriteGreyJPEG(std::string const& path)
{
    std::FILE* const file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = 4;
    info.image_height = 3;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(4 * 3, 128);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

std::uint32_t WordAt(Native::CNativeImage const* image, int index)
{
    std::uint32_t word = 0;
    std::memcpy(&word, image->GetPixels() + index * 4, 4);
    return word;
}

TEST(NativeImageTest, FilesLoadAsThirtyTwoBitImagesThatSayWhetherTheyHaveAlpha)
{
    VelaTest::CTemporaryFolder folder;
    ASSERT_TRUE(WriteGreyJPEG(folder / "grey.jpg"));
    ASSERT_TRUE(WriteTranslucentPNG(folder / "translucent"));
    struct Case
    {
        std::string path;
        bool loaded;
        bool hasAlpha;
        std::uint32_t firstWord;
    };
    Case const cases[] = {
        // Redrawn from 24 bits into opaque premultiplied words.
        {folder / "grey.jpg", true, false, 0xFF808080U},
        // Recognised by content, without an extension.
        {folder / "translucent", true, true, 0xFFFF0000U},
        {folder / "missing.png", false, false, 0},
        {"", false, false, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path);
        bool hasAlpha = !c.hasAlpha;
        Native::CNativeImage* const image = Graphics::LoadImageFile(c.path.c_str(), &hasAlpha);
        EXPECT_EQ(c.loaded, image != nullptr);
        EXPECT_EQ(c.hasAlpha, hasAlpha);
        if (image != nullptr)
        {
            EXPECT_EQ(32, Graphics::GetNativeImageBitsPerPixel(image));
            EXPECT_EQ(c.firstWord, WordAt(image, 0));
        }
        Graphics::SafeCFRelease(image);
    }
    EXPECT_EQ(nullptr, Graphics::LoadImageFile(nullptr, nullptr));
}
}
}
