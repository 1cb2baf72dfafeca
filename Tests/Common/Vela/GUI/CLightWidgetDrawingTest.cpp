/*
 * Draws small trees of light widgets into 100 by 100 bitmaps and compares single pixels with
 * expected premultiplied colours. A test sets the fields of a widget's m_Drawer, draws through
 * GetRecursiveGraphics, then looks at the canvas and at the drawer's m_Regions, which gains a
 * rectangle per run of the drawer. The pixels show what arrived on the surface, while m_Regions
 * tells whether the drawer ran or a kept layer was reused. The fixture's m_Canvas keeps what
 * earlier drawings left on it, so tests that draw a translucent widget twice use a new canvas for
 * the second drawing.
 */
#include "Vela/GUI/CLightWidget.h"

#include "LightWidgetTestObjects.h"
#include "Vela/Graphics/BitmapContext.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CSimple2DRegion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// Opaque, so the premultiplied word equals the plain colour; at opacity byte 128 the same red
// reads 0x80800000, with alpha and red scaled alike.
std::uint32_t constexpr kRed = 0xFFFF0000u;
std::uint32_t constexpr kGreen = 0xFF00FF00u;
std::uint32_t constexpr kBlue = 0xFF0000FFu;

// A 32-bit bitmap of 100 by 100 transparent pixels with the surface a host would draw with;
// pixels read as premultiplied ARGB words.
class CCanvas
{
public:
    // The surface is made from the bitmap, so m_Bitmap has to stay declared ahead of m_Surface:
    // members are built in the order of declaration and destroyed in reverse.
    CCanvas()
        : m_Bitmap(C2DSize(100, 100), 32)
        , m_Surface(m_Bitmap.GetDrawSurface())
    {
    }

    Vela::Graphics::IDrawSurface& GetSurface() { return *m_Surface; }

    // Finds the pixel at y rows plus x times 4 bytes from the start of the bits. Nothing checks
    // the range, so x and y must lie within 0 to 99.
    std::uint32_t At(int x, int y) const
    {
        std::size_t const row = Vela::Graphics::GetBitmapRowLength(32, m_Bitmap.GetSize().GetWidth());
        std::uint32_t word = 0;
        // Copied byte by byte, since reading the raw bits through a 32-bit pointer could break the
        // aliasing rules.
        std::memcpy(&word, static_cast<std::uint8_t const*>(m_Bitmap.GetBits()) + std::size_t(y) * row + x * 4u, 4);
        return word;
    }

private:
    Vela::Graphics::CDIBBitmap m_Bitmap;
    // Deleted before its bitmap.
    std::unique_ptr<Vela::Graphics::IDrawSurface> m_Surface;
};

class CLightWidgetDrawingTest : public CLightWidgetTestBase
{
protected:
    // Draws the tree of the widget as the host does, with the region when one is given.
    void DrawTree(CLightWidget& widget, C2DRectangle const* region = nullptr)
    {
        if (region == nullptr)
        {
            widget.GetRecursiveGraphics().Draw(m_Canvas.GetSurface(), nullptr);
            return;
        }
        Vela::Graphics::CSimple2DRegion const repaint(*region);
        widget.GetRecursiveGraphics().Draw(m_Canvas.GetSurface(), &repaint);
    }

    // Draws the whole tree of the widget on a new canvas: what a second drawing shows.
    static std::unique_ptr<CCanvas> DrawOnNewCanvas(CLightWidget& widget)
    {
        // On a canvas already drawn on, half-opaque red would blend with the red beneath it: 128 +
        // 128 * 127 / 255 gives an alpha of about 192 instead of the 128 the tests expect.
        auto canvas = std::make_unique<CCanvas>();
        widget.GetRecursiveGraphics().Draw(canvas->GetSurface(), nullptr);
        return canvas;
    }

    CCanvas m_Canvas;
};

TEST_F(CLightWidgetDrawingTest, AHiddenWidgetLeavesTheSurfaceUntouched)
{
    CTestLightWidget widget({0, 0, 40, 40});
    // Would show up in the surface's origin below if the hidden widget's drawer ran after all.
    widget.m_Drawer.m_LeftTranslation = {5, 5};
    widget.Show(false);
    C2DRectangle const clip = m_Canvas.GetSurface().GetClipRect();

    DrawTree(widget);
    EXPECT_EQ(0u, m_Canvas.At(10, 10));
    EXPECT_TRUE(widget.m_Drawer.m_Regions.empty());
    EXPECT_EQ(C2DVector(), m_Canvas.GetSurface().GetOrigin());
    EXPECT_EQ(clip, m_Canvas.GetSurface().GetClipRect());
}

