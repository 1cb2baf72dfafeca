/*
 * Draws a colour scale at various sizes and axes and checks both the small bitmap it renders and
 * the canvas that bitmap is stretched onto. The bitmap is one pixel thick; its length follows the
 * pixels of the widget on a continuous axis and the number of steps on a stepped one, up to 4096.
 * Tests change the colours and orientation through Scale() and the axis through Config(), then set
 * a size and draw, since the bitmap is looked at after a drawing pass.
 */
#include "Vela/DataModel/GUIWidgets/CColorScaleGraphics.h"

#include "ColorMapTesting.h"
#include "Vela/DataModel/GUIWidgets/CGUIColorScaleViewer.h"

#include <gtest/gtest.h>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A colour scale widget over an axis of its own, black to white unless a test says otherwise.
class CColorScaleGraphicsTest : public ::testing::Test
{
public:
    CColorScaleGraphics& Scale() { return m_Viewer.GetColorScaleGraphics(); }
    Controls::CParamViewerConfig& Config() { return m_Viewer.GetViewerConfig(); }

    // The axes are declared before the viewer, so they exist when it is built on m_Axis and are
    // destroyed after it.
    Objects::CParamInfo const m_Axis = MakeAxis(0.0, 1.0);
    Objects::CParamInfo const m_LogarithmicAxis = MakeAxis(1.0, 100.0);
    Objects::CParamInfo const m_HugeAxis = MakeAxis(0.0, 1e9, Objects::kParamTypeInteger);
    CGUIColorScaleViewer m_Viewer{m_Axis};
};

TEST_F(CColorScaleGraphicsTest, AContinuousScaleShowsTheColourOfEachPixelsNormalizedValue)
{
    Scale().SetSize(C2DSize(100, 10));
    CCanvas canvas(100, 10);
    Scale().Draw(canvas.GetSurface(), nullptr);
    // A single row is rendered and stretched over the height, which is why rows 0 and 9 of the
    // canvas are compared with the same grey below.
    ASSERT_EQ(C2DSize(100, 1), Scale().GetBitmap().GetSize());
    struct Case
    {
        int column;
        int grey;
    };
    // Column i is at position i / 99: black first, white last.
    Case const cases[] = {{0, 0}, {1, 2}, {50, 128}, {98, 252}, {99, 255}};
    // Greys are cut off, not rounded: column 1 is 255 / 99 = 2.58, shown as 2, and column 50 is
    // 128.79, shown as 128.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(Grey(c.grey), PixelOf(Scale().GetBitmap(), c.column, 0));
        EXPECT_EQ(Grey(c.grey), canvas.At(c.column, 0));
        EXPECT_EQ(Grey(c.grey), canvas.At(c.column, 9));
    }

    // On a logarithmic axis of 1 to 100 the middle shows the value 10: 9 / 99 of the range.
    Config().SetParamInfo(m_LogarithmicAxis);
    Config().SetLogarithmic(true);
    // With 101 columns, column 50 is exactly at position 0.5, where the axis from 1 to 100 has the
    // value 10. Its grey is 255 × 9 / 99 = 23.18, cut to 23.
    Scale().SetSize(C2DSize(101, 10));
    CCanvas wider(101, 10);
    Scale().Draw(wider.GetSurface(), nullptr);
    EXPECT_EQ(Grey(23), PixelOf(Scale().GetBitmap(), 50, 0));
    EXPECT_EQ(Grey(255), PixelOf(Scale().GetBitmap(), 100, 0));
}

TEST_F(CColorScaleGraphicsTest, ASteppedAxisShowsOneEqualBandPerStepWhateverTheLength)
{
    Config().SetStepsCount(5);
    // Band i of five has the grey 255 × i / 4 without its fraction: 63.75 gives 63 and 191.25
    // gives 191.
    int const greys[] = {0, 63, 127, 191, 255};
    for (int width : {100, 250})
    {
        SCOPED_TRACE(width);
        Scale().SetSize(C2DSize(width, 8));
        CCanvas canvas(width, 8);
        Scale().Draw(canvas.GetSurface(), nullptr);
        for (int band = 0; band < 5; ++band)
        {
            SCOPED_TRACE(band);
            // The bitmap has one pixel per step, so the band number is the column at both widths.
            EXPECT_EQ(Grey(greys[band]), PixelOf(Scale().GetBitmap(), band, 0));
            // The middle of the band, away from its edges, where stretching may blend neighbours:
            // at width 100, band 1 covers columns 20 to 39 and is read at 30.
            EXPECT_PRED2(IsNear, Grey(greys[band]), canvas.At(width * (2 * band + 1) / 10, 4));
        }
    }
}

