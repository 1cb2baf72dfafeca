#include "GraphTesting.h"
#include "Vela/DataModel/GUIWidgets/C3DColorSurface.h"
#include "Vela/DataModel/GUIWidgets/C3DGrid.h"
#include "Vela/DataModel/GUIWidgets/C3DXYZCurves.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"
#include "Vela/GUI/OpenGL/C3DCompositeObject.h"
#include "Vela/GUI/OpenGL/CGUI3DObjectViewer.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>

// Last: it includes Xlib, whose macros would rename the framework's names.
#include "Support/X11TestHost.h"

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

// Whether each channel of two 0xRRGGBB colours lies within the tolerance: Mesa's rasteriser
// may place an edge or blend a colour a little differently.
bool IsNearColor(std::uint32_t expected, std::uint32_t actual, int tolerance)
{
    for (unsigned shift : {16U, 8U, 0U})
    {
        if (std::abs(int((expected >> shift) & 0xFFU) - int((actual >> shift) & 0xFFU)) > tolerance)
            return false;
    }
    return true;
}

// Whether the 0xRRGGBB colour is a grey of at least a third of full brightness.
bool IsLightGrey(std::uint32_t color)
{
    int const red = int((color >> 16U) & 0xFFU);
    return red >= 0x60 && IsNearColor(color, std::uint32_t(red) * 0x010101U, 8);
}

// A skin's 3D view of 300 by 200 at (20, 30) of an editor, seen from the distance given, without
// a turn: one unit at a distance d spans 120.7 / d columns and 181.1 / d rows from the middle.
class View3DX11Test : public Platform::Cocoa::Testing::X11EditorTest
{
protected:
    void TearDown() override
    {
        Platform::Cocoa::Testing::KeepOpenGLDriversLoaded();
        m_Viewer.reset();
        X11EditorTest::TearDown();
    }

    // Shows the root's objects in a new view.
    void Show(float distance)
    {
        m_Viewer = std::make_unique<GUI::OpenGL::CGUI3DObjectViewer>(std::move(m_Root));
        m_Viewer->SetDefaultTz(-distance);
        m_Viewer->ResetView();
        m_Viewer->SetPosition({20, 30});
        m_Viewer->SetSize({300, 200});
        GUI::IWidget* const parent = GUI::CWidgetAdapter::GetWidgetForView(m_HostView);
        ASSERT_NE(nullptr, parent);
        ASSERT_TRUE(m_Viewer->CreateInWidget(*parent));
    }

    // The pixel of the parent window at the view's point.
    std::uint32_t ViewPixel(int x, int y) const { return m_Host->ReadPixel(m_Host->GetParent(), x + 20, y + 30); }

    struct CPixel
    {
        char const* what;
        int x;
        int y;
        std::uint32_t color;
    };
    void ExpectPixels(std::initializer_list<CPixel> pixels, int tolerance) const
    {
        for (CPixel const& pixel : pixels)
        {
            SCOPED_TRACE(pixel.what);
            EXPECT_PRED3(IsNearColor, pixel.color, ViewPixel(pixel.x, pixel.y), tolerance);
        }
    }

    GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Objects::CParamInfo const m_UnitAxis = MakeAxis(0.0, 1.0);
    // The model values that the objects show; they outlive the view.
    Objects::CCaptureSurface m_Surface;
    Objects::CCaptureCurve m_XCurve;
    Objects::CCaptureCurve m_YCurve;
    std::unique_ptr<GUI::OpenGL::C3DCompositeObject> m_Root = std::make_unique<GUI::OpenGL::C3DCompositeObject>();
    std::unique_ptr<GUI::OpenGL::CGUI3DObjectViewer> m_Viewer;
};

