#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"

#include "Vela/GUI/CIsolationWidget.h"

#include <cstdint>
#include <string>

// Last: Xlib's macros would rename the framework's names.
#include "SkinX11Test.h"

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

std::uint32_t constexpr kBlack = 0x000000U;
std::uint32_t constexpr kRed = 0xFF0000U;
std::uint32_t constexpr kBlue = 0x0000FFU;
std::uint32_t constexpr kGreen = 0x00FF00U;
std::uint32_t constexpr kMagenta = 0xFF00FFU;

// A skin window at the top left of the test host's parent window.
class PlotElementsX11Test : public Vela::AppEngine::Testing::CSkinX11Test
{
protected:
};

TEST_F(PlotElementsX11Test, ACurveOverItsGridAndAColourScaleShowWhatTheSkinAsks)
{
    if (!IsReady())
        return;
    // A rising red line over a blue grid of five lines each way, 101 pixels square on the
    // skin's black background; beside it a colour scale from green to magenta; under them the
    // surface z = x - y from black to white and a ruler of three positions in white.
    std::string const path =
        WriteSkin("<SKIN><MODEL><FORMULA_CURVE id='ramp' formula='x' x_max='1' y_max='1'/><PARAM id='level' max='1'/>"
                  "<FORMULA_SURFACE id='difference' formula='x-y' x_max='1' y_max='1' z_min='-1' z_max='1'/>"
                  "</MODEL><COLUMN><ROW>"
                  "<LAYER_STACK><GRID x_param_info_id='level.info' y_param_info_id='level.info' x_positions_count='5' "
                  "y_positions_count='5' width='101' height='101' text_color='#0000FF'/>"
                  "<CURVE_GRAPH curve_id='ramp' width='101' height='101' color='#FF0000' anti_alias='false'/>"
                  "</LAYER_STACK>"
                  "<COLOR_SCALE param_info_id='level.info' width='100' height='20' low_color='#00FF00' "
                  "high_color='#FF00FF'/>"
                  "</ROW><SURFACE_COLORMAP_2DPLOT surface_id='difference' width='101' height='50' h_align='left'/>"
                  "<RULER param_info_id='level.info' positions_count='3' width='101' margin='10' h_align='left' "
                  "text_color='#FFFFFF' value_format='.2' content='{value}'/></COLUMN></SKIN>");
    Vela::GUI::CIsolationWidget isolation;
    Vela::AppEngine::CGUISkinWindow window;
    ASSERT_TRUE(OpenSkin(isolation, window, path));

    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(50, 50) == kRed; }));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-plot-elements.png"));
    ExpectParentPixels({
        // The line runs from the bottom left to the top right.
        {0, 100, kRed},
        {100, 0, kRed},
        {25, 75, kRed},
        // Grid lines every 25 pixels, none between them.
        {25, 10, kBlue},
        {10, 25, kBlue},
        {75, 90, kBlue},
        {12, 12, kBlack},
        {88, 60, kBlack},
        // The scale, low at its left, in the middle of the row's height.
        {101, 50, kGreen},
        {200, 50, kMagenta},
    });
    // The map under the grid, black where z is lowest (x = 0, y = 1) and white where it is
    // highest; stretching blends the corners a little.
    auto const level = [&](int x, int y) { return ParentPixel(x, y) & 0xFFU; };
    EXPECT_GT(0x20U, level(1, 102));
    EXPECT_LT(0xE0U, level(99, 149));
    EXPECT_EQ(level(99, 149), ParentPixel(99, 149) >> 16);
    // White labels under the map.
    int labelPixels = 0;
    for (int y = 151; y < 171; ++y)
        for (int x = 0; x < 101; ++x)
            labelPixels += ParentPixel(x, y) == 0xFFFFFFU ? 1 : 0;
    EXPECT_LT(20, labelPixels);
}
}
}
