/*
 * Draws tiny images into bitmap contexts and compares the resulting words, and follows how long
 * the pixel memory behind an image is held. An image is made over memory that the test owns,
 * through a data provider whose callback reports to the fixture when that memory is let go. The
 * helper drops its own provider reference at once, which leaves the image and its sub-images to
 * keep the provider alive. The pixel arrays must therefore outlive the images drawn from them.
 * Most placement checks turn the context top-down and flip it back around the draw, so that rows
 * are counted from the top.
 */
#include "CTestBitmap.h"

#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace Platform::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// Counts the release callbacks of the providers it makes and checks what they pass back.
class ImageTest : public testing::Test
{
protected:
    // Static, as the provider takes a plain callback; the fixture comes back through info.
    static void CountRelease(void* info, void const* pixels, std::size_t size)
    {
        auto* const test = static_cast<ImageTest*>(info);
        ++test->m_Releases;
        test->m_ReleasedPixels = pixels;
        test->m_ReleasedSize = size;
    }

    CDataProvider* CreateCountingProvider(void const* pixels, std::size_t size)
    {
        // Passing the fixture as info ties the callback to this test's counters.
        return CreateDataProvider(this, pixels, size, CountRelease);
    }

    // An image over the pixels, the provider released at once as the framework does.
    CNativeImage* CreateImageOver(void const* pixels, int width, int height, CBitmapFormat const& format, int rowBytes)
    {
        // The provider spans whole rows, padding included: 16 bytes by 3 rows gives the 48 that
        // the callback later reports.
        CDataProvider* const provider =
            CreateCountingProvider(pixels, static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height));
        CColorSpace* const colorSpace = format.grey ? CreateGreyColorSpace() : CreateRGBColorSpace();
        CNativeImage* const image = CreateImage(width, height, format.bitsPerComponent, format.bitsPerPixel, rowBytes,
                                                colorSpace, format.bitmapInfo, provider);
        // The image holds on to what it needs, so both local references can go, even when no image
        // was made.
        Release(colorSpace);
        Release(provider);
        return image;
    }

    // Draws as the framework does on a top-down context: flipped around the call, so that the
    // image lands upright with its top left at (x, y).
    static void DrawUpright(CNativeContext* context, CNativeImage const* image, CRect const& rect)
    {
        SaveContextState(context);
        // The translation must come before the scale, or the flip would reverse it as well. For y
        // = 2 and height 3 the origin moves to 5 and then points up, so local 0 to 3 covers 5 back
        // to 2 and the image's top edge lands on 2.
        TranslateContext(context, 0.0, rect.y + rect.height);
        ScaleContext(context, 1.0, -1.0);
        DrawImage(context, {rect.x, 0.0, rect.width, rect.height}, image);
        RestoreContextState(context);
    }

    // Googletest builds a new fixture for each test, so the counters start from these values every
    // time.
    int m_Releases = 0;
    void const* m_ReleasedPixels = nullptr;
    std::size_t m_ReleasedSize = 0;
};

// A 4 x 3 image of opaque pixels that differ from each other.
std::vector<std::uint32_t> MakeTestPixels()
{
    // Red, green and blue each count up from a different start, so a swapped channel or a
    // misplaced pixel shows: pixel 0 is 0xFF011428 and pixel 5 is 0xFF06192D. Full alpha makes
    // premultiplied and straight colour the same.
    std::vector<std::uint32_t> pixels(12);
    for (std::uint32_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | (i + 1) << 16 | (20 + i) << 8 | (40 + i);
    return pixels;
}

TEST_F(ImageTest, ReleaseCallbackRunsOnceAfterTheLastImageAndSubImage)
{
    std::vector<std::uint32_t> const pixels = MakeTestPixels();
    CNativeImage* const image = CreateImageOver(pixels.data(), 4, 3, kARGB32, 16);
    ASSERT_NE(nullptr, image);
    CNativeImage* const part = CreateSubImage(image, {1.0, 1.0, 2.0, 2.0});
    ASSERT_NE(nullptr, part);
    CNativeImage* const extra = Retain(image);

    // Both references to the whole image go first, which leaves the sub-image as the sole holder
    // of the pixels.
    Release(image);
    Release(extra);
    EXPECT_EQ(0, m_Releases);
    EXPECT_EQ(2, GetImageWidth(part));
    Release(part);
    EXPECT_EQ(1, m_Releases);
    EXPECT_EQ(pixels.data(), m_ReleasedPixels);
    EXPECT_EQ(48u, m_ReleasedSize);
}

TEST_F(ImageTest, ProviderWithoutImagesReleasesAtOnceAndNullPixelsMakeNone)
{
    std::uint32_t pixel = 0;
    // No image holds the provider, so its callback runs within this Release.
    Release(CreateCountingProvider(&pixel, 4));
    EXPECT_EQ(1, m_Releases);
    // A provider that was not made must not report a release either, hence the count stays at 1.
    EXPECT_EQ(nullptr, CreateCountingProvider(nullptr, 4));
    EXPECT_EQ(1, m_Releases);
}

TEST_F(ImageTest, UnscaledImageLandsUprightPixelForPixel)
{
    std::vector<std::uint32_t> const pixels = MakeTestPixels();
    CNativeImage* const image = CreateImageOver(pixels.data(), 4, 3, kARGB32, 16);
    ASSERT_NE(nullptr, image);
    struct Case
    {
        int x;
        int y;
    };
    Case const cases[] = {{0, 0}, {3, 2}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        CTestBitmap bitmap(10, 6);
        bitmap.FlipTopDown();
        DrawUpright(bitmap.Get(), image, {double(c.x), double(c.y), 4.0, 3.0});
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x)
            {
                bool const inside = x >= c.x && x < c.x + 4 && y >= c.y && y < c.y + 3;
                // Pixels outside the rectangle must still be 0, so a draw that spills over or is
                // shifted fails as well. In the second case bitmap pixel (3, 2) is image pixel 0.
                EXPECT_EQ(inside ? pixels[(y - c.y) * 4 + (x - c.x)] : 0u, bitmap.GetWord(x, y))
                    << "at " << x << ", " << y;
            }
    }
    Release(image);
}

