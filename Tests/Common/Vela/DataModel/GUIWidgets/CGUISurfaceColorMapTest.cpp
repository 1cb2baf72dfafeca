/*
 * Checks that the colour map samples a surface into a bitmap and stretches that bitmap over its
 * area. The surface is z = x - y, so a pixel's expected grey follows from its place. Settings go
 * in through the drawer and the viewer, Draw runs one pass, and the tests then compare the
 * drawer's bitmap (the raw samples) with the canvas (the stretched result). Where cases must not
 * inherit an image or settings, the map is built anew over the same surface. The later tests cover
 * limits, redraw requests and extra pixels.
 */
#include "Vela/DataModel/GUIWidgets/CGUISurfaceColorMap.h"

#include "ColorMapTesting.h"
#include "Support/CAllocationCounter.h"

#include <gtest/gtest.h>

#include <limits>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A map of the difference surface, black to white.
class CGUISurfaceColorMapTest : public ::testing::Test
{
public:
    CGUISurfaceColorMapTest() { SetUpDifferenceSurface(m_Surface); }

    CGUISurfaceColorMapDrawer& Drawer() { return m_Map->GetColorMapDrawer(); }
    Controls::CSurfaceViewer& Viewer() { return m_Map->GetSurfaceViewer(); }

    // Draws the map at the size into a new canvas.
    std::unique_ptr<CCanvas> Draw(int width, int height)
    {
        // The size has to be set before the pass, because the number of samples on a continuous
        // axis is taken from it.
        Drawer().SetSize(C2DSize(width, height));
        auto canvas = std::make_unique<CCanvas>(width, height);
        Drawer().Draw(canvas->GetSurface(), nullptr);
        return canvas;
    }

    // Declared before m_Map, which is built on this surface: members are destroyed in reverse
    // order, so the surface outlives the map. The same holds for m_HugeAxis, which one test hands
    // to the viewer.
    Objects::CCaptureSurface m_Surface;
    Objects::CParamInfo const m_HugeAxis = MakeAxis(0.0, 1e9, Objects::kParamTypeInteger);
    std::unique_ptr<CGUISurfaceColorMap> m_Map = std::make_unique<CGUISurfaceColorMap>(m_Surface);
};

TEST_F(CGUISurfaceColorMapTest, ContinuousAxesTakeSampleRateSamplesPerPixelStretchedOverTheMap)
{
    struct Case
    {
        float rate;
        int columns;
        int rows;
    };
    // At rate 0.5 a map of 200 by 100 takes 100 by 50 samples, a quarter of the 20000 pixels.
    Case const cases[] = {{1.0f, 200, 100}, {0.5f, 100, 50}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.rate);
        // A new map keeps the samples and the rate of the previous case out of this one.
        m_Map = std::make_unique<CGUISurfaceColorMap>(m_Surface);
        Drawer().SetSampleRate(c.rate);
        std::unique_ptr<CCanvas> const canvas = Draw(200, 100);
        Graphics::IBitmap const& bitmap = Drawer().GetBitmap();
        // The bitmap has the size of the map even at rate 0.5, where the samples fill only its
        // top-left 100 by 50 pixels. The pixel reads below rely on this size, hence the assertion
        // that stops the test.
        ASSERT_EQ(C2DSize(200, 100), bitmap.GetSize());
        EXPECT_EQ(c.columns * c.rows, CountOpaque(bitmap));
        // Row 0 is y = 1, so the top left is z = 0 - 1 = -1, grey 0. The bottom left is z = 0,
        // 127.5 cut to 127, and the bottom right is z = 1, grey 255.
        EXPECT_EQ(Grey(0), PixelOf(bitmap, 0, 0));
        EXPECT_EQ(Grey(127), PixelOf(bitmap, 0, c.rows - 1));
        EXPECT_EQ(Grey(255), PixelOf(bitmap, c.columns - 1, c.rows - 1));
        // The canvas shows the same three corners at its own edges for both rates, so the sampled
        // part is stretched, not copied one to one.
        EXPECT_EQ(Grey(0), canvas->At(0, 0));
        EXPECT_EQ(Grey(127), canvas->At(0, 99));
        EXPECT_EQ(Grey(255), canvas->At(199, 99));
        EXPECT_EQ(200 * 100, canvas->CountDrawn());
    }
}

