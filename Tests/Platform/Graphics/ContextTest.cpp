/*
 * Checks drawing contexts over pixel buffers by reading the bytes that drawing leaves behind. Most
 * bitmaps come from CTestBitmap, whose context starts with y counted from the bottom; FlipTopDown
 * turns user space over so that a rectangle's y matches its row in memory. Colours, clip, alpha
 * and transformation are state of the context and act on the drawing calls after them, so the
 * order of calls matters within a test. Several tests compare the complete list of non-zero bytes,
 * which catches stray pixels as well as absent ones.
 */
#include "CTestBitmap.h"

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Platform::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
double const kNaN = std::numeric_limits<double>::quiet_NaN();
double const kInfinity = std::numeric_limits<double>::infinity();
// The arc cosine of -1 is pi.
double const kPi = std::acos(-1.0);

// Bytes that differ from zero, as (offset, value) pairs, so that a failure shows where.
std::vector<std::pair<std::size_t, int>> NonZeroBytes(std::vector<std::uint8_t> const& bytes)
{
    std::vector<std::pair<std::size_t, int>> found;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != 0)
            found.emplace_back(i, bytes[i]);
    return found;
}

// Leaves red as the context's fill colour, so a test that needs another colour afterwards has to
// set it again.
void FillRed(CNativeContext* context, CRect const& rect)
{
    SetFillColor(context, 1.0, 0.0, 0.0);
    FillRect(context, rect);
}

// Compares with a tolerance because the cosine of a rounded quarter turn comes out near 6e-17
// instead of zero.
void ExpectTransform(CTransform const& expected, CTransform const& actual)
{
    EXPECT_NEAR(expected.a, actual.a, 1e-12);
    EXPECT_NEAR(expected.b, actual.b, 1e-12);
    EXPECT_NEAR(expected.c, actual.c, 1e-12);
    EXPECT_NEAR(expected.d, actual.d, 1e-12);
    EXPECT_NEAR(expected.tx, actual.tx, 1e-12);
    EXPECT_NEAR(expected.ty, actual.ty, 1e-12);
}

TEST(ContextTest, FormatsTakeTheFrameworksRowBytesAndReportTheirDepth)
{
    struct Case
    {
        CBitmapFormat format;
        int width;
        int rowBytes;
    };
    // Worked for width 5: grey needs 40 bits, rounded up to 64, which is 8 bytes; RGB555 rounds 5
    // words up to 6, which is 12 bytes; ARGB32 takes 4 * 5 = 20 bytes without padding.
    Case const cases[] = {
        {kGrey, 1, 4},   {kGrey, 5, 8},    {kGrey, 10, 12},   // rows rounded up to 4 bytes
        {kRGB555, 1, 4}, {kRGB555, 5, 12}, {kRGB555, 10, 20}, // rows of an even number of words
        {kARGB32, 1, 4}, {kARGB32, 5, 20}, {kARGB32, 10, 40},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.format.bitsPerPixel << " bits, width " << c.width);
        ASSERT_EQ(c.rowBytes, c.format.GetRowBytes(c.width));
        CTestBitmap bitmap(c.width, 3, c.format);
        ASSERT_NE(nullptr, bitmap.Get());
        EXPECT_EQ(EContextKind::Bitmap, GetContextKind(bitmap.Get()));
        // The context draws straight into the caller's buffer, so the pointer it reports must be
        // the very one it was given.
        EXPECT_EQ(bitmap.GetPixels(), GetContextPixels(bitmap.Get()));
        EXPECT_EQ(c.width, GetContextWidth(bitmap.Get()));
        EXPECT_EQ(3, GetContextHeight(bitmap.Get()));
        EXPECT_EQ(c.format.bitsPerPixel, GetContextBitsPerPixel(bitmap.Get()));
        // Copying an image out of a bitmap context is expected to give null.
        EXPECT_EQ(nullptr, CopyContextImage(bitmap.Get()));
    }
}