TEST_F(ImageTest, ImageIsUprightInTheBottomUpSpaceOfANewContext)
{
    std::vector<std::uint32_t> const pixels = MakeTestPixels();
    CNativeImage* const image = CreateImageOver(pixels.data(), 4, 3, kARGB32, 16);
    CTestBitmap bitmap(4, 3);
    // No flip here: the context keeps its own upward y axis. Image and bitmap are both 4 x 3, so
    // their buffers can be compared whole, first row first.
    DrawImage(bitmap.Get(), {0.0, 0.0, 4.0, 3.0}, image);
    EXPECT_EQ(std::vector<std::uint8_t>(reinterpret_cast<std::uint8_t const*>(pixels.data()),
                                        reinterpret_cast<std::uint8_t const*>(pixels.data() + 12)),
              bitmap.GetBytes());
    Release(image);
}

TEST_F(ImageTest, FormatsWithoutAlphaAreConvertedWhenDrawn)
{
    struct Case
    {
        char const* what;
        CBitmapFormat format;
        std::vector<std::uint8_t> pixel;
        std::uint32_t drawn;
    };
    CBitmapFormat const bgr{24, 8, kBitmapInfoBGR, false};
    // The 16-bit bytes are little-endian: 0x01, 0x7E is 0x7E01, or 11111 10000 00001 below the
    // unused top bit. Times 8, that gives F8, 80 and 08.
    Case const cases[] = {
        {"grey", kGrey, {77}, 0xFF4D4D4Du},
        {"16 bits", kRGB555, {0x01, 0x7E}, 0xFFF88008u}, // red 31, green 16, blue 1, times 8
        {"24 bits", bgr, {1, 2, 3}, 0xFF030201u},        // bytes blue, green, red
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A single pixel is the whole row, so the row length is 1, 2 or 3 bytes with no padding.
        CNativeImage* const image = CreateImageOver(c.pixel.data(), 1, 1, c.format, static_cast<int>(c.pixel.size()));
        ASSERT_NE(nullptr, image);
        // The image reports its source depth, although it is drawn into 32 bits.
        EXPECT_EQ(c.format.bitsPerPixel, GetImageBitsPerPixel(image));
        CTestBitmap bitmap(1, 1);
        DrawImage(bitmap.Get(), {0.0, 0.0, 1.0, 1.0}, image);
        EXPECT_EQ(c.drawn, bitmap.GetWord(0, 0));
        Release(image);
    }
}

TEST_F(ImageTest, GlobalAlphaBlendsTheImageOverWhatIsThere)
{
    std::uint32_t const red = 0xFFFF0000u;
    CNativeImage* const image = CreateImageOver(&red, 1, 1, kARGB32, 4);
    CTestBitmap bitmap(1, 1);
    bitmap.SetWord(0, 0, 0xFFFFFFFFu);
    SetGlobalAlpha(bitmap.Get(), 0.5);
    DrawImage(bitmap.Get(), {0.0, 0.0, 1.0, 1.0}, image);
    // Half red over opaque white: opaque, red full, green and blue halved.
    std::uint32_t const pixel = bitmap.GetWord(0, 0);
    // The mask checks alpha and red together, and both must be full.
    EXPECT_EQ(0xFFFF0000u, pixel & 0xFFFF0000u);
    EXPECT_EQ(pixel & 0xFF, pixel >> 8 & 0xFF);
    // Half of 255 is 127.5, so the tolerance admits 127 and 128, whichever way the blend rounds.
    EXPECT_NEAR(127.5, pixel & 0xFF, 0.5);
    Release(image);
}