TEST_F(CLightWidgetDrawingTest, TheOpacityByteDecidesBetweenDrawingStraightThroughALayerAndNothing)
{
    struct Case
    {
        // The opacity byte is alpha * 255 + 0.5, truncated and kept within 0 to 255. So 0.002
        // gives 1.01 and thus 1, the faintest layer that is still drawn, while 0.998 gives 254 and
        // just misses opaque.
        float alpha;
        std::uint32_t pixel;
        // How often the drawer must have run: a byte of 0 has to skip it entirely, not merely
        // leave no visible pixels.
        int draws;
    };
    // An opaque red drawer on transparent pixels: the result's alpha is the opacity byte.
    Case const cases[] = {
        {1.0f, kRed, 1},
        {0.999f, kRed, 1}, // 255.245: rounds to opaque
        {0.998f, 0xFEFE0000u, 1},
        {0.5f, 0x80800000u, 1}, // 254.99 truncated; 128
        {0.002f, 0x01010000u, 1},
        {1.5f, kRed, 1}, // clamped to 255
        {0.0f, 0u, 0},
        {-0.5f, 0u, 0}, // clamped to 0: nothing drawn
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        CTestLightWidget widget({0, 0, 20, 20});
        widget.SetAlpha(c.alpha);
        std::unique_ptr<CCanvas> const canvas = DrawOnNewCanvas(widget);
        EXPECT_EQ(c.pixel, canvas->At(10, 10));
        EXPECT_EQ(0u, canvas->At(30, 30));
        EXPECT_EQ(std::size_t(c.draws), widget.m_Drawer.m_Regions.size());
    }
}

TEST_F(CLightWidgetDrawingTest, CachingDrawsThroughTheLayerAndRedrawsItOnlyAfterAnInvalidation)
{
    CTestLightWidget widget({0, 0, 40, 40});
    Host(widget);
    widget.SetLayerCaching(true);
    EXPECT_TRUE(widget.IsLayerCaching());
    C2DRectangle const corner(0, 0, 10, 10);

    DrawTree(widget, &corner);
    // The layer holds the whole widget; only the region's part is drawn back.
    EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 40, 40)}, widget.m_Drawer.m_Regions);
    EXPECT_EQ(kRed, m_Canvas.At(5, 5));
    EXPECT_EQ(0u, m_Canvas.At(20, 20));

    // Changes the drawer without telling the widget, so the cached layer is still taken as valid:
    // the next drawing shows the old red, now at (20, 20) too, and the drawer's count stays at 1.
    widget.m_Drawer.m_Color = CRGBColor(0, 0, 255);
    DrawTree(widget);
    EXPECT_EQ(1u, widget.m_Drawer.m_Regions.size());
    EXPECT_EQ(kRed, m_Canvas.At(20, 20));

    // The invalidation makes the layer stale, so the next drawing runs the drawer a second time
    // and the blue appears.
    widget.m_Drawer.Redraw();
    DrawTree(widget);
    EXPECT_EQ(2u, widget.m_Drawer.m_Regions.size());
    EXPECT_EQ(kBlue, m_Canvas.At(20, 20));
}

TEST_F(CLightWidgetDrawingTest, TheLayerFollowsTheDrawersSize)
{
    CTestLightWidget widget({0, 0, 20, 20});
    // Half opacity sends the drawing through a layer; an opaque widget without caching would be
    // drawn straight and leave no layer to outgrow.
    widget.SetAlpha(0.5f);
    widget.m_Drawer.m_FillsPart = true;
    widget.m_Drawer.m_Part = {0, 0, 10, 10};
    DrawTree(widget);

    // A layer of the old size would come out stretched to the new one.
    widget.m_Drawer.SetSize({40, 40});
    std::unique_ptr<CCanvas> const canvas = DrawOnNewCanvas(widget);
    EXPECT_EQ(0x80800000u, canvas->At(5, 5));
    // Stretching a 20 by 20 layer to 40 by 40 would turn the red 10 by 10 part into 20 by 20 and
    // so cover (15, 15).
    EXPECT_EQ(0u, canvas->At(15, 15));
}

TEST_F(CLightWidgetDrawingTest, ATransparentWidgetClearsItsLayerBeforeEachDrawing)
{
    CTestLightWidget widget({0, 0, 40, 40});
    widget.SetAlpha(0.5f);
    widget.m_Drawer.m_Transparent = true;
    widget.m_Drawer.m_FillsPart = true;
    widget.m_Drawer.m_Part = {0, 0, 10, 10};
    DrawTree(widget);

    widget.m_Drawer.m_Part = {20, 20, 10, 10};
    std::unique_ptr<CCanvas> const canvas = DrawOnNewCanvas(widget);
    // The first part was painted here. The canvas is new, so red at this point could only come
    // from a layer that kept its old content.
    EXPECT_EQ(0u, canvas->At(5, 5));
    EXPECT_EQ(0x80800000u, canvas->At(25, 25));
}