TEST(ContextTest, OtherRequestsGiveNoContext)
{
    struct Case
    {
        char const* what;
        bool grey;
        int bitsPerComponent;
        std::uint32_t bitmapInfo;
        int width;
        int height;
        int rowBytes;
        std::size_t pixelOffset;
    };
    Case const cases[] = {
        {"alpha last", false, 8, 8198, 4, 4, 16, 0},
        {"no byte order", false, 8, 2, 4, 4, 16, 0},
        {"16-bit info with 8-bit components", false, 8, kBitmapInfoRGB555, 4, 4, 16, 0},
        {"32-bit info with 5-bit components", false, 5, kBitmapInfoPremultipliedARGB, 4, 4, 16, 0},
        {"RGB without alpha", false, 8, kBitmapInfoGrey, 4, 4, 16, 0},
        {"grey with alpha", true, 8, kBitmapInfoPremultipliedARGB, 4, 4, 16, 0},
        {"grey with 16 bits", true, 16, kBitmapInfoGrey, 4, 4, 16, 0},
        {"no width", false, 8, kBitmapInfoPremultipliedARGB, 0, 4, 16, 0},
        {"negative height", false, 8, kBitmapInfoPremultipliedARGB, 4, -1, 16, 0},
        {"wider than Cairo draws", true, 8, kBitmapInfoGrey, 32768, 1, 32768, 0},
        {"too few row bytes", false, 8, kBitmapInfoPremultipliedARGB, 4, 4, 12, 0},
        {"row bytes off the word grid", false, 8, kBitmapInfoPremultipliedARGB, 4, 2, 18, 0},
        {"pixels off the word grid", false, 8, kBitmapInfoPremultipliedARGB, 4, 4, 16, 1},
    };
    // Large enough for the widest case, one row of 32768 bytes, so that its refusal is about the
    // width and not about the memory behind it.
    std::vector<std::uint8_t> pixels(40000);
    CColorSpace* const grey = CreateGreyColorSpace();
    CColorSpace* const rgb = CreateRGBColorSpace();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CNativeContext* const context =
            CreateContextForPixels(pixels.data() + c.pixelOffset, c.width, c.height, c.bitsPerComponent, c.rowBytes,
                                   c.grey ? grey : rgb, c.bitmapInfo);
        EXPECT_EQ(nullptr, context);
        // Gives back a context that was created against expectation; when the refusal holds,
        // Release is called with null.
        Release(context);
    }
    // The remaining arguments are those of a valid 4 by 4 bitmap, so the null colour space, and on
    // the next line the null buffer, is the sole reason to refuse.
    EXPECT_EQ(nullptr, CreateContextForPixels(pixels.data(), 4, 4, 8, 16, nullptr, kBitmapInfoPremultipliedARGB));
    EXPECT_EQ(nullptr, CreateContextForPixels(nullptr, 4, 4, 8, 16, rgb, kBitmapInfoPremultipliedARGB));
    Release(grey);
    Release(rgb);
}

TEST(ContextTest, FillLandsOnItsPixelsInEveryFormat)
{
    struct Case
    {
        CBitmapFormat format;
        std::vector<int> pixel; // the bytes of one red pixel
    };
    // ARGB32 is a little-endian word, so opaque red, 0xFFFF0000, lies in memory as blue, green,
    // red, alpha. RGB555 likewise has its low byte first.
    Case const cases[] = {
        {kARGB32, {0x00, 0x00, 0xFF, 0xFF}},
        {kGrey, {63}},           // (255 + 2 * 0 + 0) / 4
        {kRGB555, {0x00, 0x7C}}, // 0x7C00: red 31
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.format.bitsPerPixel);
        CTestBitmap bitmap(10, 3, c.format);
        bitmap.FlipTopDown();
        FillRed(bitmap.Get(), {1.0, 1.0, 2.0, 1.0});

        std::vector<std::pair<std::size_t, int>> expected;
        std::size_t const bytesPerPixel = c.pixel.size();
        // The rectangle covers pixels 1 and 2 of row 1. In ARGB32 a row has 40 bytes, so pixel 1
        // starts at 40 + 4 = 44 and its red and alpha bytes are at 46 and 47. Zero bytes are left
        // out because NonZeroBytes does not list them.
        for (std::size_t x = 1; x <= 2; ++x)
            for (std::size_t i = 0; i < bytesPerPixel; ++i)
                if (c.pixel[i] != 0)
                    expected.emplace_back(bitmap.GetRowBytes() + x * bytesPerPixel + i, c.pixel[i]);
        EXPECT_EQ(expected, NonZeroBytes(bitmap.GetBytes()));
    }
}