TEST_F(ImageTest, GreyImageShowsItsBufferAsItIsAtTheDraw)
{
    std::uint8_t grey[4] = {10, 0, 0, 0};
    CNativeImage* const image = CreateImageOver(grey, 1, 1, kGrey, 4);
    // Changed after the image was made but before the draw: the result must be 200, or 0xC8, and
    // not the earlier 10.
    grey[0] = 200;
    CTestBitmap bitmap(1, 1);
    DrawImage(bitmap.Get(), {0.0, 0.0, 1.0, 1.0}, image);
    EXPECT_EQ(0xFFC8C8C8u, bitmap.GetWord(0, 0));
    Release(image);
}

TEST_F(ImageTest, ImageOverTheTargetsOwnPixelsDrawsThemAsTheyWereBeforeTheDraw)
{
    CTestBitmap bitmap(4, 1);
    for (int x = 0; x < 4; ++x)
        bitmap.SetWord(x, 0, 0xFF000000u | static_cast<std::uint32_t>(x + 1));
    // Source and target now share memory. A copy from left to right that read its own output would
    // spread pixel 0 over the whole row.
    CNativeImage* const image = CreateImageOver(bitmap.GetPixels(), 4, 1, kARGB32, 16);
    // One pixel to the right, over itself.
    DrawImage(bitmap.Get(), {1.0, 0.0, 4.0, 1.0}, image);
    // Pixel 0 lies outside the destination and stays. The others each take their left neighbour's
    // old value, and the image's fourth pixel falls off the right edge.
    EXPECT_EQ(0xFF000001u, bitmap.GetWord(0, 0));
    EXPECT_EQ(0xFF000001u, bitmap.GetWord(1, 0));
    EXPECT_EQ(0xFF000002u, bitmap.GetWord(2, 0));
    EXPECT_EQ(0xFF000003u, bitmap.GetWord(3, 0));
    Release(image);
}

TEST_F(ImageTest, ScaledImageKeepsItsEdgePixelsToTheRectanglesEdges)
{
    std::uint32_t const pixel = 0xFF102030u;
    CNativeImage* const image = CreateImageOver(&pixel, 1, 1, kARGB32, 4);
    CTestBitmap bitmap(5, 4);
    bitmap.FlipTopDown();
    // One pixel is stretched to 3 x 2.
    DrawUpright(bitmap.Get(), image, {1.0, 1.0, 3.0, 2.0});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
        {
            bool const inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            // Exact equality at the border rules out smoothing that would fade the edge pixels
            // into the transparency around them.
            EXPECT_EQ(inside ? pixel : 0u, bitmap.GetWord(x, y)) << "at " << x << ", " << y;
        }
    Release(image);
}

TEST_F(ImageTest, EmptyOrUnscalableDestinationsDrawNothingAndTheNextFillLands)
{
    std::uint32_t const pixel = 0xFFFFFFFFu;
    CNativeImage* const image = CreateImageOver(&pixel, 1, 1, kARGB32, 4);
    // One divided by the smallest double overflows to infinity, so such a width cannot be turned
    // into a usable scale; NaN fails every ordered comparison and needs catching too.
    CRect const destinations[] = {
        {0.0, 0.0, 0.0, 1.0},
        {0.0, 0.0, 1.0, -1.0},
        {0.0, 0.0, std::numeric_limits<double>::denorm_min(), 1.0}, // a scale beyond doubles
        {0.0, 0.0, std::numeric_limits<double>::quiet_NaN(), 1.0},
    };
    for (CRect const& destination : destinations)
    {
        SCOPED_TRACE(destination.width);
        CTestBitmap bitmap(2, 1);
        DrawImage(bitmap.Get(), destination, image);
        EXPECT_EQ(0u, bitmap.GetWord(0, 0));
        // A Cairo context that has been given an unusable matrix stays in error and ignores later
        // drawing. The fill in the second pixel shows that the refused draw left the context
        // working.
        SetFillColor(bitmap.Get(), 1.0, 0.0, 0.0);
        FillRect(bitmap.Get(), {1.0, 0.0, 1.0, 1.0});
        EXPECT_EQ(0xFFFF0000u, bitmap.GetWord(1, 0));
    }
    Release(image);
}

