/*
 * Draws into small in-memory surfaces and compares the pixels, ink bounds and text sizes that come
 * out with values worked out by hand. A test makes a CSurfacePixels target, draws through the
 * IDrawSurface it gives, then reads the target back, where an untouched pixel is 0. The text tests
 * share a fixture that loads one known font, so their pixel limits do not depend on the machine's
 * other fonts. The last test replaces the text measuring with a constant, which leaves only the
 * turning of the box to be checked.
 */
#include "Vela/Graphics/CDrawSurface.h"

#include "CSurfacePixels.h"
#include "CTestFont.h"
#include "DrawingNames.h"
#include "Vela/Graphics/CBitmapAdapter.h"
#include "Vela/Graphics/ISharedImage.h"
#include "Vela/Graphics/NativeImage.h"
#include "Vela/Graphics/SurfaceFunctions.h"

#include "Platform/Cocoa/Font.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/FontFaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Graphics::CTextFormat;
using Graphics::ISharedImage;

// Opaque colours as 0xAARRGGBB words, the form in which the target's At gives a pixel back.
std::uint32_t constexpr kRed = 0xFFFF0000U;
std::uint32_t constexpr kGreen = 0xFF00FF00U;
std::uint32_t constexpr kBlue = 0xFF0000FFU;
std::uint32_t constexpr kWhite = 0xFFFFFFFFU;

