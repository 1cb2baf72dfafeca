/*
 * Checks two drawers that show one picture out of a catalog: one treats the picture as a strip of
 * equal frames and shows a single frame, the other shows the picture whole. The test images colour
 * each pixel by its position, so one pixel read back from the target proves which part of the
 * strip was drawn. Pictures go into the catalog first, because fitting a drawer's size reads them.
 * After that the tests draw, hit-test or count redraws as the current index moves.
 */
#include "Vela/Graphics/CMultiFilmStripDrawer.h"
#include "Vela/Graphics/CMultiImageDrawer.h"

#include "CSurfacePixels.h"
#include "DrawingNames.h"
#include "Support/CDrawerListeners.h"
#include "Vela/Graphics/CSharedImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Core::C2DVector;

// Every pixel of a strip tells where it lies: red and green the low bytes of x and y, blue
// their high bits.
CRGBColor Place(int x, int y)
{
    // For example (0, 576) gives red 0, green 64 and blue 32, since 576 is 2 × 256 + 64 and the 2
    // moves to the upper half of blue. Colours stay unique while both coordinates are below 4096.
    return CRGBColor(static_cast<unsigned char>(x & 0xFF), static_cast<unsigned char>(y & 0xFF),
                     static_cast<unsigned char>((x >> 8) | (y >> 8) << 4));
}

// An image of a picture coloured by Place; the image keeps the pixels once the picture goes.
std::unique_ptr<Graphics::ISharedImage> PlaceImage(int width, int height)
{
    return std::unique_ptr<Graphics::ISharedImage>(MakePicture(width, height, Place)->CreateImage());
}