TEST_F(CGUISurfaceColorMapTest, SteppedAxesGiveOneCellPerStepTurnedWithTheOrientation)
{
    struct Cell
    {
        int column;
        int row;
        int grey;
    };
    struct Case
    {
        int orientation;
        int columns;
        int rows;
        std::vector<Cell> cells;
    };
    // z = x - y at the steps x = 0, 1/3, 2/3, 1 and y = 0, 1/2, 1, as a grey of 255 (z + 1) / 2.
    Case const cases[] = {
        {0, 4, 3, {{0, 2, 127}, {0, 0, 0}, {3, 2, 255}, {3, 0, 127}, {1, 1, 106}}},
        // x runs upwards and y to the right: x = 1, y = 0 at the top left.
        {1, 3, 4, {{0, 3, 127}, {0, 0, 255}, {2, 3, 0}, {2, 0, 127}, {1, 2, 106}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        m_Map = std::make_unique<CGUISurfaceColorMap>(m_Surface);
        // Four steps in x and three in y fix the number of cells. The size and the sample rate
        // have no say in it, which is why 240 by 120 pixels give 12 samples.
        Viewer().GetXAxisConfig().SetStepsCount(4);
        Viewer().GetYAxisConfig().SetStepsCount(3);
        Drawer().SetOrientation(c.orientation);
        std::unique_ptr<CCanvas> const canvas = Draw(240, 120);
        EXPECT_EQ(c.columns * c.rows, CountOpaque(Drawer().GetBitmap()));
        for (Cell const& cell : c.cells)
        {
            SCOPED_TRACE(::testing::Message() << cell.column << ", " << cell.row);
            EXPECT_EQ(Grey(cell.grey), PixelOf(Drawer().GetBitmap(), cell.column, cell.row));
            // The middle of the cell once it is stretched over the canvas: with 4 columns of 60
            // pixels, column 1 gives 3 * 240 / 8 = 90, halfway through 60 to 120. Reading there
            // keeps clear of the borders between cells.
            int const x = (2 * cell.column + 1) * 240 / (2 * c.columns);
            int const y = (2 * cell.row + 1) * 120 / (2 * c.rows);
            // The stretched canvas is compared with a tolerance, while the bitmap above must match
            // exactly.
            EXPECT_PRED2(IsNear, Grey(cell.grey), canvas->At(x, y));
        }
    }
}

TEST_F(CGUISurfaceColorMapTest, RatesOfZeroOrBelowSampleAndDrawNothingAndNaNIsIgnored)
{
    for (float rate : {0.0f, -1.0f, -std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(rate);
        m_Map = std::make_unique<CGUISurfaceColorMap>(m_Surface);
        Drawer().SetSampleRate(rate);
        std::unique_ptr<CCanvas> const canvas = Draw(60, 40);
        EXPECT_EQ(0, canvas->CountDrawn());
        EXPECT_EQ(0, CountOpaque(Drawer().GetBitmap()));
    }
    // This goes on with the map of the last case, whose rate is minus infinity. Setting 0.5 first
    // gives a known value to keep. Had NaN been stored, the comparison would fail, since NaN
    // equals nothing.
    Drawer().SetSampleRate(0.5f);
    Drawer().SetSampleRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(0.5f, Drawer().GetSampleRate());
}

TEST_F(CGUISurfaceColorMapTest, TooFewSamplesLeaveTheLastImageAndStretchItsCornerAgain)
{
    // Only the bitmap this pass fills matters here; the returned canvas is dropped.
    Draw(200, 100);
    // Makes a new sampling visible: if the next pass sampled again, the corner would turn from
    // black to red.
    Drawer().SetLowColor(255, 0, 0);
    // Two columns of one row: the bitmap keeps the last pass's image, whose top-left corner
    // is black.
    Drawer().SetSampleRate(0.01f);
    std::unique_ptr<CCanvas> const canvas = Draw(200, 100);
    // The bitmap is still full and still ends in white, so the second pass neither cleared nor
    // rewrote it.
    EXPECT_EQ(200 * 100, CountOpaque(Drawer().GetBitmap()));
    EXPECT_EQ(Grey(255), PixelOf(Drawer().GetBitmap(), 199, 99));
    // The old image's top-left two pixels, both about z = -1, are stretched over the whole canvas,
    // so its left and right ends are equally black.
    EXPECT_PRED2(IsNear, Grey(0), canvas->At(0, 50));
    EXPECT_PRED2(IsNear, Grey(0), canvas->At(199, 50));
}

TEST_F(CGUISurfaceColorMapTest, HugeRatesAndStepCountsAreSampledAt4096PerAxisWithoutALargeAllocation)
{
    struct Case
    {
        char const* what;
        float rate;
        bool hugeAxis;
    };
    // On a map 3 pixels wide a rate of 10^9 asks for 3 * 10^9 columns, more than a 32-bit int can
    // hold. The second case reaches the limit through the step count instead, at rate 1.
    Case const cases[] = {{"rate of 10^9", 1e9f, false}, {"integer axis of 10^9 steps", 1.0f, true}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Map = std::make_unique<CGUISurfaceColorMap>(m_Surface);
        if (c.hugeAxis)
            Viewer().GetXAxisConfig().SetParamInfo(m_HugeAxis);
        // Two steps keep y at 2 rows whatever the rate, so that only x meets the limit and the
        // bitmap stays small.
        Viewer().GetYAxisConfig().SetStepsCount(2);
        Drawer().SetSampleRate(c.rate);
        Drawer().SetSize(C2DSize(3, 2));
        CCanvas canvas(3, 2);
        // Made after the canvas, the size and the settings, so that only what Draw allocates is
        // counted.
        Vela::Testing::CAllocationCounter const allocations;
        Drawer().Draw(canvas.GetSurface(), nullptr);
        // The limit is 1048576 bytes. One byte for each of 10^9 samples would already pass it,
        // while 4096 by 2 samples stay well below.
        EXPECT_LT(allocations.GetBytes(), 1 << 20);
        EXPECT_EQ(C2DSize(4096, 2), Drawer().GetBitmap().GetSize());
        EXPECT_EQ(4096 * 2, CountOpaque(Drawer().GetBitmap()));
    }
}

TEST_F(CGUISurfaceColorMapTest, OnlyTheOrientationAndTheViewRedrawSettersWaitForTheNextPass)
{
    Drawer().SetSize(C2DSize(20, 10));
    // Each row gives a name, a change and the number of redraws it should ask for. The rows build
    // on one another: "the same orientation" repeats the row before it, and the settings made here
    // are the ones the pass below has to show.
    ExpectRedraws(Drawer(),
                  {
                      {"low colour", [this] { Drawer().SetLowColor(255, 0, 0); }, 0},
                      {"high colour", [this] { Drawer().SetHighColor(0, 0, 255); }, 0},
                      {"sample rate", [this] { Drawer().SetSampleRate(0.5f); }, 0},
                      {"anti-alias", [this] { Drawer().SetAntiAlias(true); }, 0},
                      {"orientation", [this] { Drawer().SetOrientation(1); }, 1},
                      {"the same orientation", [this] { Drawer().SetOrientation(1); }, 0},
                      {"surface value", [this] { m_Surface.SetValue(m_Surface.GetValue()); }, 1},
                      {"axis option", [this] { Viewer().GetZAxisConfig().SetReverse(true); }, 1},
                  });
    // The next pass takes the new settings: turned, x = 1 and y = 0 are at the top left, where
    // z = 1 reversed takes the new low colour, and 10 × 5 samples.
    std::unique_ptr<CCanvas> const canvas = Draw(20, 10);
    EXPECT_EQ(Opaque(255, 0, 0), PixelOf(Drawer().GetBitmap(), 0, 0));
    EXPECT_EQ(10 * 5, CountOpaque(Drawer().GetBitmap()));
}

TEST_F(CGUISurfaceColorMapTest, ExtraPixelsFollowTheZoomAndTheSize)
{
    CNotifyCounter changes;
    Drawer().GetExtraPixelsChangedEvent().AddListener(&changes);
    Drawer().SetSize(C2DSize(300, 100));
    // The first size is announced although both extra widths stay 0, as nothing is zoomed yet.
    EXPECT_EQ(1, changes.m_Count);
    EXPECT_EQ(0.0, Drawer().GetXExtraPixels());
    EXPECT_EQ(0.0, Drawer().GetYExtraPixels());
    Viewer().GetXAxisConfig().SetZoom(2.0);
    EXPECT_EQ(2, changes.m_Count);
    // The extra pixels are the size times (zoom - 1): 300 * (2 - 1) = 300 here, and below 400 * (2
    // - 1) = 400 in x and 100 * (3 - 1) = 200 in y.
    EXPECT_EQ(300.0, Drawer().GetXExtraPixels());
    Viewer().GetYAxisConfig().SetZoom(3.0);
    Drawer().SetSize(C2DSize(400, 100));
    // One notice for the y zoom and one for the new size, on top of the two before.
    EXPECT_EQ(4, changes.m_Count);
    EXPECT_EQ(400.0, Drawer().GetXExtraPixels());
    EXPECT_EQ(200.0, Drawer().GetYExtraPixels());
    // The counter is a local that dies before the fixture's map, so it is taken off the event
    // while both exist.
    Core::INotify* listener = &changes;
    Drawer().GetExtraPixelsChangedEvent().RemoveListener(listener, false);
}

TEST_F(CGUISurfaceColorMapTest, TheWidgetShowsItsDrawerAndIgnoresTheMouse)
{
    EXPECT_EQ(&Drawer(), m_Map->GetDrawer());
    EXPECT_FALSE(m_Map->GetBehaviorFlag());
    // Compares addresses: the viewer works on the fixture's own surface, not on a copy.
    EXPECT_EQ(&m_Surface, &Viewer().GetSurface());
}
}
}
}
