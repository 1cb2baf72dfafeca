#include "Vela/GUI/CLightWidgetAdapter.h"

#include "MacOSX/CTestGraphicsWidget.h"
#include "Platform/Cocoa/AppKit.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CRGBColor.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// Last: Xlib's macros would rename the framework's names.
#include "MacOSX/X11WidgetsTest.h"

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::C2DPoint;
using Vela::Core::C2DRectangle;
using Log = std::vector<std::string>;

std::uint32_t constexpr kSlate = 0x306090U;

CRGBColor ToColor(std::uint32_t rgb)
{
    return CRGBColor(static_cast<unsigned char>(rgb >> 16U), static_cast<unsigned char>(rgb >> 8U),
                     static_cast<unsigned char>(rgb));
}

// A light widget filled with its colour, hit everywhere; its mouse calls go to its targets.
class CColourWidget : public CLightWidget
{
public:
    class CDrawer : public Vela::Graphics::C2DGraphicsBase
    {
    public:
        void Draw(Vela::Graphics::IDrawSurface& surface, Vela::Graphics::ISimple2DRegion const*) override
        {
            surface.SetFillColor(ToColor(m_Colour));
            surface.FillRectangle({C2DPoint(), GetSize()});
        }
        bool HitTest(C2DPoint) override { return true; }
        bool IsTransparent() override { return false; }

        std::uint32_t m_Colour = 0;
    };

    CColourWidget(C2DRectangle const& place, std::uint32_t colour)
    {
        m_Drawer.m_Colour = colour;
        m_Drawer.SetSize(place.GetSize());
        SetPosition(place.GetPosition());
        ConnectDrawer();
        GetMouseForwarder().SetHandler(&m_Targets);
    }
    ~CColourWidget() override { DisconnectDrawer(); }

    Vela::Graphics::I2DGraphics* GetDrawer() override { return &m_Drawer; }

    CDrawer m_Drawer;
    CRecordingTargets m_Targets;
};

// A host whose view goes straight into the embedding window's content view.
class CTestHost : public CLightWidgetAdapter
{
public:
    using CLightWidgetAdapter::CLightWidgetAdapter;
    using CWidget::CreatePlainViewInNativeParent;
};

// A channel of half the top colour over the bottom one, as the layer blends it with the
// opacity byte 128.
std::uint32_t HalfOver(std::uint32_t top, std::uint32_t bottom)
{
    std::uint32_t result = 0;
    for (unsigned shift : {16U, 8U, 0U})
    {
        unsigned const t = (top >> shift) & 0xFFU;
        unsigned const b = (bottom >> shift) & 0xFFU;
        result |= ((t * 128U + b * 127U + 127U) / 255U) << shift;
    }
    return result;
}

// Whether each channel lies within 2 of the expected one: blending rounds its own way.
bool IsNear(std::uint32_t expected, std::uint32_t actual)
{
    for (unsigned shift : {16U, 8U, 0U})
    {
        int const e = static_cast<int>((expected >> shift) & 0xFFU);
        int const a = static_cast<int>((actual >> shift) & 0xFFU);
        if (std::abs(e - a) > 2)
            return false;
    }
    return true;
}

// An editor open in the test host's parent window (on the screen at (50, 50)) with a light-
// widget host at (20, 30): a slate root 300 by 200 holding red A at (20, 20), green B over it
// at (80, 60), both 120 by 80, and a half-transparent yellow C at (160, 40), 100 by 100, over B
// and the root.
class CLightWidgetAdapterX11Test : public Platform::Cocoa::Testing::X11EditorTest
{
protected:
    void SetUp() override
    {
        X11EditorTest::SetUp();
        if (m_HostView == nullptr)
            return;
        m_C.SetAlpha(0.5f);
        for (CColourWidget* child : {&m_A, &m_B, &m_C})
            m_Root.AddChild(child, false);
        m_LightHost.SetPosition({20, 30});
        ASSERT_TRUE(m_LightHost.CreatePlainViewInNativeParent(m_HostView));
    }

    // The pixel of the parent window at the host's point.
    std::uint32_t HostPixel(int x, int y) const { return m_Host->ReadPixel(m_Host->GetParent(), x + 20, y + 30); }

    void MovePointerToHost(int x, int y) const { MovePointerInParent(20 + x, 30 + y); }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    CColourWidget m_Root{{0, 0, 300, 200}, kSlate};
    CColourWidget m_A{{20, 20, 120, 80}, kRed};
    CColourWidget m_B{{80, 60, 120, 80}, kGreen};
    CColourWidget m_C{{160, 40, 100, 100}, kYellow};
    CTestHost m_LightHost{m_Root, false};
};

TEST_F(CLightWidgetAdapterX11Test, TheHostShowsItsOverlappingLightWidgetsAndAClickReachesTheOneOnTop)
{
    if (!IsReady())
        return;
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(100, 100) == kGreen; }));
    struct Case
    {
        char const* name;
        int x;
        int y;
        std::uint32_t colour;
    };
    Case const cases[] = {
        {"root", 5, 5, kSlate},
        {"A", 30, 30, kRed},
        {"B over A", 100, 70, kGreen},
        {"A's last column beside B", 79, 90, kRed},
        {"the root below C", 240, 180, kSlate},
        {"C over B", 180, 100, HalfOver(kYellow, kGreen)},
        {"C over the root", 250, 50, HalfOver(kYellow, kSlate)},
        {"the root's last pixel", 299, 199, kSlate},
        {"beside the host", -5, 10, kHostGrey},
        {"below the host", 10, 200, kHostGrey},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_PRED2(IsNear, c.colour, HostPixel(c.x, c.y));
    }

    // A click on B where only B lies turns it blue.
    struct CRecolour : CRecordingTargets
    {
        explicit CRecolour(CColourWidget& widget)
            : m_Widget(widget)
        {
        }
        void OnLeftClick(IMouseEvent const& event) override
        {
            CRecordingTargets::OnLeftClick(event);
            m_Widget.m_Drawer.m_Colour = kBlue;
            // The whole host, not B's part: a partial repaint of an embedded view leaks 32 bytes
            // in cairo 1.16's blit, which LeakSanitizer reports.
            m_Host->Invalidate();
        }
        IWidget* m_Host = nullptr;
        CColourWidget& m_Widget;
    } recolour(m_B);
    recolour.m_Host = &m_LightHost;
    m_B.GetMouseForwarder().SetHandler(&recolour);
    MovePointerToHost(150, 130);
    RunUntilTrue([&] { return m_B.IsMouseOver(); });
    MovePointerToHost(151, 131);
    Click();
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(150, 130) == kBlue; }));
    Log const calls = recolour.Take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("left click", calls.back());
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "move 71,71"));
    EXPECT_EQ(Log(), m_A.m_Targets.Take());
    EXPECT_EQ(kRed, HostPixel(30, 30));
    EXPECT_PRED2(IsNear, HalfOver(kYellow, kBlue), HostPixel(180, 100));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-light-widget-host.png"));
}
}
}
}
