/*
 * Tests a drawer that shows one image in normal, repeat or stretch mode, by what reaches the
 * surface and by its answers to hit tests. CImagePartsSurface lists the image parts asked for,
 * without pixels, while CSurfacePixels gives pixels whose colour and extent can be read. Colour
 * ties a pixel to its coordinates, so a piece taken from the wrong place shows. Stretch mode keeps
 * a scaled copy, which is tested by repainting the picture behind it.
 */
#include "Vela/Graphics/CImageGraphics.h"

#include "CSurfacePixels.h"
#include "DrawingNames.h"
#include "Support/CDrawerListeners.h"
#include "Vela/Graphics/CDrawSurface.h"
#include "Vela/Graphics/CSharedImage.h"
#include "Vela/Graphics/CSimple2DRegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Graphics::CImageGraphics;

// A surface without a context that writes down the unscaled image parts drawn into it.
class CImagePartsSurface : public Graphics::CDrawSurface
{
public:
    // The size is kept once, in source: an unscaled part covers the same size at the destination.
    struct CPart
    {
        C2DRectangle source;
        C2DPoint destination;
        bool operator==(CPart const& other) const { return source == other.source && destination == other.destination; }
    };

    // A null context is enough here because the overrides below write down parts and do not draw.
    CImagePartsSurface()
        : CDrawSurface(nullptr)
    {
    }

    void DrawImage(Graphics::IImage const&, C2DPoint const& source, C2DPoint const& destination,
                   C2DSize const& size) override
    {
        m_Parts.push_back({C2DRectangle(source, size), destination});
    }
    // Goes into the same list without the extra byte, so parts compare equal whichever overload
    // the drawer picks.
    void DrawImage(Graphics::IImage const& image, C2DPoint const& source, C2DPoint const& destination,
                   C2DSize const& size, unsigned char) override
    {
        DrawImage(image, source, destination, size);
    }

    std::vector<CPart> m_Parts;
};

// Steps of 20 stay within a byte up to coordinate 12, which gives 240; the 10 × 10 pictures here
// reach 9, which gives 180.
CRGBColor Colour(int x, int y)
{
    return CRGBColor(static_cast<unsigned char>(20 * x), static_cast<unsigned char>(20 * y), 100);
}

void SetAllPixels(Graphics::CDIBBitmap& bitmap, CRGBColor const& color)
{
    // The access object ends with the function, so writing is over before the caller draws.
    std::unique_ptr<Graphics::IRGBPixelAccess> const access(bitmap.CreatePixelAccess());
    for (int y = 0; y < bitmap.GetSize().GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetSize().GetWidth(); ++x)
            access->SetPixel(C2DPoint(x, y), color);
}

TEST(CImageGraphicsTest, AFreshDrawerIsTransparentAndDrawsAndHitsNothingInAnyMode)
{
    for (int const mode : {0, 1, 2})
    {
        SCOPED_TRACE(mode);
        CImageGraphics drawer;
        drawer.SetDrawMode(mode);
        // The drawer gets a size of its own, so the missing ink is due to the missing image and
        // not to an empty drawer.
        drawer.SetSize(C2DSize(8, 8));
        EXPECT_EQ(C2DSize(0, 0), drawer.GetImageSize());
        EXPECT_TRUE(drawer.IsTransparent());
        CSurfacePixels target(8, 8);
        drawer.Draw(target.GetSurface(), nullptr);
        EXPECT_EQ(C2DRectangle(), target.GetInkBounds());
        // Stretch mode answers every point: the stretched picture covers the drawer.
        EXPECT_EQ(mode == 2, drawer.HitTest(C2DPoint(1, 1)));
    }
}

// Tiles of 10 × 10 start at the drawer's origin, not at the region's corner. The region (5, 5, 10,
// 10) therefore meets four tiles and takes a 5 × 5 piece of each: the tile at (10, 0) gives its
// columns 0 to 4 and rows 5 to 9, drawn at (10, 5).
TEST(CImageGraphicsTest, RepeatTilesFromTheDrawersOriginAndDrawsExactlyTheArea)
{
    auto const picture = MakePicture(10, 10, Colour);
    std::unique_ptr<Graphics::ISharedImage> const image(picture->CreateImage());
    CImageGraphics drawer;
    drawer.SetImage(*image, nullptr);
    drawer.SetDrawMode(CImageGraphics::kDrawRepeat);
    drawer.SetSize(C2DSize(30, 30));
    Graphics::CSimple2DRegion const region(C2DRectangle(5, 5, 10, 10));

    CImagePartsSurface recorder;
    drawer.Draw(recorder, &region);
    std::vector<CImagePartsSurface::CPart> const expected = {
        {{5, 5, 5, 5}, {5, 5}},
        {{0, 5, 5, 5}, {10, 5}},
        {{5, 0, 5, 5}, {5, 10}},
        {{0, 0, 5, 5}, {10, 10}},
    };
    // Vectors compare in order, so this fixes the drawing order, row by row, as well as the
    // pieces.
    EXPECT_EQ(expected, recorder.m_Parts);

    CSurfacePixels target(30, 30);
    drawer.Draw(target.GetSurface(), &region);
    EXPECT_EQ(C2DRectangle(5, 5, 10, 10), target.GetInkBounds());
    // Corners of pieces and one inner point. The remainder by 10 is the source pixel, so (12, 7)
    // must show Colour(2, 7).
    for (C2DPoint const point : {C2DPoint(5, 5), C2DPoint(9, 9), C2DPoint(10, 5), C2DPoint(14, 14), C2DPoint(12, 7)})
    {
        SCOPED_TRACE(testing::Message() << point.GetX() << ", " << point.GetY());
        EXPECT_EQ(OpaqueWord(Colour(point.GetX() % 10, point.GetY() % 10)), target.At(point.GetX(), point.GetY()));
    }
    // Lies in the tile at (20, 10), on its pixel (5, 7): a repeated tile is hit like the first.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(25, 17)));
}

