/*
 * Drives a frame drawer and a colour fill drawer, and checks them by their outward effects: the
 * calls they make on a surface and the events they raise for size changes and redraws. A recording
 * surface turns each call into a line of text, so expected drawing is a list of strings compared
 * in order. Listeners are attached only once the starting state is set, so they see just the step
 * under test, and they are detached before they go out of scope.
 */
#include "DrawingNames.h"
#include "Support/CDrawerListeners.h"
#include "Vela/Graphics/C2DRectangleGraphics.h"
#include "Vela/Graphics/CColorDrawer.h"
#include "Vela/Graphics/CDrawSurface.h"
#include "Vela/Graphics/CSimple2DRegion.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
std::string Text(C2DRectangle const& r)
{
    std::ostringstream text;
    text << "(" << r.GetX() << ", " << r.GetY() << ", " << r.GetWidth() << ", " << r.GetHeight() << ")";
    return text.str();
}

std::string Text(CRGBColor const& c)
{
    std::ostringstream text;
    text << "(" << int(c.GetRed()) << ", " << int(c.GetGreen()) << ", " << int(c.GetBlue()) << ")";
    return text.str();
}

// A surface without a context that writes down the calls drawers make.
class CRecordingSurface : public Graphics::CDrawSurface
{
public:
    CRecordingSurface()
        : CDrawSurface(nullptr)
    {
    }

    void SetPenColor(CRGBColor const& color) override { m_Calls.push_back("SetPenColor " + Text(color)); }
    void SetPenStyle(int style) override { m_Calls.push_back("SetPenStyle " + std::to_string(style)); }
    void DrawRectangle(C2DRectangle const& r) override { m_Calls.push_back("DrawRectangle " + Text(r)); }
    void SetFillColor(CRGBColor const& color) override { m_Calls.push_back("SetFillColor " + Text(color)); }
    void FillRectangle(C2DRectangle const& r) override { m_Calls.push_back("FillRectangle " + Text(r)); }
    void SetTransparentTextBackground(bool transparent) override
    {
        m_Calls.push_back(std::string("SetTransparentTextBackground ") + (transparent ? "true" : "false"));
    }

    std::vector<std::string> m_Calls;
};

TEST(DrawersTest, SetSizeComparesTheRequestBeforeStoringNegativeSidesAsZero)
{
    // The third row shows the rule: (0, -4) differs from the stored (0, 0) and so notifies once,
    // although it is then stored as (0, 0) and the size ends up unchanged. A check made after the
    // negative sides became zero would give no notification there.
    struct Case
    {
        C2DSize stored;
        C2DSize requested;
        C2DSize result;
        int notifications;
    };
    Case const cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, 0},  {{4, 5}, {4, 5}, {4, 5}, 0}, {{0, 0}, {0, -4}, {0, 0}, 1},
        {{0, 5}, {-3, 5}, {0, 5}, 1}, {{4, 5}, {6, 5}, {6, 5}, 1}, {{4, 5}, {-1, -1}, {0, 0}, 1},
    };
    for (Case const& c : cases)
    {
        // Text has no form for a size, so the size is shown as a rectangle at the default point.
        SCOPED_TRACE(Text(C2DRectangle(C2DPoint(), c.requested)));
        Graphics::C2DRectangleGraphics drawer;
        drawer.SetSize(c.stored);
        CCounter sizes;
        CRedrawRecorder redraws;
        drawer.GetSizeChangedEvent().AddListener(&sizes);
        drawer.GetRedrawEvent().AddListener(&redraws);
        drawer.SetSize(c.requested);
        EXPECT_EQ(c.result, drawer.GetSize());
        EXPECT_EQ(c.notifications, sizes.m_Count);
        EXPECT_TRUE(redraws.m_Rectangles.empty());
        // The listeners are declared after the drawer and die before it, so they are taken off
        // first and the drawer is never left with the address of a dead listener.
        Core::INotify* listener = &sizes;
        drawer.GetSizeChangedEvent().RemoveListener(listener, false);
        Core::TIArgNotify<C2DRectangle const&>* redrawListener = &redraws;
        drawer.GetRedrawEvent().RemoveListener(redrawListener, false);
    }
}

