/*
 * Writes small PNG files into a temporary folder, loads them back and compares pixels, size and
 * the alpha flag. Two loaders are covered: one that reads PNG only, and a general one that picks
 * it by the path's ending and otherwise uses the platform's loader. Both give null for a file they
 * cannot load. The flag passed in starts out opposite to the expected value wherever the loader
 * has to write it, so a missing write is noticed.
 */
#include "Vela/Graphics/NativeImage.h"

#include "Support/CAllocationCounter.h"
#include "Support/CTemporaryFolder.h"
#include "Support/PNG/PNGFiles.h"
#include "Vela/Graphics/BitmapContext.h"
#include "Vela/Graphics/CBitmap.h"
#include "Vela/Graphics/CSharedImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <png.h>
#include <string>
#include <vector>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// An opaque RGB picture of the size, different in every pixel.
CPNGPicture MakeBusyPicture(int width, int height)
{
    CPNGPicture picture;
    picture.width = width;
    picture.height = height;
    // The product wraps as unsigned arithmetic and its top byte is kept. This scatters the values
    // so that they compress poorly, and a file cut in half ends inside the pixel data, well after
    // the header.
    for (int i = 0; i < width * height * 3; ++i)
        picture.samples.push_back(static_cast<std::uint8_t>((i * 2654435761u) >> 24));
    return picture;
}

TEST(ImageLoadingTest, EveryKindOfPNGDecodesToPremultipliedWordsAndSaysWhetherItHasAlpha)
{
    Vela::Testing::CTemporaryFolder const folder;
    struct Case
    {
        char const* name;
        CPNGPicture picture;
        std::vector<std::uint32_t> words;
        bool hasAlpha;
    };
    // Each word is alpha, red, green, blue from the high byte down, with the colours already
    // multiplied by alpha. In the palette case only entry 0 has a tRNS value, so entry 1 is
    // opaque. In the 1-bit case 0xA0 is 1010 0000 in binary, and its first three bits give white,
    // black, white.
    Case const cases[] = {
        {"RGB without tRNS",
         {2, 1, 8, PNG_COLOR_TYPE_RGB, false, {255, 0, 0, 10, 20, 30}, {}, {}},
         {0xFFFF0000u, 0xFF0A141Eu},
         false},
        // Red 255 × 128 / 255 = 128: bytes 0, 0, 128, 128 in memory.
        {"RGBA", {1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, false, {255, 0, 0, 128}, {}, {}}, {0x80800000u}, true},
        {"palette with tRNS",
         {2, 1, 8, PNG_COLOR_TYPE_PALETTE, false, {0, 1}, {{255, 0, 0}, {0, 0, 255}}, {128}},
         {0x80800000u, 0xFF0000FFu},
         true},
        // Only the high byte of each sample stays.
        {"16-bit RGB",
         {1, 1, 16, PNG_COLOR_TYPE_RGB, false, {0xFF, 0x00, 0x80, 0x00, 0x00, 0xFF}, {}, {}},
         {0xFFFF8000u},
         false},
        {"1-bit grey",
         {3, 1, 1, PNG_COLOR_TYPE_GRAY, false, {0xA0}, {}, {}},
         {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu},
         false},
        // 200 × 100 / 255 = 78.4, truncated.
        {"grey with alpha", {1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, {200, 100}, {}, {}}, {0x644E4E4Eu}, true},
        {"interlaced",
         {3,
          3,
          8,
          PNG_COLOR_TYPE_RGB,
          true,
          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26},
          {},
          {}},
         {0xFF000102u, 0xFF030405u, 0xFF060708u, 0xFF090A0Bu, 0xFF0C0D0Eu, 0xFF0F1011u, 0xFF121314u, 0xFF151617u,
          0xFF18191Au},
         false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string const path = folder / "picture.png";
        ASSERT_TRUE(WritePNG(path, c.picture));
        bool hasAlpha = !c.hasAlpha;
        // The bitmap takes the loaded image over and gives the test access to its bytes.
        Graphics::CBitmap const bitmap(Graphics::LoadPNGImage(path.c_str(), &hasAlpha, {}));
        EXPECT_EQ(c.hasAlpha, hasAlpha);
        ASSERT_EQ(Core::C2DSize(c.picture.width, c.picture.height), bitmap.GetSize());
        EXPECT_EQ(32, bitmap.GetBitsPerPixel());
        auto const* const bytes = static_cast<std::uint8_t const*>(bitmap.GetBits());
        // The words run on from one row to the next, so the 3 by 3 case also requires rows without
        // padding: 12 bytes each.
        for (std::size_t i = 0; i < c.words.size(); ++i)
        {
            SCOPED_TRACE(i);
            // The words are little-endian in memory whatever the machine: blue first.
            for (int b = 0; b < 4; ++b)
                EXPECT_EQ(std::uint8_t(c.words[i] >> (8 * b)), bytes[4 * i + std::size_t(b)]) << "byte " << b;
        }
    }
}