// A tile width of 0 gives a loop no step to move on by and a remainder no divisor, so drawing and
// hit testing both have to give up before they tile.
TEST(CImageGraphicsTest, RepeatWithAnImageWithoutWidthDrawsNothingAndNeverHits)
{
    // A bitmap of width 0 has no pixels: its image is 0 × 0.
    Graphics::CDIBBitmap const picture(C2DSize(0, 10), 32);
    std::unique_ptr<Graphics::ISharedImage> const image(picture.CreateImage());
    CImageGraphics drawer;
    drawer.SetImage(*image, nullptr);
    drawer.SetDrawMode(CImageGraphics::kDrawRepeat);
    drawer.SetSize(C2DSize(20, 20));
    CImagePartsSurface recorder;
    drawer.Draw(recorder, nullptr);
    EXPECT_TRUE(recorder.m_Parts.empty());
    for (C2DPoint const point : {C2DPoint(0, 0), C2DPoint(5, 5)})
        EXPECT_FALSE(drawer.HitTest(point));
}

// The ink is the area cut with the image, which stays at the drawer's origin: area (5, 6, 30, 30)
// and image (0, 0, 10, 10) share (5, 6, 5, 4). The first pixel drawn is therefore Colour(5, 6),
// not Colour(0, 0).
TEST(CImageGraphicsTest, NormalModeDrawsTheImageUnscaledAtTheOriginWithinTheArea)
{
    auto const picture = MakePicture(10, 10, Colour);
    std::unique_ptr<Graphics::ISharedImage> const image(picture->CreateImage());
    struct Case
    {
        int mode;
        C2DRectangle area;
        C2DRectangle ink;
    };
    Case const cases[] = {
        {0, {0, 0, 30, 30}, {0, 0, 10, 10}},
        {0, {5, 6, 30, 30}, {5, 6, 5, 4}},
        {7, {2, 2, 3, 3}, {2, 2, 3, 3}}, // an unknown mode draws as the normal one
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CImageGraphics drawer;
        drawer.SetImage(*image, nullptr);
        // Has to follow SetImage, since the size is taken from the image.
        drawer.FitSizeToImage();
        EXPECT_EQ(C2DSize(10, 10), drawer.GetSize());
        drawer.SetDrawMode(c.mode);
        Graphics::CSimple2DRegion const region(c.area);
        CSurfacePixels target(30, 30);
        drawer.Draw(target.GetSurface(), &region);
        EXPECT_EQ(c.ink, target.GetInkBounds());
        EXPECT_EQ(OpaqueWord(Colour(c.ink.GetX(), c.ink.GetY())), target.At(c.ink.GetX(), c.ink.GetY()));
        EXPECT_FALSE(drawer.IsTransparent());
        // The last pixel hits and the column after it does not: the right edge is exclusive.
        EXPECT_TRUE(drawer.HitTest(C2DPoint(9, 9)));
        EXPECT_FALSE(drawer.HitTest(C2DPoint(10, 9)));
    }
}

