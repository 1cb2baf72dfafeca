/*
 * Loads image files from a temporary folder and checks whether they load, their bit depth, their
 * alpha flag and the pixels they draw. Two small files are written first, then a table of paths
 * runs through one loop, so paths that load and paths that fail meet the same checks. Each result
 * is wrapped in a shared image and drawn onto a fresh 2 × 1 target, whose words are compared as
 * premultiplied colours.
 */
#include "Vela/Graphics/NativeImage.h"

#include "CSurfacePixels.h"
#include "Support/CTemporaryFolder.h"
#include "Support/JPEG/JPEGFiles.h"
#include "Vela/Graphics/BitmapContext.h"
#include "Vela/Graphics/CSharedImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
namespace Native = Platform::Graphics;

// A 2 × 1 RGBA PNG: opaque red, then white at alpha 128.
std::uint8_t const kTranslucentPNG[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4, 0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00,
    0x0F, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x08, 0x1A, 0x00, 0x16, 0x73,
    0x05, 0x7C, 0x9F, 0xEC, 0xBD, 0x95, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};

bool WriteTranslucentPNG(std::string const& path)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<char const*>(kTranslucentPNG), sizeof kTranslucentPNG);
    // A stream that failed to open also fails the write, so its state answers for both steps.
    return bool(file);
}

// A plain grey 4 × 3 JPEG, at the best quality so that it stays plain.
bool WriteGreyJPEG(std::string const& path)
{
    return WriteJPEG(
        path, 4, 3, [](JDIMENSION, std::size_t) -> JSAMPLE { return 128; }, 100);
}

TEST(NativeImageTest, FilesLoadAsThirtyTwoBitImagesThatSayWhetherTheyHaveAlpha)
{
    Vela::Testing::CTemporaryFolder folder;
    ASSERT_TRUE(WriteGreyJPEG(folder / "grey.jpg"));
    ASSERT_TRUE(WriteTranslucentPNG(folder / "translucent"));
    struct Case
    {
        std::string path;
        bool loaded;
        bool hasAlpha;
        // The two pixels of the first row as drawn over transparent black.
        std::uint32_t first;
        // White at alpha 128 is premultiplied: 255 × 128 / 255 = 128, so all four bytes are 0x80.
        std::uint32_t second;
    };
    Case const cases[] = {
        // Redrawn from 24 bits into opaque premultiplied words.
        {folder / "grey.jpg", true, false, 0xFF808080U, 0xFF808080U},
        // Recognised by content, without an extension.
        {folder / "translucent", true, true, 0xFFFF0000U, 0x80808080U},
        {folder / "missing.png", false, false, 0, 0},
        {"", false, false, 0, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Starts as the opposite of the expected answer, so the check passes only if the loader
        // writes the flag, even for a file that fails to load.
        bool hasAlpha = !c.hasAlpha;
        Native::CNativeImage* const image = Graphics::LoadImageFile(c.path.c_str(), &hasAlpha, {});
        EXPECT_EQ(c.loaded, image != nullptr);
        EXPECT_EQ(c.hasAlpha, hasAlpha);
        EXPECT_EQ(c.loaded ? 32 : 0, Graphics::GetNativeImageBitsPerPixel(image));
        Graphics::CSharedImage const shared(image);
        // A null image is drawn as well and must leave both pixels at 0.
        CSurfacePixels target(2, 1);
        target.GetSurface().DrawImage(shared, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), Core::C2DSize(2, 1));
        EXPECT_EQ(c.first, target.At(0, 0));
        EXPECT_EQ(c.second, target.At(1, 0));
    }
    // A null path has to be refused without writing through the null flag pointer.
    EXPECT_EQ(nullptr, Graphics::LoadImageFile(nullptr, nullptr, {}));
}
}
}
}
