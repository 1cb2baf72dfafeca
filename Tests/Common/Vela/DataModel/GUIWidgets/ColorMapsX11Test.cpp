#include "ColorMapTesting.h"
#include "Vela/DataModel/GUIWidgets/CGUIColorScaleViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUISurfaceColorMap.h"

#include <cstdint>

// Last: it includes Xlib, whose macros would rename the framework's names.
#include "PanelX11Test.h"

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

// A grey panel 300 by 200 holding a red-to-blue scale along its top, a vertical black-to-white scale of
// 5 steps at its left and a surface colour map of z = x - y on 4 by 3 steps, navy to yellow.
class ColorMapsX11Test : public CPanelX11Test
{
protected:
    ColorMapsX11Test()
        : CPanelX11Test(C2DSize(300, 200))
    {
        SetUpDifferenceSurface(m_Surface);

        m_Horizontal.SetPosition({10, 10});
        m_Horizontal.SetSize(C2DSize(280, 30));
        m_Horizontal.GetColorScaleGraphics().SetStartColor(255, 0, 0);
        m_Horizontal.GetColorScaleGraphics().SetEndColor(0, 0, 255);

        m_Vertical.SetPosition({10, 50});
        m_Vertical.SetSize(C2DSize(30, 140));
        m_Vertical.GetViewerConfig().SetStepsCount(5);
        m_Vertical.GetColorScaleGraphics().SetOrientation(1);

        m_Map.SetPosition({50, 50});
        m_Map.SetSize(C2DSize(240, 141));
        m_Map.GetSurfaceViewer().GetXAxisConfig().SetStepsCount(4);
        m_Map.GetSurfaceViewer().GetYAxisConfig().SetStepsCount(3);
        m_Map.GetColorMapDrawer().SetLowColor(0, 0, 128);
        m_Map.GetColorMapDrawer().SetHighColor(255, 255, 0);

        AddToPanel({&m_Horizontal, &m_Vertical, &m_Map});
    }

    Objects::CParamInfo const m_ScaleAxis = MakeAxis(0.0, 1.0);
    Objects::CCaptureSurface m_Surface;
    CGUIColorScaleViewer m_Horizontal{m_ScaleAxis};
    CGUIColorScaleViewer m_Vertical{m_ScaleAxis};
    CGUISurfaceColorMap m_Map{m_Surface};
};

TEST_F(ColorMapsX11Test, TheScalesAndTheSurfaceMapShowTheirColoursOnTheDisplay)
{
    if (!IsReady())
        return;
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(10, 25) == 0xFF0000U; }));
    // Surface cells are 60 by 47 pixels; z = x - y in [-1, 1] from navy (hue 4) to yellow
    // (hue 1): z = 0 is at hue 2.5, saturation 1, value 191.5.
    ExpectPixels(
        {
            {"the panel", 5, 5, kPanel},
            {"the scale's low end", 10, 25, 0xFF0000U},
            {"the scale's middle, hue 2", 150, 25, 0x00FF00U},
            {"the scale's high end", 289, 25, 0x0000FFU},
            {"the vertical scale's top band", 25, 63, 0xFFFFFFU},
            {"its middle band", 25, 120, 0x7F7F7FU},
            {"its bottom band", 25, 176, 0x000000U},
            {"the map's bottom left, x 0 and y 0", 80, 167, 0x00BF5FU},
            {"its top left, x 0 and y 1", 80, 73, 0x000080U},
            {"its bottom right, x 1 and y 0", 260, 167, 0xFFFF00U},
            {"its top right, x 1 and y 1", 260, 73, 0x00BF5FU},
            {"between the widgets", 45, 100, kPanel},
        },
        IsNear);
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-color-maps.png"));
}
}
}
}