TEST_F(ImageTest, SubImageIsTheRectanglesIntersectionWithTheImage)
{
    std::vector<std::uint32_t> const pixels = MakeTestPixels();
    CNativeImage* const image = CreateImageOver(pixels.data(), 4, 3, kARGB32, 16);
    struct Case
    {
        char const* what;
        CRect rect;
        int width; // 0: no image
        int height;
        std::uint32_t topLeft;
    };
    // The expected index is row * 4 + column, so (1, 1) is pixel 5 and (3, 2) is pixel 11. The
    // rectangle from -2 to 1 across and -2 to 2 down keeps 1 x 2 pixels; the one from 0.5 to 1.5
    // grows outwards to 0 to 2.
    Case const cases[] = {
        {"inside", {1.0, 1.0, 2.0, 1.0}, 2, 1, pixels[5]},
        {"over the top left", {-2.0, -2.0, 3.0, 4.0}, 1, 2, pixels[0]},
        {"over the bottom right", {3.0, 2.0, 9.0, 9.0}, 1, 1, pixels[11]},
        {"widened to whole pixels", {0.5, 0.5, 1.0, 1.0}, 2, 2, pixels[0]},
        {"beside the image", {4.0, 0.0, 2.0, 2.0}, 0, 0, 0},
        {"empty", {1.0, 1.0, 0.0, 1.0}, 0, 0, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CNativeImage* const part = CreateSubImage(image, c.rect);
        // Without a part, the getters must read 0 from null.
        EXPECT_EQ(c.width, GetImageWidth(part));
        EXPECT_EQ(c.height, GetImageHeight(part));
        if (part != nullptr)
        {
            CTestBitmap bitmap(c.width, c.height);
            bitmap.FlipTopDown();
            DrawUpright(bitmap.Get(), part, {0.0, 0.0, double(c.width), double(c.height)});
            // The top left word tells where the part begins in the image, which its size alone
            // would not.
            EXPECT_EQ(c.topLeft, bitmap.GetWord(0, 0));
        }
        Release(part);
    }
    Release(image);
}

TEST_F(ImageTest, CreateImageRefusesLayoutsItCannotRead)
{
    std::vector<std::uint8_t> pixels(64);
    struct Case
    {
        char const* what;
        int width;
        int height;
        int bitsPerComponent;
        int bitsPerPixel;
        int rowBytes;
        std::uint32_t bitmapInfo;
        std::size_t size;
    };
    // Four rows of 16 bytes need 64, one more than the first provider has. In the second case four
    // pixels of 4 bytes need 16 bytes a row, not 12.
    Case const cases[] = {
        {"rows beyond the provider", 4, 4, 8, 32, 16, kBitmapInfoPremultipliedARGB, 63},
        {"too few row bytes", 4, 2, 8, 32, 12, kBitmapInfoPremultipliedARGB, 64},
        {"no height", 4, 0, 8, 32, 16, kBitmapInfoPremultipliedARGB, 64},
        {"16 bits with 8-bit components", 4, 2, 8, 16, 8, kBitmapInfoRGB555, 64},
        {"32 bits without alpha", 4, 2, 8, 32, 16, kBitmapInfoBGR, 64},
        {"wider than Cairo draws", 32768, 1, 8, 24, 98304, kBitmapInfoBGR, 64},
    };
    CColorSpace* const rgb = CreateRGBColorSpace();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // With neither info nor callback, the vector simply keeps its memory.
        CDataProvider* const provider = CreateDataProvider(nullptr, pixels.data(), c.size, nullptr);
        CNativeImage* const image =
            CreateImage(c.width, c.height, c.bitsPerComponent, c.bitsPerPixel, c.rowBytes, rgb, c.bitmapInfo, provider);
        EXPECT_EQ(nullptr, image);
        Release(image);
        Release(provider);
    }
    // The last row needs only its pixels, not the whole row length.
    CDataProvider* const provider = CreateDataProvider(nullptr, pixels.data(), 40, nullptr);
    // One full row of 32 bytes and two pixels of 4 bytes make 40, exactly what the provider holds.
    CNativeImage* const image = CreateImage(2, 2, 8, 32, 32, rgb, kBitmapInfoPremultipliedARGB, provider);
    EXPECT_NE(nullptr, image);
    Release(image);
    Release(provider);
    // The layout itself is valid here, so the missing provider is the reason for the refusal.
    EXPECT_EQ(nullptr, CreateImage(2, 2, 8, 32, 8, rgb, kBitmapInfoPremultipliedARGB, nullptr));
    Release(rgb);
}
}
}
}