TEST_F(CLightWidgetDrawingTest, TurningCachingOnRedrawsALayerThatHeldOnlyARepaintedPart)
{
    CTestLightWidget widget({0, 0, 40, 40});
    Host(widget);
    widget.SetAlpha(0.5f);
    // The drawer now paints just the region it is given, so after the corner is drawn the layer
    // holds red in its first 10 by 10 pixels only.
    widget.m_Drawer.m_FillsRegion = true;
    C2DRectangle const corner(0, 0, 10, 10);
    DrawTree(widget, &corner);

    // From here on the layer may be reused, so the partly filled one must not count as complete:
    // (30, 30) lies outside the corner and is red only if the layer is drawn again in full.
    widget.SetLayerCaching(true);
    std::unique_ptr<CCanvas> const canvas = DrawOnNewCanvas(widget);
    EXPECT_EQ(0x80800000u, canvas->At(30, 30));
}

TEST_F(CLightWidgetDrawingTest, EachChildGetsOnlyItsPartOfTheRegion)
{
    CTestLightWidget root({0, 0, 100, 100});
    root.m_Drawer.m_Color = CRGBColor(0, 255, 0);
    CTestLightWidget inside({20, 20, 40, 40});
    inside.m_Drawer.m_Color = CRGBColor(0, 0, 255);
    CTestLightWidget outside({60, 60, 20, 20});
    root.AddChild(&inside, false);
    root.AddChild(&outside, false);
    // In the coordinates of the child at (20, 20) this region ends at 30 - 20 = 10, which leaves
    // it (0, 0, 10, 10). The child at (60, 60) does not meet it and is not asked to draw.
    C2DRectangle const region(0, 0, 30, 30);

    DrawTree(root, &region);
    EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 30, 30)}, root.m_Drawer.m_Regions);
    EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 10, 10)}, inside.m_Drawer.m_Regions);
    EXPECT_TRUE(outside.m_Drawer.m_Regions.empty());

    struct Case
    {
        int x;
        int y;
        std::uint32_t pixel;
    };
    // The region's right and bottom edges are exclusive: (29, 29) is the last pixel painted, and x
    // = 30 stays untouched even though both the root and the child extend past it.
    Case const cases[] = {
        {10, 10, kGreen}, {25, 25, kBlue}, {29, 29, kBlue}, // the child, clipped to the region
        {30, 25, 0u},     {35, 35, 0u},    {70, 70, 0u},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(c.pixel, m_Canvas.At(c.x, c.y));
    }
}

TEST_F(CLightWidgetDrawingTest, ADrawerThatLeavesTheSurfaceTranslatedDoesNotMoveWhatIsDrawnAfterIt)
{
    CTestLightWidget root({0, 0, 100, 100});
    // With no part set the root paints nothing at the points checked below, so a misplaced child
    // would stand out there.
    root.m_Drawer.m_FillsPart = true;
    root.m_Drawer.m_LeftTranslation = {7, 7};
    CTestLightWidget careless({0, 0, 10, 10});
    careless.m_Drawer.m_LeftTranslation = {30, 30};
    CTestLightWidget after({50, 0, 10, 10});
    after.m_Drawer.m_Color = CRGBColor(0, 0, 255);
    root.AddChild(&careless, false);
    root.AddChild(&after, false);

    DrawTree(root);
    EXPECT_EQ(kBlue, m_Canvas.At(55, 5));
    // The last child belongs at x 50 to 59. The root's leftover (7, 7) would move it over (62,
    // 12), and its sibling's (30, 30) over (85, 35).
    EXPECT_EQ(0u, m_Canvas.At(62, 12));
    EXPECT_EQ(0u, m_Canvas.At(85, 35));
    EXPECT_EQ(C2DVector(), m_Canvas.GetSurface().GetOrigin());
}

TEST_F(CLightWidgetDrawingTest, AHiddenChildIsNotDrawnAndATranslucentParentDrawsItsChildrenWithIt)
{
    CTestLightWidget root({0, 0, 100, 100});
    root.m_Drawer.m_FillsPart = true;
    root.m_Drawer.m_Transparent = true;
    root.SetAlpha(0.5f);
    CTestLightWidget shown({0, 0, 10, 10});
    CTestLightWidget hidden({20, 0, 10, 10});
    hidden.Show(false);
    root.AddChild(&shown, false);
    root.AddChild(&hidden, false);

    DrawTree(root);
    // The child is opaque itself; it goes into the root's layer, and the root's opacity is applied
    // once to the result.
    EXPECT_EQ(0x80800000u, m_Canvas.At(5, 5));
    EXPECT_EQ(0u, m_Canvas.At(25, 5));
    EXPECT_TRUE(hidden.m_Drawer.m_Regions.empty());
}
}
}
}