TEST_F(View3DX11Test, AColourSurfaceShowsItsHeightsAsColoursAndAHiddenRootLeavesTheClearedView)
{
    if (!IsReady())
        return;
    // z = x over x, y and z in [0, 1], red to blue, moved by half a unit so that its middle lies
    // on the view's axis.
    m_Surface.GetWritableInfo().SetXAxisInfo(m_UnitAxis);
    m_Surface.GetWritableInfo().SetYAxisInfo(m_UnitAxis);
    m_Surface.GetWritableInfo().SetZAxisInfo(m_UnitAxis);
    m_Surface.SetValue(Math::TBinaryFunction<&Math::FunctionsLibrary::X>());
    auto surface = std::make_unique<C3DColorSurface>(m_Surface);
    surface->SetLowColor(255, 0, 0);
    surface->SetHighColor(0, 0, 255);
    surface->SetPosition(-0.5f, -0.5f, 0.0f);
    m_Root->AddChild(std::move(surface));
    Show(2.0f);
    // The middle of the view sees x = 0.5 at the height 0.5: hue 2 of red (0) to blue (4).
    ASSERT_TRUE(RunUntilTrue([&] { return IsNearColor(0x00FF00U, ViewPixel(150, 100), 8); }));
    EXPECT_STRNE("", m_Viewer->GetGLVendor());
    EXPECT_STRNE("", m_Viewer->GetGLRenderer());
    EXPECT_STRNE("", m_Viewer->GetGLVersion());
    // The nearer right edge (x = 1, height 1) shows wider than the left one (x = 0, height 0):
    // the left edge at column 90, the right one at 271; column 95 sees x = 0.06 (hue 0.23),
    // column 260 x = 0.97 (hue 3.88).
    ExpectPixels(
        {
            {"the view's corner, cleared to black", 5, 5, 0x000000U},
            {"left of the surface", 80, 100, 0x000000U},
            {"right of the surface", 280, 100, 0x000000U},
            {"above the middle of the surface", 150, 15, 0x000000U},
            {"the left of the surface", 95, 100, 0xFF3A00U},
            {"the right of the surface", 260, 100, 0x001FFFU},
            {"high in the middle", 150, 30, 0x00FF00U},
        },
        24);
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-view-3d-surface.png"));

    m_Viewer->GetObject().SetVisible(false);
    EXPECT_TRUE(RunUntilTrue([&] { return ViewPixel(150, 100) == 0x000000U; }));
}

TEST_F(View3DX11Test, AGridShowsItsGreyLinesAndXYZCurvesTheirLineAndTranslucentBand)
{
    if (!IsReady())
        return;
    // Seen from 3 units: the grid's plane z = 0 at the left, x from column 61.5 to 142 and y from
    // row 140 up to 60, a line every 8.05 pixels; the identity curves at the right, from (166,
    // 140) to (295, 40), red at 0.8, their band down to their axis at half that (0x66 over
    // black).
    auto grid = std::make_unique<C3DGrid>(m_UnitAxis, m_UnitAxis, m_UnitAxis);
    grid->SetPosition(-1.1f, -0.5f, 0.0f);
    m_Root->AddChild(std::move(grid));
    SetUpUnitCurve(m_XCurve);
    SetUpUnitCurve(m_YCurve);
    auto curves = std::make_unique<C3DXYZCurves>(m_XCurve, m_YCurve);
    curves->SetColor(255, 0, 0);
    curves->SetOpacity(0.8f);
    curves->SetPosition(0.2f, -0.5f, 0.0f);
    m_Root->AddChild(std::move(curves));
    Show(3.0f);
    ASSERT_TRUE(RunUntilTrue([&] { return IsNearColor(0x660000U, ViewPixel(216, 111), 24); }));
    // The brightest of the pixels that a line crosses.
    auto const brightest = [&](int x0, int x1, int y)
    {
        std::uint32_t found = 0;
        for (int x = x0; x <= x1; ++x)
            found = std::max(found, ViewPixel(x, y));
        return found;
    };
    ExpectPixels(
        {
            {"between the grid's lines", 105, 96, 0x000000U},
            {"right of the grid", 150, 96, 0x000000U},
            {"left of the band", 185, 100, 0x000000U},
            {"in the band", 193, 124, 0x660000U},
        },
        24);
    // Light grey lines, smoothed: a line that crosses a pixel only in part leaves it darker.
    struct CLine
    {
        char const* what;
        int from;
        int to;
        int row;
    };
    CLine const lines[] = {
        {"the grid's left edge", 60, 62, 96},
        {"the grid's line at x = 0.5", 101, 102, 96},
        {"the grid's right edge", 141, 142, 96},
    };
    for (CLine const& line : lines)
    {
        SCOPED_TRACE(line.what);
        EXPECT_PRED1(IsLightGrey, brightest(line.from, line.to, line.row));
    }
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-view-3d-grid-curves.png"));
}
}
}
}