TEST(ImageLoadingTest, BrokenFilesAndHeadersBeyondTheCapsGiveNullAndAllocateNoPixels)
{
    Vela::Testing::CTemporaryFolder const folder;
    std::string const truncated = folder / "truncated.png";
    ASSERT_TRUE(WritePNG(truncated, MakeBusyPicture(64, 64)));
    // The header survives the cut, so the reader accepts the size and makes room for the pixels
    // before it finds data missing. This is the one case below in which allocations are allowed.
    std::filesystem::resize_file(truncated, std::filesystem::file_size(truncated) / 2);
    std::string const huge = folder / "huge.png";
    // Only the header claims the size. No samples are supplied, so the file itself stays small.
    CPNGPicture hugeHeader;
    hugeHeader.width = 100000;
    hugeHeader.height = 100000;
    ASSERT_TRUE(WritePNG(huge, hugeHeader));
    // Each side within the cap of 16,384, but 1 GiB of pixels.
    std::string const gigabyte = folder / "gigabyte.png";
    CPNGPicture gigabyteHeader;
    gigabyteHeader.width = 16384;
    gigabyteHeader.height = 16384;
    ASSERT_TRUE(WritePNG(gigabyte, gigabyteHeader));

    struct Case
    {
        std::string path;
        bool allocatesPixels;
    };
    Case const cases[] = {
        {truncated, true}, {huge, false}, {gigabyte, false}, {folder / "missing.png", false}, {folder.GetPath(), false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path);
        bool hasAlpha = true;
        // Created after the trace message and directly before the load, so that the test's own
        // strings are not counted.
        CAllocationCounter const counter;
        EXPECT_EQ(nullptr, Graphics::LoadPNGImage(c.path.c_str(), &hasAlpha, {}));
        // A failed PNG load sets the flag to false and does not leave it alone.
        EXPECT_FALSE(hasAlpha);
        if (!c.allocatesPixels)
        {
            EXPECT_EQ(0, counter.GetCount());
        }
        // The general loader must refuse the same paths, here with no flag to write to.
        EXPECT_EQ(nullptr, Graphics::LoadNativeImage(c.path.c_str(), nullptr, {}));
    }
}

TEST(ImageLoadingTest, OnlyAPathEndingInPNGInAnyCaseGoesToThePNGReader)
{
    Vela::Testing::CTemporaryFolder const folder;
    // The platform loader recognises the picture by its content and says every 32-bit image
    // has alpha; the PNG reader knows this one is opaque.
    struct Case
    {
        char const* name;
        bool hasAlpha;
    };
    // The flag tells which loader ran: false comes from the PNG reader, true from the platform's.
    // Only the end of the path decides, so "picture.png.bak" goes to the platform although it
    // contains ".png".
    Case const cases[] = {
        {"picture.png", false}, {"picture.PNG", false},    {"picture.jpg", true},
        {"picture", true},      {"picture.png.bak", true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string const path = folder / c.name;
        ASSERT_TRUE(WritePNG(path, MakeBusyPicture(3, 2)));
        bool hasAlpha = !c.hasAlpha;
        Graphics::CSharedImage const image(Graphics::LoadNativeImage(path.c_str(), &hasAlpha, {}));
        EXPECT_EQ(c.hasAlpha, hasAlpha);
        EXPECT_EQ(Core::C2DSize(3, 2), image.GetSize());
        EXPECT_EQ(32, image.GetBitsPerPixel());
    }

    // The cast gives both list elements one type, without which the loop's list could not be
    // deduced.
    for (char const* const path : {static_cast<char const*>(nullptr), ""})
    {
        bool hasAlpha = true;
        EXPECT_EQ(nullptr, Graphics::LoadNativeImage(path, &hasAlpha, {}));
        // With no path to load, the flag keeps the caller's value, unlike after a failed PNG load.
        EXPECT_TRUE(hasAlpha);
    }
}
}
}
}