TEST(ContextTest, NewContextCountsRowsFromTheBottom)
{
    CTestBitmap bitmap(4, 3);
    ExpectTransform(CTransform(), GetContextTransform(bitmap.Get()));
    FillRed(bitmap.Get(), {0.0, 0.0, 1.0, 1.0});
    // User row 0 is the bottom one, which is row 2 of 3 in memory, where rows run from the top.
    EXPECT_EQ(0xFFFF0000u, bitmap.GetWord(0, 2));
    EXPECT_EQ(0u, bitmap.GetWord(0, 0));
}

TEST(ContextTest, FrameworkFlipReadsAsTheFlippedMatrix)
{
    CTestBitmap bitmap(10, 7);
    bitmap.FlipTopDown();
    // Moving up by the height and then mirroring maps y to 7 - y, hence d = -1 and ty = 7.
    ExpectTransform({1.0, 0.0, 0.0, -1.0, 0.0, 7.0}, GetContextTransform(bitmap.Get()));
}

TEST(ContextTest, RotationAfterTranslationMapsPointsAsCoreGraphicsDoes)
{
    CTestBitmap bitmap(10, 6);
    TranslateContext(bitmap.Get(), 5.0, 2.0);
    // A later call acts on user points before the earlier ones do: points are turned first and
    // then moved, so the translation stays 5 and 2 in the matrix instead of being turned too.
    RotateContext(bitmap.Get(), kPi / 2.0);
    CTransform const transform = GetContextTransform(bitmap.Get());
    ExpectTransform({0.0, 1.0, -1.0, 0.0, 5.0, 2.0}, transform);
    // The user point (1, 0) turns to (0, 1), then moves to (5, 3).
    EXPECT_NEAR(5.0, transform.a * 1.0 + transform.tx, 1e-12);
    EXPECT_NEAR(3.0, transform.b * 1.0 + transform.ty, 1e-12);

    // The unit square lands on device x 4 to 5 and y 2 to 3, counted from the bottom: row 3 of 6.
    FillRed(bitmap.Get(), {0.0, 0.0, 1.0, 1.0});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
        {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_EQ(x == 4 && y == 3 ? 0xFFFF0000u : 0u, bitmap.GetWord(x, y));
        }
}