TEST(FilmStripDrawersTest, FramesStartAtTheTruncatedShareOfTheStripAndTheDrawerFitsOneFrame)
{
    // With 100 pixels in 3 frames, the origins are 100 / 3 = 33 and 200 / 3 = 66, both truncated,
    // and the fitted width is 33. Column 99 is thus left out of every frame.
    struct Case
    {
        char const* name;
        C2DSize strip;
        int frameCount;
        bool vertical;
        int frame;
        C2DVector origin;
        C2DSize fitted;
    };
    Case const cases[] = {
        {"horizontal, 6 frames", {300, 50}, 6, false, 2, {100, 0}, {50, 50}},
        {"vertical, 10 frames", {64, 640}, 10, true, 9, {0, 576}, {64, 64}},
        {"thirds, frame 1", {100, 20}, 3, false, 1, {33, 0}, {33, 20}},
        {"thirds, frame 2", {100, 20}, 3, false, 2, {66, 0}, {33, 20}},
        // Counts below 1 are stored as 1: frame 0 of one frame, the whole strip.
        {"no frames", {40, 30}, 0, true, 0, {0, 0}, {40, 30}},
        {"negative frames", {40, 30}, -3, false, 0, {0, 0}, {40, 30}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Graphics::ISharedImage> const image = PlaceImage(c.strip.GetWidth(), c.strip.GetHeight());
        Graphics::CMultiFilmStripDrawer drawer;
        drawer.GetCatalog().SetCount(1);
        drawer.GetCatalog().SetImage(0, *image, nullptr);
        drawer.SetFrameCount(c.frameCount);
        EXPECT_GE(drawer.GetFrameCount(), 1);
        drawer.SetVertical(c.vertical);
        drawer.SetCurrentFrame(c.frame);
        EXPECT_EQ(c.origin, drawer.GetFrameOrigin());
        drawer.FitSizeToImages();
        EXPECT_EQ(c.fitted, drawer.GetSize());

        // The target is exactly one frame large. Comparing its first and last pixels checks both
        // the origin and the extent: for the vertical strip, (0, 0) must show strip pixel (0, 576)
        // and (63, 63) must show (63, 639).
        CSurfacePixels target(c.fitted.GetWidth(), c.fitted.GetHeight());
        drawer.Draw(target.GetSurface(), nullptr);
        int const right = c.fitted.GetWidth() - 1;
        int const bottom = c.fitted.GetHeight() - 1;
        EXPECT_EQ(OpaqueWord(Place(c.origin.GetDX(), c.origin.GetDY())), target.At(0, 0));
        EXPECT_EQ(OpaqueWord(Place(c.origin.GetDX() + right, c.origin.GetDY() + bottom)), target.At(right, bottom));
    }
}

TEST(FilmStripDrawersTest, HitsAreTestedAtThePointsPlaceInTheStrip)
{
    // A black mask with one white pixel at (10, 586), in frame 9 of a vertical strip.
    std::unique_ptr<Graphics::ISharedImage> const image = PlaceImage(64, 640);
    // Frame 9 starts at 9 × 64 = 576, so the white pixel answers to the point (10, 10) of the
    // drawer.
    auto const mask =
        MakePicture(64, 640, [](int x, int y) { return x == 10 && y == 586 ? CRGBColor(255, 255, 255) : CRGBColor(); });
    Graphics::CMultiFilmStripDrawer drawer;
    drawer.GetCatalog().SetCount(2);
    drawer.GetCatalog().SetImage(0, *image, mask.get());
    drawer.GetCatalog().SetAlphaImage(1, *image, nullptr, 200);
    // The orientation is left as the drawer starts out, which the expected hits need to be
    // vertical. No size is set either: the hits have to follow from the frame and not from the
    // drawer's size.
    drawer.SetFrameCount(10);
    drawer.SetCurrentFrame(9);
    struct Case
    {
        int strip;
        C2DPoint point;
        bool hit;
    };
    // The point (10, -1) would land on strip row 575, which exists but belongs to frame 8, so the
    // bounds of the frame must be checked before the point is moved into the strip.
    Case const cases[] = {
        {0, {10, 10}, true},
        {0, {11, 10}, false},
        {0, {10, 9}, false},
        {1, {63, 63}, true},
        {1, {63, 64}, false}, // without a mask: the strip's rectangle
        // Outside the frame: the neighbouring frames of the strip are not hit.
        {1, {10, -1}, false},
        {1, {-1, 10}, false},
        {1, {64, 10}, false},
        {2, {10, 10}, false}, // no strip there
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.strip << ": " << c.point.GetX() << ", " << c.point.GetY());
        drawer.SetCurrentImage(c.strip);
        EXPECT_EQ(c.hit, drawer.HitTest(c.point));
        // Strip 0 has a mask but still counts as opaque. The alpha strip is transparent, and so is
        // an index that has no strip.
        EXPECT_EQ(c.strip != 0, drawer.IsTransparent());
    }
}

TEST(FilmStripDrawersTest, AnotherStripRedrawsOnlyWhenItShowsAnotherPicture)
{
    std::unique_ptr<Graphics::ISharedImage> const loaded = PlaceImage(30, 60);
    // The pixels equal those of the first image, so the redraw expected for slot 2 shows that
    // images are told apart by identity and not by content.
    std::unique_ptr<Graphics::ISharedImage> const other = PlaceImage(30, 60);
    Graphics::CMultiFilmStripDrawer drawer;
    drawer.GetCatalog().SetCount(3);
    drawer.GetCatalog().SetImage(0, *loaded, nullptr);
    // Slot 1 holds the same image as slot 0 with different settings, and switching between the two
    // is still expected to cause no redraw.
    drawer.GetCatalog().SetAlphaImage(1, *loaded, nullptr, 128);
    drawer.GetCatalog().SetImage(2, *other, nullptr);
    drawer.SetFrameCount(2);
    drawer.FitSizeToImages();
    CRedrawRecorder redraws;
    drawer.GetRedrawEvent().AddListener(&redraws);
    struct Step
    {
        bool image;
        int value;
        int redraws;
    };
    // The steps build on one another, starting from image 0 and frame 0, so their order matters.
    Step const steps[] = {
        {true, 1, 0},  // the same loaded picture
        {true, 1, 0},  // unchanged
        {true, 2, 1},  // another picture
        {false, 1, 1}, // another frame
        {false, 1, 0},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(testing::Message() << (step.image ? "image " : "frame ") << step.value);
        redraws.m_Rectangles.clear();
        if (step.image)
            drawer.SetCurrentImage(step.value);
        else
            drawer.SetCurrentFrame(step.value);
        // The index must move even when no redraw follows.
        EXPECT_EQ(step.value, step.image ? drawer.GetCurrentImage() : drawer.GetCurrentFrame());
        // Builds as many copies of the frame's rectangle as redraws are expected; zero gives an
        // empty list. The 30 by 60 strip in 2 frames makes the drawer 30 by 30.
        EXPECT_EQ(std::vector<C2DRectangle>(std::size_t(step.redraws), C2DRectangle(0, 0, 30, 30)),
                  redraws.m_Rectangles);
    }
}