// Each step repaints the shared picture and then draws; a colour that lags behind the picture
// shows that the scaled copy was reused. The second step paints blue and still draws red, the new
// size 3 × 3 scales again and shows blue, and the green painted next appears once SetImage is
// called.
TEST(CImageGraphicsTest, StretchScalesOncePerChangeOfSizeOrImageAndCopiesOtherwise)
{
    // The image shares the picture's pixels: a new colour in the picture shows only when the
    // drawer scales again.
    auto const picture = MakePicture(1, 1, [](int, int) { return CRGBColor(255, 0, 0); });
    std::unique_ptr<Graphics::ISharedImage> const image(picture->CreateImage());
    CImageGraphics drawer;
    drawer.SetImage(*image, nullptr);
    drawer.SetDrawMode(CImageGraphics::kDrawStretch);
    drawer.SetSize(C2DSize(4, 2));
    // Joins after the first SetDrawMode and SetSize, so it records just what the steps and the
    // mode changes below cause.
    CRedrawRecorder redraws;
    drawer.GetRedrawEvent().AddListener(&redraws);

    struct Step
    {
        char const* name;
        CRGBColor newPicture;
        C2DSize size;
        bool setImage;
        // Alpha is the top byte, followed by red, green and blue: 0xFFFF0000 is opaque red.
        std::uint32_t drawn;
    };
    Step const steps[] = {
        {"first draw", {255, 0, 0}, {4, 2}, false, 0xFFFF0000u},
        {"same size and image", {0, 0, 255}, {4, 2}, false, 0xFFFF0000u},
        {"new size", {0, 0, 255}, {3, 3}, false, 0xFF0000FFu},
        {"same again", {0, 255, 0}, {3, 3}, false, 0xFF0000FFu},
        {"image set again", {0, 255, 0}, {3, 3}, true, 0xFF00FF00u},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        SetAllPixels(*picture, step.newPicture);
        drawer.SetSize(step.size);
        if (step.setImage)
            drawer.SetImage(*image, nullptr);
        CSurfacePixels target(5, 5);
        drawer.Draw(target.GetSurface(), nullptr);
        EXPECT_EQ(C2DRectangle(C2DPoint(), step.size), target.GetInkBounds());
        EXPECT_EQ(step.drawn, target.At(0, 0));
        // A picture of one pixel scales to one colour; comparing the opposite corner as well shows
        // that the copy fills the size.
        EXPECT_EQ(step.drawn, target.At(step.size.GetWidth() - 1, step.size.GetHeight() - 1));
        EXPECT_TRUE(drawer.HitTest(C2DPoint(100, -4)));
    }
    drawer.SetDrawMode(CImageGraphics::kDrawStretch);
    EXPECT_TRUE(redraws.m_Rectangles.empty()) << "neither SetImage nor the same mode redraws";
    drawer.SetDrawMode(CImageGraphics::kDrawRepeat);
    // A real change of mode asks for one redraw of the whole drawer, at the size the last step
    // left.
    EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 3, 3)}, redraws.m_Rectangles);
}

TEST(CImageGraphicsTest, StretchDrawsOnlyTheAreaAndKeepsTransparentPixelsTransparent)
{
    // Left half opaque red, right half transparent; drawn as an alpha image.
    auto const picture = std::make_unique<Graphics::CDIBBitmap>(C2DSize(2, 1), 32);
    {
        // The left pixel alone is written; the right one keeps the transparency of a new 32-bit
        // bitmap. The block ends the access before an image is made from the picture.
        std::unique_ptr<Graphics::IRGBPixelAccess> const access(picture->CreatePixelAccess());
        access->SetPixel(C2DPoint(0, 0), CRGBColor(255, 0, 0));
    }
    std::unique_ptr<Graphics::ISharedImage> const image(picture->CreateImage());
    CImageGraphics drawer;
    drawer.SetAlphaImage(*image, nullptr, 255);
    drawer.SetDrawMode(CImageGraphics::kDrawStretch);
    drawer.SetSize(C2DSize(20, 10));
    CSurfacePixels target(20, 10);
    // Columns 0 to 3 of rows 2 to 4, well inside the red half, which covers columns 0 to 9 once 2
    // × 1 is scaled to 20 × 10.
    Graphics::CSimple2DRegion const region(C2DRectangle(0, 2, 4, 3));
    drawer.Draw(target.GetSurface(), &region);
    EXPECT_EQ(C2DRectangle(0, 2, 4, 3), target.GetInkBounds());
    EXPECT_EQ(0xFFFF0000u, target.At(0, 2));

    CSurfacePixels whole(20, 10);
    drawer.Draw(whole.GetSurface(), nullptr);
    // Column 19 is the farthest from the border between the halves, where scaling could mix them.
    // The shift leaves the alpha byte.
    EXPECT_EQ(0u, whole.At(19, 5) >> 24) << "the transparent half stays transparent";

    // A new, wholly transparent image of the same size: nothing of the old one shows.
    Graphics::CDIBBitmap const clear(C2DSize(2, 1), 32);
    std::unique_ptr<Graphics::ISharedImage> const clearImage(clear.CreateImage());
    // The size stays the same, so the new image alone has to renew the scaled copy. A transparent
    // image drawn over the old copy would leave its red in place, so the new copy must start
    // clear.
    drawer.SetAlphaImage(*clearImage, nullptr, 255);
    CSurfacePixels replaced(20, 10);
    drawer.Draw(replaced.GetSurface(), nullptr);
    EXPECT_EQ(C2DRectangle(), replaced.GetInkBounds());

    // A width of 0 leaves nothing to scale to, and drawing has to accept that without leaving ink.
    drawer.SetSize(C2DSize(0, 10));
    CSurfacePixels empty(20, 10);
    drawer.Draw(empty.GetSurface(), nullptr);
    EXPECT_EQ(C2DRectangle(), empty.GetInkBounds());
}
}
}
}