TEST_F(CColorScaleGraphicsTest, AVerticalScaleHasTheHighColourAtTheTopAndTurnsBackWhenHorizontal)
{
    // Red to blue passes through green in the middle, because the scale moves along the hue and
    // does not mix red with blue.
    Scale().SetStartColor(255, 0, 0);
    Scale().SetEndColor(0, 0, 255);
    Scale().SetOrientation(1);
    Scale().SetSize(C2DSize(10, 99));
    CCanvas canvas(10, 99);
    Scale().Draw(canvas.GetSurface(), nullptr);
    ASSERT_EQ(C2DSize(1, 99), Scale().GetBitmap().GetSize());
    EXPECT_EQ(Opaque(0, 0, 255), PixelOf(Scale().GetBitmap(), 0, 0));
    EXPECT_EQ(Opaque(255, 0, 0), PixelOf(Scale().GetBitmap(), 0, 98));
    EXPECT_EQ(Opaque(0, 0, 255), canvas.At(5, 0));
    // Row 49 of 99 is the middle, hue 2.
    EXPECT_EQ(Opaque(0, 255, 0), canvas.At(5, 49));
    EXPECT_EQ(Opaque(255, 0, 0), canvas.At(5, 98));

    // Back to horizontal on the same scale: the bitmap turns from one column into one row, and the
    // start colour is on the left instead of at the bottom.
    Scale().SetOrientation(0);
    Scale().SetSize(C2DSize(60, 10));
    CCanvas horizontal(60, 10);
    Scale().Draw(horizontal.GetSurface(), nullptr);
    ASSERT_EQ(C2DSize(60, 1), Scale().GetBitmap().GetSize());
    EXPECT_EQ(Opaque(255, 0, 0), horizontal.At(0, 5));
    EXPECT_EQ(Opaque(0, 0, 255), horizontal.At(59, 5));
}

TEST_F(CColorScaleGraphicsTest, WithFewerThanTwoColoursTheLastScaleIsStretchedAgainAndNothingBeforeAny)
{
    // One pixel long before any pass: nothing to stretch, nothing drawn.
    Scale().SetSize(C2DSize(1, 10));
    CCanvas first(1, 10);
    Scale().Draw(first.GetSurface(), nullptr);
    EXPECT_EQ(0, first.CountDrawn());
    EXPECT_EQ(C2DSize(), Scale().GetBitmap().GetSize());

    // A full pass, black to white over 40 pixels, leaves a bitmap that the next draw can fall back
    // on.
    Scale().SetSize(C2DSize(40, 10));
    CCanvas filled(40, 10);
    Scale().Draw(filled.GetSurface(), nullptr);
    Scale().SetEndColor(255, 0, 0);
    Scale().SetSize(C2DSize(1, 10));
    CCanvas again(1, 10);
    Scale().Draw(again.GetSurface(), nullptr);
    // The first colour of the last pass, black: the new end colour was not rendered.
    EXPECT_EQ(Grey(0), again.At(0, 5));
    // The old bitmap is untouched: its column 39 is still there and still white, although the
    // widget is now one pixel wide and its end colour red.
    EXPECT_EQ(Grey(255), PixelOf(Scale().GetBitmap(), 39, 0));
}

TEST_F(CColorScaleGraphicsTest, ColoursRedrawOnEveryCallTheOrientationAndTheAxisOnChanges)
{
    Scale().SetSize(C2DSize(30, 20));
    // The steps run in order on one scale. A colour setter asks for a redraw even if the colour is
    // the one already set, so two equal calls count 2, while the orientation is compared first and
    // starts at 0.
    ExpectRedraws(Scale(),
                  {
                      {"the same start colour twice",
                       [this] { Scale().SetStartColor(0, 0, 0), Scale().SetStartColor(0, 0, 0); }, 2},
                      {"an end colour", [this] { Scale().SetEndColor(1, 2, 3); }, 1},
                      {"the same orientation", [this] { Scale().SetOrientation(0); }, 0},
                      {"another orientation", [this] { Scale().SetOrientation(1); }, 1},
                      {"an axis option", [this] { Config().SetStepsCount(3); }, 1},
                  });
}

TEST_F(CColorScaleGraphicsTest, AnAxisOfABillionStepsIsShownWith4096ColoursInASmallBitmap)
{
    // An integer axis brings its own steps, one per value, so no steps count is set here. The
    // bitmap stops at 4096 colours, still far more than the 100 pixels it is shrunk to.
    Config().SetParamInfo(m_HugeAxis);
    Scale().SetSize(C2DSize(100, 4));
    CCanvas canvas(100, 4);
    Scale().Draw(canvas.GetSurface(), nullptr);
    EXPECT_EQ(C2DSize(4096, 1), Scale().GetBitmap().GetSize());
    // Shrunk 41 times, the ends blend with their neighbours.
    EXPECT_PRED2(IsNear, Grey(0), canvas.At(0, 2));
    EXPECT_PRED2(IsNear, Grey(255), canvas.At(99, 2));
}

TEST_F(CColorScaleGraphicsTest, TheWidgetShowsItsDrawerAndIgnoresTheMouse)
{
    EXPECT_EQ(&Scale(), m_Viewer.GetDrawer());
    EXPECT_FALSE(m_Viewer.GetBehaviorFlag());
    // Resizing the widget has to reach the drawer, which is the same object that Scale() returns.
    m_Viewer.SetSize(C2DSize(12, 34));
    EXPECT_EQ(C2DSize(12, 34), Scale().GetSize());
}
}
}
}