TEST(FilmStripDrawersTest, TheMultiImageDrawerRedrawsOnEveryNewIndexAndFitsTheLargestSides)
{
    std::unique_ptr<Graphics::ISharedImage> const tallImage = PlaceImage(20, 40);
    std::unique_ptr<Graphics::ISharedImage> const wideImage = PlaceImage(30, 10);
    Graphics::CMultiImageDrawer drawer;
    EXPECT_EQ(C2DSize(0, 0), drawer.GetMaxImageSize());
    drawer.GetCatalog().SetCount(3);
    drawer.GetCatalog().SetImage(0, *tallImage, nullptr);
    drawer.GetCatalog().SetImage(1, *tallImage, nullptr);
    drawer.GetCatalog().SetAlphaImage(2, *wideImage, nullptr, 255);
    // Width and height are maximised separately: 30 comes from the wide image and 40 from the tall
    // one, a size that no single picture has.
    drawer.FitSizeToImages();
    EXPECT_EQ(C2DSize(30, 40), drawer.GetSize());
    CRedrawRecorder redraws;
    drawer.GetRedrawEvent().AddListener(&redraws);
    struct Step
    {
        int index;
        int redraws;
        bool transparent;
        C2DRectangle ink;
    };
    // Unlike the film strip drawer, this one redraws when the index changes to a slot with the
    // same picture. Index 5 lies beyond the 3 slots: it is accepted, redraws once and then shows
    // nothing.
    Step const steps[] = {
        {1, 1, false, {0, 0, 20, 40}}, // the same picture in another slot
        {1, 0, false, {0, 0, 20, 40}},
        {2, 1, true, {0, 0, 30, 10}},
        {5, 1, true, {}}, // no picture there
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.index);
        redraws.m_Rectangles.clear();
        drawer.SetCurrentImage(step.index);
        EXPECT_EQ(std::vector<C2DRectangle>(std::size_t(step.redraws), C2DRectangle(0, 0, 30, 40)),
                  redraws.m_Rectangles);
        EXPECT_EQ(step.transparent, drawer.IsTransparent());
        // The target is larger than the drawer, so ink outside the picture would be noticed. The
        // expected bounds equal each picture's own size, which shows that pictures are not
        // stretched to fill the drawer.
        CSurfacePixels target(40, 50);
        drawer.Draw(target.GetSurface(), nullptr);
        EXPECT_EQ(step.ink, target.GetInkBounds());
        // The point (5, 5) lies inside both pictures, so it misses only when there is none. The
        // point (30, 5) is the first column past the wider picture.
        EXPECT_EQ(step.ink.GetWidth() > 0, drawer.HitTest(C2DPoint(5, 5)));
        EXPECT_FALSE(drawer.HitTest(C2DPoint(30, 5)));
    }
}
}
}
}