// Red, green / blue, white: a picture whose every flip or shift shows.
std::unique_ptr<Graphics::CDIBBitmap> MakeQuadrants()
{
    return MakePicture(2, 2,
                       [](int x, int y)
                       {
                           // The table is indexed row first, so (x 1, y 0) is green and (x 0, y 1)
                           // is blue; swapping the indices would mirror the picture along its
                           // diagonal.
                           CRGBColor const colors[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
                           return colors[y][x];
                       });
}

// Each case lists pixels just outside the drawn area as well as inside it, so a picture that is
// shifted, flipped or too large fails even where some colours happen to match.
TEST(CDrawSurfaceTest, ImagesAndBitmapsLandUprightWhereTheyAreDrawn)
{
    std::unique_ptr<Graphics::CDIBBitmap> const picture = MakeQuadrants();
    std::unique_ptr<ISharedImage> const image(picture->CreateImage());
    // A 3 × 3 picture of distinct colours, of which the part from (1, 1) is drawn.
    std::unique_ptr<Graphics::CDIBBitmap> const grid =
        MakePicture(3, 3, [](int x, int y) { return CRGBColor(x * 100, y * 100, 7); });
    // Grid pixel (2, 1) is (200, 100, 7), which is 0xFFC86407. Drawn from source (1, 1) to target
    // (0, 0), it must land at (1, 0).
    std::unique_ptr<ISharedImage> const gridImage(grid->CreateImage());
    struct Case
    {
        char const* what;
        std::function<void(Graphics::IDrawSurface&)> draw;
        // Pixels inside and just outside what is drawn.
        std::vector<std::pair<C2DPoint, std::uint32_t>> pixels;
    };
    // The 2 × 2 image stretched to 4 × 4 from (1, 1) covers columns and rows 1 to 4. Only its
    // outer corners are compared, since pixels in the middle may be mixed from neighbours. A
    // source outside the image, or one of zero width, must leave the target at 0.
    Case const cases[] = {
        {"an image at (3, 2)",
         [&](Graphics::IDrawSurface& s) { s.DrawImage(*image, C2DPoint(0, 0), C2DPoint(3, 2), C2DSize(2, 2)); },
         {{{3, 2}, kRed},
          {{4, 2}, kGreen},
          {{3, 3}, kBlue},
          {{4, 3}, kWhite},
          {{2, 2}, 0},
          {{5, 3}, 0},
          {{3, 1}, 0},
          {{3, 4}, 0}}},
        {"a bitmap at (3, 2)",
         [&](Graphics::IDrawSurface& s) { s.DrawBitmap(*picture, C2DPoint(0, 0), C2DPoint(3, 2), C2DSize(2, 2)); },
         {{{3, 2}, kRed}, {{4, 2}, kGreen}, {{3, 3}, kBlue}, {{4, 3}, kWhite}, {{2, 2}, 0}, {{3, 4}, 0}}},
        {"a sub-image",
         [&](Graphics::IDrawSurface& s) { s.DrawImage(*gridImage, C2DPoint(1, 1), C2DPoint(0, 0), C2DSize(2, 2)); },
         {{{0, 0}, 0xFF646407U},
          {{1, 0}, 0xFFC86407U},
          {{0, 1}, 0xFF64C807U},
          {{1, 1}, 0xFFC8C807U},
          {{2, 0}, 0},
          {{0, 2}, 0}}},
        {"a 2 × 2 image stretched into 4 × 4",
         [&](Graphics::IDrawSurface& s) { s.DrawImage(*image, C2DRectangle(0, 0, 2, 2), C2DRectangle(1, 1, 4, 4)); },
         {{{1, 1}, kRed},
          {{4, 1}, kGreen},
          {{1, 4}, kBlue},
          {{4, 4}, kWhite},
          {{0, 1}, 0},
          {{5, 4}, 0},
          {{1, 0}, 0},
          {{4, 5}, 0}}},
        {"a source that misses the image",
         [&](Graphics::IDrawSurface& s) { s.DrawImage(*image, C2DPoint(5, 5), C2DPoint(0, 0), C2DSize(2, 2)); },
         {{{0, 0}, 0}, {{1, 1}, 0}}},
        {"an empty source",
         [&](Graphics::IDrawSurface& s) { s.DrawImage(*image, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(0, 2)); },
         {{{0, 0}, 0}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new target for each case keeps pixels of an earlier case from satisfying this one.
        CSurfacePixels target(8, 6);
        c.draw(target.GetSurface());
        for (auto const& [point, word] : c.pixels)
        {
            SCOPED_TRACE(::testing::Message() << "(" << point.GetX() << ", " << point.GetY() << ")");
            EXPECT_EQ(word, target.At(point.GetX(), point.GetY()));
        }
    }
}

TEST(CDrawSurfaceTest, AlphaFormsBlendAndLeaveTheStateAsItWas)
{
    // A default CRGBColor is black, as the opaque draw at the end of the test confirms.
    std::unique_ptr<Graphics::CDIBBitmap> const black = MakePicture(2, 2, [](int, int) { return CRGBColor(); });
    std::unique_ptr<ISharedImage> const image(black->CreateImage());
    CSurfacePixels target(4, 4);
    Graphics::IDrawSurface& surface = target.GetSurface();
    surface.SetFillColor(CRGBColor(255, 255, 255));
    surface.FillRectangle(C2DRectangle(0, 0, 4, 4));
    // The image form covers (0, 0) to (1, 1) and the bitmap form (2, 2) to (3, 3), so each is
    // checked apart. Over white, black at alpha 128 leaves 255 - 128 = 127, which is 0x7F in each
    // colour.
    surface.DrawImage(*image, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(2, 2), 128);
    surface.DrawBitmap(*black, C2DPoint(0, 0), C2DPoint(2, 2), C2DSize(2, 2), 128);
    // Half of white shows through black at 128 / 255.
    EXPECT_EQ(0xFF7F7F7FU, target.At(1, 1));
    EXPECT_EQ(0xFF7F7F7FU, target.At(2, 2));
    // This pixel lies outside both blended squares; it must still be white here for the opaque
    // draw below to prove anything.
    EXPECT_EQ(kWhite, target.At(2, 0));
    // The alpha went with the saved state: the next draw is opaque.
    surface.DrawImage(*image, C2DPoint(0, 0), C2DPoint(2, 0), C2DSize(1, 1));
    EXPECT_EQ(0xFF000000U, target.At(2, 0));
}

// Fills and lines need different placing: a fill's edges lie on pixel borders, while a one-pixel
// line along such a border would be spread over the two rows beside it.
TEST(CDrawSurfaceTest, FillsCoverWholePixelsAndLinesRunThroughPixelCentres)
{
    CSurfacePixels target(6, 6);
    Graphics::IDrawSurface& surface = target.GetSurface();
    surface.SetFillColor(CRGBColor(0, 0, 255));
    // Starts at (1, 1), two wide and one high: columns 1 and 2 of row 1, so (3, 1) and (1, 2) stay
    // untouched.
    surface.FillRectangle(C2DRectangle(1, 1, 2, 1));
    surface.SetPenColor(CRGBColor(255, 0, 0));
    surface.DrawLine(C2DPoint(0, 4), C2DPoint(5, 4));
    EXPECT_EQ(kBlue, target.At(1, 1));
    EXPECT_EQ(kBlue, target.At(2, 1));
    EXPECT_EQ(0U, target.At(3, 1));
    EXPECT_EQ(0U, target.At(1, 2));
    // One pixel high, on row 4 only.
    EXPECT_EQ(kRed, target.At(2, 4));
    EXPECT_EQ(0U, target.At(2, 3));
    EXPECT_EQ(0U, target.At(2, 5));
}

TEST(CDrawSurfaceTest, TheBitmapViewSharesTheSurfacePixelsUntilDetached)
{
    CSurfacePixels target(3, 3);
    Graphics::IDrawSurface& surface = target.GetSurface();
    // The pointer stays the surface's; the test does not delete it. A second request must give the
    // same object, not a new view.
    Graphics::IBitmap* const view = surface.GetBitmap();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(target.GetBitmap().GetBits(), view->GetBits());
    EXPECT_EQ(view, surface.GetBitmap());
    // The cast to a reference throws std::bad_cast if the surface does not implement the
    // interface, which gtest reports as a failure.
    auto& adapted = dynamic_cast<Graphics::IAdaptedDrawSurface&>(surface);
    // Detaching moves the surface's reference to the caller. The surface then has no context and
    // so no bitmap view either, and the earlier view pointer is not used again.
    Platform::Graphics::CNativeContext* const context = adapted.DetachNativeContext();
    EXPECT_EQ(target.GetBitmap().GetNativeContext(), context);
    EXPECT_EQ(nullptr, surface.GetBitmap());
    // The surface no longer releases it: the reference it held is the test's to give back.
    Platform::Graphics::Release(context);
    // The bitmap holds the context on its own account, so it must still answer after the surface's
    // reference is gone.
    EXPECT_EQ(C2DSize(3, 3), target.GetBitmap().GetSize());
}

TEST(CDrawSurfaceTest, NoContextGivesNoSurface)
{
    // The factory answers null for a missing context. The constructor itself accepts one, which
    // CMeasuringSurface below depends on.
    EXPECT_EQ(nullptr, Graphics::CreateDrawSurface(nullptr));
}

// Text drawn with DejaVu Sans from fonts-dejavu-core, whatever else the machine has.
class CDrawSurfaceTextTest : public ::testing::Test
{
protected:
    // The font files are named before the font is created by its family name. A fatal failure here
    // skips the test body, but TearDown still runs.
    void SetUp() override
    {
        std::string const folder = "/usr/share/fonts/truetype/dejavu/";
        ASSERT_TRUE(Platform::Graphics::UseFontFiles({folder + "DejaVuSans.ttf", folder + "DejaVuSans-Bold.ttf"}));
        Platform::Graphics::CNativeFont* const face = Platform::Graphics::CreateFont("DejaVu Sans", 12.0);
        m_NativeFont = Platform::Cocoa::CreateFontObject(face);
        // The reference from CreateFont is given back once the font object has been made from it;
        // from then on only the object is kept.
        Platform::Graphics::Release(face);
        ASSERT_NE(nullptr, m_NativeFont);
    }
    void TearDown() override { Graphics::SafeCFRelease(m_NativeFont); }

    // Owned from SetUp to TearDown and lent to each test's CTestFont. It starts as null so that
    // TearDown reads a defined value when SetUp stops early.
    Platform::ObjC::Object* m_NativeFont = nullptr;
};

TEST_F(CDrawSurfaceTextTest, TurnedTextStaysInItsRectangleOnTheAlignedSide)
{
    // Covers 10 to 70 on an 80 × 80 target, which leaves a margin of 10 pixels on each side where
    // text that strays out of the box would show.
    C2DRectangle const box(10, 10, 60, 60);
    struct Case
    {
        float angle;
        // The screen sides that the text's top and its start turn to.
        char const* topSide;
        char const* startSide;
    };
    // The angle turns the text counter-clockwise: at 90 degrees it reads upwards, so its top faces
    // left and it starts at the bottom.
    Case const cases[] = {
        {0.0F, "top", "left"},
        {90.0F, "left", "bottom"},
        {180.0F, "bottom", "right"},
        {270.0F, "right", "top"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.angle);
        CTestFont font(m_NativeFont);
        font.SetAngle(c.angle);
        CSurfacePixels target(80, 80);
        Graphics::IDrawSurface& surface = target.GetSurface();
        surface.SetFont(font);
        surface.SetPenColor(CRGBColor(255, 255, 255));
        surface.DrawText("Vela", box, CTextFormat());
        C2DRectangle const ink = target.GetInkBounds();
        // Without any ink the bounds say nothing about position, so the test stops here.
        ASSERT_GT(ink.GetWidth(), 0);
        EXPECT_GE(ink.GetX(), box.GetX());
        EXPECT_GE(ink.GetY(), box.GetY());
        EXPECT_LE(ink.GetX() + ink.GetWidth(), box.GetX() + box.GetWidth());
        EXPECT_LE(ink.GetY() + ink.GetHeight(), box.GetY() + box.GetHeight());
        // Distances of the ink from each side of the box: the aligned sides are close, the
        // others far.
        int const gaps[4] = {ink.GetY() - box.GetY(), ink.GetX() - box.GetX(),
                             box.GetY() + box.GetHeight() - ink.GetY() - ink.GetHeight(),
                             box.GetX() + box.GetWidth() - ink.GetX() - ink.GetWidth()};
        char const* const sides[4] = {"top", "left", "bottom", "right"};
        for (int side = 0; side < 4; ++side)
        {
            SCOPED_TRACE(sides[side]);
            // Two sides are aligned at each angle, the one the text's top faces and the one it
            // starts from; the other two must be far away.
            bool const aligned = std::string(sides[side]) == c.topSide || std::string(sides[side]) == c.startSide;
            if (aligned)
                EXPECT_LE(gaps[side], 4);
            else
                EXPECT_GE(gaps[side], 20);
        }
    }
}

TEST_F(CDrawSurfaceTextTest, TextAtAPositionHasItsTopThereAndAnOpaqueBackgroundWhenAsked)
{
    CTestFont font(m_NativeFont);
    CSurfacePixels target(60, 30);
    Graphics::IDrawSurface& surface = target.GetSurface();
    surface.SetFont(font);
    // Measured after SetFont, because a surface without a font gives an empty size.
    C2DSize const size = surface.GetTextSize("Vela");
    surface.SetPenColor(CRGBColor(255, 255, 255));
    surface.DrawText("Vela", C2DPoint(5, 6));
    C2DRectangle const ink = target.GetInkBounds();
    EXPECT_GE(ink.GetY(), 6);
    // Allows up to three pixels between the top of the text's box and the top of its tallest
    // letter.
    EXPECT_LE(ink.GetY(), 9);
    EXPECT_GE(ink.GetX(), 5);
    EXPECT_LE(ink.GetY() + ink.GetHeight(), 6 + size.GetHeight());

    CSurfacePixels boxed(60, 30);
    boxed.GetSurface().SetFont(font);
    boxed.GetSurface().SetFillColor(CRGBColor(0, 0, 255));
    // With the background on, the ink is the whole measured box and not just the letters, so its
    // bounds must equal position and size exactly.
    boxed.GetSurface().SetTransparentTextBackground(false);
    boxed.GetSurface().DrawText("Vela", C2DPoint(5, 6));
    EXPECT_EQ(C2DRectangle(C2DPoint(5, 6), size), boxed.GetInkBounds());
}

TEST_F(CDrawSurfaceTextTest, OnlySingleLineValidTextIsDrawnOrMeasured)
{
    CTestFont font(m_NativeFont);
    CTextFormat multiLine;
    // A default format is single-line; clearing the flags makes it multi-line.
    multiLine.m_Flags = 0;
    struct Case
    {
        char const* what;
        char const* text;
        CTextFormat format;
        bool drawn;
    };
    // The byte 0xFF never occurs in UTF-8, so the third text is invalid however it is split.
    Case const cases[] = {
        {"one line", "Vela", CTextFormat(), true},
        {"the multi-line format", "Vela", multiLine, false},
        {"text that is not UTF-8", "Ve\xFF", CTextFormat(), false},
        {"no text", nullptr, CTextFormat(), false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSurfacePixels target(60, 30);
        Graphics::IDrawSurface& surface = target.GetSurface();
        surface.SetFont(font);
        // The opaque background makes the check stricter: a refused text must not leave even its
        // background behind.
        surface.SetTransparentTextBackground(false);
        surface.DrawText(c.text, C2DRectangle(0, 0, 60, 30), c.format);
        EXPECT_EQ(c.drawn, target.GetInkBounds().GetWidth() > 0);
        // Drawing and measuring must agree on which texts are accepted; here measuring is done
        // without a surface.
        C2DSize const size = Graphics::CalcTextSize(c.text, c.format, 100, &font, nullptr);
        EXPECT_EQ(c.drawn, size.GetWidth() > 0 && size.GetHeight() > 0);
    }
}

TEST_F(CDrawSurfaceTextTest, CalcTextSizeLeavesTheFontOnAGivenSurfaceAndMeasuresNothingWithoutOne)
{
    CTestFont font(m_NativeFont);
    CSurfacePixels target(4, 4);
    Graphics::IDrawSurface& surface = target.GetSurface();
    // No font has been set yet, so there is nothing to measure with.
    EXPECT_EQ(C2DSize(), surface.GetTextSize("Vela"));
    // Sets the font on the surface and leaves it there. The two calls after this rely on it: one
    // asks the surface directly, the other passes no font at all.
    C2DSize const size = Graphics::CalcTextSize("Vela", CTextFormat(), 0, &font, &surface);
    EXPECT_GT(size.GetWidth(), 0);
    EXPECT_EQ(size, surface.GetTextSize("Vela"));
    EXPECT_EQ(size, Graphics::CalcTextSize("Vela", CTextFormat(), 0, nullptr, &surface));
    // The native font is resolved from the font handed in, not only from the clone.
    EXPECT_GE(font.GetNativeFontRequests(), 1);
}

// A surface whose texts all measure 100 × 20 before turning.
class CMeasuringSurface : public Graphics::CDrawSurface
{
public:
    // No context is needed because nothing is drawn and the only measuring call is overridden.
    CMeasuringSurface()
        : CDrawSurface(nullptr)
    {
    }
    C2DSize MeasureText(char const*) const override { return {100, 20}; }
};

TEST(CDrawSurfaceTest, TextSizesAreTheBoundingBoxesOfTheTurnedText)
{
    struct Case
    {
        float angle;
        C2DSize size;
    };
    // At 45 degrees both sides of the bounding box are (100 + 20) × 0.7071 = 84.85, expected as
    // 85. A quarter turn either way swaps width and height.
    Case const cases[] = {
        {0.0F, {100, 20}}, {90.0F, {20, 100}}, {180.0F, {100, 20}}, {-90.0F, {20, 100}}, {45.0F, {85, 85}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.angle);
        CTestFont font(nullptr);
        font.SetAngle(c.angle);
        CMeasuringSurface surface;
        surface.SetFont(font);
        EXPECT_EQ(c.size, surface.GetTextSize("any"));
        // The form that takes a format must turn the box in the same way as the plain one.
        EXPECT_EQ(c.size, surface.GetTextSize("any", CTextFormat(), 0));
    }
}
}
}
}