TEST(DrawersTest, TheFrameIsDrawnForAnySizeButTheEmptyOne)
{
    struct Case
    {
        C2DSize size;
        std::vector<std::string> calls;
    };
    // One zero side is not enough to suppress the frame: 5 by 0 is still drawn, and only 0 by 0
    // makes no calls at all.
    Case const cases[] = {
        {{0, 0}, {}},
        {{5, 0},
         {"SetTransparentTextBackground true", "SetPenColor (255, 255, 255)", "SetPenStyle 0",
          "DrawRectangle (0, 0, 5, 0)"}},
        {{3, 4},
         {"SetTransparentTextBackground true", "SetPenColor (255, 255, 255)", "SetPenStyle 0",
          "DrawRectangle (0, 0, 3, 4)"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(Text(C2DRectangle(C2DPoint(), c.size)));
        Graphics::C2DRectangleGraphics drawer;
        drawer.SetSize(c.size);
        CRecordingSurface surface;
        // The region is a single pixel, yet the expected rectangle is the drawer's full size: the
        // frame is not cut down to the region.
        Graphics::CSimple2DRegion const region(C2DRectangle(1, 1, 1, 1));
        drawer.Draw(surface, &region);
        EXPECT_EQ(c.calls, surface.m_Calls);
        // The point lies inside the 3 by 4 frame and still gives no hit.
        EXPECT_FALSE(drawer.HitTest(C2DPoint(1, 1)));
        EXPECT_TRUE(drawer.IsTransparent());
    }
}

TEST(DrawersTest, ANewColourRedrawsTheWholeDrawerOnce)
{
    Graphics::C2DRectangleGraphics frame;
    Graphics::CColorDrawer fill(CRGBColor(1, 2, 3), true);
    // The setter is held as a function so that both drawer types run through one loop. The lambdas
    // and the drawer member refer to the locals above, which must therefore outlive the table. The
    // colour in current has to be the one the drawer starts with, because the first call below
    // relies on it being no change.
    struct Case
    {
        char const* what;
        Graphics::C2DGraphicsBase& drawer;
        std::function<void(unsigned char, unsigned char, unsigned char)> setColor;
        CRGBColor current;
    };
    Case const cases[] = {
        {"frame",
         frame,
         [&](unsigned char r, unsigned char g, unsigned char b) { frame.SetColor(r, g, b); },
         {255, 255, 255}},
        {"fill", fill, [&](unsigned char r, unsigned char g, unsigned char b) { fill.SetColor(r, g, b); }, {1, 2, 3}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.drawer.SetSize(C2DSize(7, 8));
        CRedrawRecorder redraws;
        c.drawer.GetRedrawEvent().AddListener(&redraws);
        c.setColor(c.current.GetRed(), c.current.GetGreen(), c.current.GetBlue());
        EXPECT_TRUE(redraws.m_Rectangles.empty());
        // Only blue differs now, 255 to 200 for the frame and 3 to 200 for the fill, so a
        // comparison that skipped a channel would show up here. The one-element vector checks the
        // number of redraws as well as the area.
        c.setColor(c.current.GetRed(), c.current.GetGreen(), 200);
        EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 7, 8)}, redraws.m_Rectangles);
        Core::TIArgNotify<C2DRectangle const&>* listener = &redraws;
        c.drawer.GetRedrawEvent().RemoveListener(listener, false);
    }
}

TEST(DrawersTest, TheColourDrawerFillsTheRegionsBoundsAndAnswersHitsWithItsFlag)
{
    Graphics::CColorDrawer drawer(CRGBColor(9, 8, 7), false);
    drawer.SetSize(C2DSize(10, 10));
    Graphics::CSimple2DRegion region(C2DRectangle(2, 3, 4, 5));
    // The two parts span x from 2 to 21 and y from 3 to 8, hence the bounds (2, 3, 19, 5) expected
    // below. The fill also covers the gap between the parts.
    region.UnionWith(C2DRectangle(20, 3, 1, 1));
    CRecordingSurface withRegion;
    drawer.Draw(withRegion, &region);
    EXPECT_EQ((std::vector<std::string>{"SetFillColor (9, 8, 7)", "FillRectangle (2, 3, 19, 5)"}), withRegion.m_Calls);
    CRecordingSurface withoutRegion;
    // Without a region the fill falls back to the drawer's whole size.
    drawer.Draw(withoutRegion, nullptr);
    EXPECT_EQ((std::vector<std::string>{"SetFillColor (9, 8, 7)", "FillRectangle (0, 0, 10, 10)"}),
              withoutRegion.m_Calls);
    // Position plays no part in the answer: false inside the drawer's 10 by 10 area, and true far
    // outside a drawer that was given no size.
    EXPECT_FALSE(drawer.HitTest(C2DPoint(5, 5)));
    EXPECT_TRUE(Graphics::CColorDrawer(CRGBColor(), true).HitTest(C2DPoint(-50, 99)));
    EXPECT_FALSE(drawer.IsTransparent());
}
}
}
}