TEST(ContextTest, RestoreBringsBackTheSavedStateButNotTheTextMatrix)
{
    CTestBitmap bitmap(10, 2);
    bitmap.FlipTopDown();
    CNativeContext* const context = bitmap.Get();
    CTransform const flipped = GetContextTransform(context);
    SetFillColor(context, 1.0, 0.0, 0.0);
    SetStrokeColor(context, 0.0, 1.0, 0.0);

    // What is changed between here and the restore would show in the checks below: another colour,
    // half alpha, a clip of one pixel or a shift by three.
    SaveContextState(context);
    SetFillColor(context, 0.0, 0.0, 1.0);
    SetStrokeColor(context, 0.0, 0.0, 1.0);
    SetGlobalAlpha(context, 0.5);
    SetAntialiasing(context, false);
    ClipToRect(context, {0.0, 0.0, 1.0, 1.0});
    TranslateContext(context, 3.0, 0.0);
    SetTextMatrix(context, {1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    SetTextPosition(context, 4.0, 5.0);
    RestoreContextState(context);

    ExpectTransform(flipped, GetContextTransform(context));
    // The box is given in user space, so an undone clip and shift read as the whole bitmap, 10 by
    // 2 from the origin.
    CRect const clip = GetClipBoundingBox(context);
    EXPECT_EQ(0.0, clip.x);
    EXPECT_EQ(0.0, clip.y);
    EXPECT_EQ(10.0, clip.width);
    EXPECT_EQ(2.0, clip.height);
    // The text matrix and text position are not part of the saved state, so they keep what was set
    // before the restore. The position is kept apart from the matrix, whose offsets still read
    // zero.
    ExpectTransform({1.0, 0.0, 0.0, -1.0, 0.0, 0.0}, GetTextMatrix(context));
    EXPECT_EQ(4.0, GetTextPosition(context).x);
    EXPECT_EQ(5.0, GetTextPosition(context).y);

    // Opaque red over the whole first row and opaque green along the second: no clip, no
    // alpha, the colours of before the save.
    FillRect(context, {0.0, 0.0, 10.0, 1.0});
    // At the default width of 1, a line along y = 1.5 covers y from 1 to 2, which is exactly the
    // second row; elsewhere it would spread over two rows with partial cover.
    CPoint const line[] = {{0.0, 1.5}, {10.0, 1.5}};
    StrokeLineSegments(context, line, 2);
    for (int x = 0; x < 10; ++x)
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(0xFFFF0000u, bitmap.GetWord(x, 0));
        EXPECT_EQ(0xFF00FF00u, bitmap.GetWord(x, 1));
    }
}

// An error in a Cairo context sticks and turns later drawing into nothing. The valid fill after
// the refused call shows that the context is still usable, with its transformation and clip
// unchanged.
TEST(ContextTest, RefusedCallsLeaveTheNextFillLanding)
{
    struct Case
    {
        char const* what;
        std::function<void(CNativeContext*)> call;
    };
    Case const cases[] = {
        {"restore without save", [](CNativeContext* c) { RestoreContextState(c); }},
        {"translate by infinity", [](CNativeContext* c) { TranslateContext(c, kInfinity, 0.0); }},
        {"scale by NaN", [](CNativeContext* c) { ScaleContext(c, kNaN, 1.0); }},
        {"rotate by infinity", [](CNativeContext* c) { RotateContext(c, kInfinity); }},
        {"fill NaN",
         [](CNativeContext* c) {
             FillRed(c, {kNaN, 0.0, 1.0, 1.0});
         }},
        {"clip to NaN",
         [](CNativeContext* c) {
             ClipToRect(c, {0.0, 0.0, kNaN, 1.0});
         }},
        {"stroke through infinity",
         [](CNativeContext* c)
         {
             CPoint const points[] = {{0.0, 0.0}, {kInfinity, 0.0}};
             StrokeLineSegments(c, points, 2);
         }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new bitmap for each call, so that one case cannot hide or cause the failure of
        // another.
        CTestBitmap bitmap(4, 3);
        bitmap.FlipTopDown();
        c.call(bitmap.Get());
        FillRed(bitmap.Get(), {1.0, 1.0, 1.0, 1.0});
        // Rows have 16 bytes, so pixel (1, 1) starts at 16 + 4 = 20; its blue and green are zero,
        // and red and alpha are at 22 and 23. No other byte may differ from zero, so the refused
        // call has painted nothing either.
        EXPECT_EQ((std::vector<std::pair<std::size_t, int>>{{22, 0xFF}, {23, 0xFF}}), NonZeroBytes(bitmap.GetBytes()));
    }
}

TEST(ContextTest, ScaleOfZeroDrawsNothingUntilTheRestore)
{
    CTestBitmap bitmap(10, 3);
    bitmap.FlipTopDown();
    CNativeContext* const context = bitmap.Get();
    SaveContextState(context);
    // A factor of zero leaves a matrix without an inverse, which Cairo does not accept. The
    // context has to remember the collapse itself and skip drawing, since simply ignoring the call
    // would let the next fills land.
    ScaleContext(context, 0.0, 1.0);
    // No later step brings the transformation back.
    ScaleContext(context, 1e300, 1.0);
    TranslateContext(context, 1.0, 1.0);

    FillRed(context, {0.0, 0.0, 10.0, 3.0});
    // Large enough to cover the bitmap even if the width had merely been scaled to something tiny.
    FillRed(context, {-1e6, -1e6, 2e6, 2e6});
    CPoint const line[] = {{0.0, 1.5}, {10.0, 1.5}};
    StrokeLineSegments(context, line, 2);
    ClipToRect(context, {0.0, 0.0, 1.0, 1.0});
    EXPECT_TRUE(NonZeroBytes(bitmap.GetBytes()).empty());
    // Nothing can be drawn while the transformation is collapsed, so the clip box has to be empty
    // as well.
    CRect const clip = GetClipBoundingBox(context);
    EXPECT_EQ(0.0, clip.width);
    EXPECT_EQ(0.0, clip.height);

    // The save was made before the zero scale, so the restore brings back both a usable
    // transformation and the full clip.
    RestoreContextState(context);
    FillRed(context, {1.0, 1.0, 2.0, 1.0});
    EXPECT_EQ(0xFFFF0000u, bitmap.GetWord(1, 1));
    EXPECT_EQ((std::vector<std::pair<std::size_t, int>>{{46, 0xFF}, {47, 0xFF}, {50, 0xFF}, {51, 0xFF}}),
              NonZeroBytes(bitmap.GetBytes()));
}

TEST(ContextTest, GlobalAlphaScalesFillsAndStrokes)
{
    for (bool const stroke : {false, true})
    {
        SCOPED_TRACE(stroke);
        CTestBitmap bitmap(2, 1);
        bitmap.FlipTopDown();
        // Set before the colours, so the alpha must outlast a later change of colour and not be
        // folded into the colour current at this moment.
        SetGlobalAlpha(bitmap.Get(), 0.5);
        SetStrokeColor(bitmap.Get(), 1.0, 0.0, 0.0);
        // With a width of 1 around y = 0.5, the line covers pixel 0 as the rectangle does. Pixel 1
        // must stay empty, so the line's ends may not reach past its points.
        CPoint const line[] = {{0.0, 0.5}, {1.0, 0.5}};
        if (stroke)
            StrokeLineSegments(bitmap.Get(), line, 2);
        else
            FillRed(bitmap.Get(), {0.0, 0.0, 1.0, 1.0});
        // Half-opaque red, premultiplied: red equals alpha, half of 255 either way rounded.
        std::uint32_t const pixel = bitmap.GetWord(0, 0);
        // The shift binds tighter than the mask, so the right side is the red byte.
        EXPECT_EQ(pixel >> 24, pixel >> 16 & 0xFF);
        EXPECT_NEAR(127.5, pixel >> 24, 0.5);
        EXPECT_EQ(0u, pixel & 0xFFFF);
        EXPECT_EQ(0u, bitmap.GetWord(1, 0));
    }
}

TEST(ContextTest, ClipBoundingBoxStaysInsideTheBitmap)
{
    struct Case
    {
        char const* what;
        bool flipped;
        CRect clip;
        CRect expected;
    };
    // The clip is cut at the bitmap's edges and reported in user space. From -5 a length of 8 ends
    // at 3, which leaves 0 to 3; from 7 and 8 a length of 20 is cut at 10, which leaves 3 by 2.
    Case const cases[] = {
        {"no clip", false, {0.0, 0.0, 100.0, 100.0}, {0.0, 0.0, 10.0, 10.0}},
        {"beyond the bottom left", false, {-5.0, -5.0, 8.0, 8.0}, {0.0, 0.0, 3.0, 3.0}},
        {"beyond the top left, flipped", true, {-5.0, -5.0, 8.0, 8.0}, {0.0, 0.0, 3.0, 3.0}},
        {"beyond the far corner", true, {7.0, 8.0, 20.0, 20.0}, {7.0, 8.0, 3.0, 2.0}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestBitmap bitmap(10, 10);
        if (c.flipped)
            bitmap.FlipTopDown();
        ClipToRect(bitmap.Get(), c.clip);
        CRect const clip = GetClipBoundingBox(bitmap.Get());
        EXPECT_EQ(c.expected.x, clip.x);
        EXPECT_EQ(c.expected.y, clip.y);
        EXPECT_EQ(c.expected.width, clip.width);
        EXPECT_EQ(c.expected.height, clip.height);
    }
}

TEST(ContextTest, AntialiasingOffPutsDownWholePixelsOnly)
{
    for (bool const antialias : {false, true})
    {
        SCOPED_TRACE(antialias);
        CTestBitmap bitmap(3, 1);
        bitmap.FlipTopDown();
        SetAntialiasing(bitmap.Get(), antialias);
        // A quarter pixel off the grid: three quarters of pixel 0 and a quarter of pixel 1.
        FillRed(bitmap.Get(), {0.25, 0.0, 1.0, 1.0});
        std::uint32_t const first = bitmap.GetWord(0, 0) >> 24;
        std::uint32_t const second = bitmap.GetWord(1, 0) >> 24;
        if (antialias)
        {
            // With antialiasing, just the order and the limits are checked, so the exact rounding
            // of the coverage stays open.
            EXPECT_GT(first, second);
            EXPECT_LT(first, 255u);
            EXPECT_GT(second, 0u);
        }
        else
        {
            // Without it, a pixel is painted whole or not at all. The rectangle runs from 0.25 to
            // 1.25 and holds the centre of pixel 0, at 0.5, but not that of pixel 1, at 1.5.
            EXPECT_EQ(0xFFFF0000u, bitmap.GetWord(0, 0));
            EXPECT_EQ(0u, second);
        }
        EXPECT_EQ(0u, bitmap.GetWord(2, 0));
    }
}

TEST(ContextTest, GreyAndSixteenBitDrawingKeepPixelsWrittenBetweenDrawings)
{
    struct Case
    {
        CBitmapFormat format;
        std::uint8_t written;
    };
    Case const cases[] = {{kGrey, 200}, {kRGB555, 0x21}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.format.bitsPerPixel);
        CTestBitmap bitmap(4, 1, c.format);
        bitmap.FlipTopDown();
        FillRed(bitmap.Get(), {0.0, 0.0, 1.0, 1.0});
        // Writes to pixel 3 behind the context's back, at byte 3 in grey and byte 6 in RGB555. If
        // the second fill copied back a picture kept from the first, this byte would be lost.
        bitmap.GetPixels()[c.format.bitsPerPixel / 8 * 3] = c.written;
        FillRed(bitmap.Get(), {1.0, 0.0, 1.0, 1.0});
        EXPECT_EQ(c.written, bitmap.GetPixels()[c.format.bitsPerPixel / 8 * 3]);
        // Both fills must come out alike in the first byte of their pixels; in grey both are 63.
        EXPECT_EQ(bitmap.GetPixels()[0], bitmap.GetPixels()[c.format.bitsPerPixel / 8]);
    }
}

TEST(ContextTest, WindowContextDrawsIntoItsBufferButAnswersNoBitmapQueries)
{
    std::vector<std::uint32_t> buffer(4 * 2);
    // Four pixels of 4 bytes give the row length of 16. The buffer stays the test's own and
    // outlives the context.
    CNativeContext* const context = CreateContextForWindow(buffer.data(), 4, 2, 16);
    ASSERT_NE(nullptr, context);
    EXPECT_EQ(EContextKind::Window, GetContextKind(context));
    EXPECT_EQ(nullptr, GetContextPixels(context));
    EXPECT_EQ(0, GetContextWidth(context));
    EXPECT_EQ(0, GetContextHeight(context));
    EXPECT_EQ(0, GetContextBitsPerPixel(context));
    FillRed(context, {3.0, 0.0, 1.0, 1.0});
    // This context too counts rows from the bottom, so y = 0 is the second row, which starts at
    // word 4.
    EXPECT_EQ(0xFFFF0000u, buffer[4 + 3]);
    Release(context);
}

TEST(ContextTest, RetainedContextLivesUntilTheLastRelease)
{
    CTestBitmap bitmap(2, 2);
    // Retain returns the same pointer and adds a reference, so the release below takes back this
    // one and leaves the bitmap's own, which the following fill relies on.
    CNativeContext* const extra = Retain(bitmap.Get());
    EXPECT_EQ(bitmap.Get(), extra);
    Release(extra);
    FillRed(bitmap.Get(), {0.0, 0.0, 1.0, 1.0});
    EXPECT_EQ(0xFFFF0000u, bitmap.GetWord(0, 1));
}
}
}
}
