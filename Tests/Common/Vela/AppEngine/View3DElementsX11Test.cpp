#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"

#include "CountingHistory.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/GUI/CIsolationWidget.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Last: Xlib's macros would rename the framework's names.
#include "SkinX11Test.h"

#include <X11/extensions/XTest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;
using Vela::AppEngine::Testing::CCountingHistory;

// Whether each channel of two 0xRRGGBB colours lies within the tolerance: Mesa's rasteriser
// may place an edge or blend a colour a little differently.
bool IsNearColor(std::uint32_t expected, std::uint32_t actual, int tolerance)
{
    for (unsigned shift : {16U, 8U, 0U})
        if (std::abs(int((expected >> shift) & 0xFFU) - int((actual >> shift) & 0xFFU)) > tolerance)
            return false;
    return true;
}

// A skin window at the top left of the test host's parent window, which lies at (50, 50) on
// the screen.
class View3DElementsX11Test : public Vela::AppEngine::Testing::CSkinX11Test
{
protected:
    void TearDown() override
    {
        Platform::Cocoa::Testing::KeepOpenGLDriversLoaded();
        CSkinX11Test::TearDown();
    }
};

TEST_F(View3DElementsX11Test, ASkinsViewShowsItsSurfaceAndTheUsersDragTurnsItInOneEdit)
{
    if (!IsReady())
        return;
    // The surface z = x from red to blue, its middle on the view's axis, seen from 2 units: the
    // middle of the view sees x = 0.5, green; the driver's vendor is referred to by a tooltip.
    std::string const path =
        WriteSkin("<SKIN><MODEL><FORMULA_SURFACE id='slope' formula='x' x_max='1' y_max='1' z_max='1'/></MODEL>"
                  "<VIEW_3D id='v' persistent_viewpoint='true' width='300' height='200'>"
                  "<TOOLTIP string_id='v.vendor'/>"
                  "<COLOR_SURFACE_3D surface_id='slope' low_color='#FF0000' high_color='#0000FF' "
                  "x_position='-0.5' y_position='-0.5'/></VIEW_3D></SKIN>");
    Vela::GUI::CIsolationWidget isolation;
    ASSERT_TRUE(PlaceIsolation(isolation));
    Vela::AppEngine::CGUISkinWindow window;
    CCountingHistory history;
    window.SetHistoryManager(&history);
    ASSERT_TRUE(window.Create(isolation, path.c_str(), true));
    Vela::AppEngine::CSkinModel& model = window.GetSkinData().GetModel();

    auto* const vendor = Vela::AppEngine::FindModelObject<Vela::AppEngine::ModelObjects::CConstString>(
        model.GetAllObjects(), "v.vendor", false);
    ASSERT_NE(nullptr, vendor);
    EXPECT_STRNE("", vendor->GetValue());

    ASSERT_TRUE(RunUntilTrue([&] { return IsNearColor(0x00FF00U, ParentPixel(150, 100), 8); }));
    EXPECT_TRUE(IsNearColor(0x000000U, ParentPixel(5, 5), 8));
    EXPECT_TRUE(IsNearColor(0xFF3A00U, ParentPixel(95, 100), 24));
    EXPECT_TRUE(IsNearColor(0x001FFFU, ParentPixel(260, 100), 24));
    EXPECT_TRUE(IsNearColor(0x000000U, ParentPixel(290, 100), 8));
    // Outside the view, the window's grey.
    EXPECT_FALSE(IsNearColor(0x000000U, ParentPixel(310, 100), 8));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-view-3d-elements.png"));

    // The user drags from the middle to the right: the trackball turns the surface about y, in
    // one edit of the skin.
    auto* const ry = Vela::AppEngine::FindModelObject<Vela::AppEngine::ModelObjects::CParam>(model.GetAllObjects(),
                                                                                             "v.transform.ry", false);
    ASSERT_NE(nullptr, ry);
    EXPECT_EQ(0.0, ry->GetValue());
    XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), 50 + 150, 50 + 100, CurrentTime);
    XTestFakeButtonEvent(m_Display, 1, True, CurrentTime);
    for (int step = 1; step <= 6; ++step)
        XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), 50 + 150 + 10 * step, 50 + 100, CurrentTime);
    XTestFakeButtonEvent(m_Display, 1, False, CurrentTime);
    XSync(m_Display, False);
    ASSERT_TRUE(RunUntilTrue([&] { return history.saves > 0; }));
    EXPECT_LT(5.0, std::abs(ry->GetValue()));
    EXPECT_EQ(1, history.saves);
    // The surface's blue end came nearer: it now reaches the view's right part.
    auto const blueish = [](std::uint32_t color) { return (color & 0xFFU) > 0xC0U && (color >> 16) < 0x40U; };
    EXPECT_TRUE(RunUntilTrue([&] { return blueish(ParentPixel(290, 100)); }));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-view-3d-elements-turned.png"));
    window.Destroy();
}
}
}
