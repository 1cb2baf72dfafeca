#pragma once

#include "../LightWidgetTestObjects.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Graphics/FontFaces.h"
#include "Vela/GUI/CLightWidgetAdapter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// What the ready-made light widget tests share: a host in a window of the in-memory backend,
// read back as pixels.
namespace Vela::GUI::LightWidgets::Testing
{
using Vela::GUI::Testing::C2DPoint;
using Vela::GUI::Testing::C2DRectangle;
using Vela::GUI::Testing::C2DSize;
using Vela::GUI::Testing::CRGBColor;

std::uint32_t constexpr kWhite = 0xFFFFFFU;
std::uint32_t constexpr kBlack = 0x000000U;
std::uint32_t constexpr kSlate = 0x405060U;

// A host whose view goes straight into the window's content view.
class CTestHost : public CLightWidgetAdapter
{
public:
    using CLightWidgetAdapter::CLightWidgetAdapter;
    using CWidget::CreatePlainViewInNativeParent;
};

// A window 300 by 300 whose content shows, at (20, 20), a host over a slate root of 200 by
// 150. Texts are drawn in DejaVu Sans whatever else the machine has.
class CHostedLightWidgetsTest : public Vela::GUI::Testing::CCocoaTest
{
protected:
    void SetUp() override
    {
        CCocoaTest::SetUp();
        std::string const folder = "/usr/share/fonts/truetype/dejavu/";
        ASSERT_TRUE(Platform::Graphics::UseFontFiles({folder + "DejaVuSans.ttf", folder + "DejaVuSans-Bold.ttf"}));
        m_Surface = m_WindowSystem->GetTopLevelSurfaces().back();
        m_Root.m_Drawer.m_Color = CRGBColor(0x40, 0x50, 0x60);
        m_Host.SetPosition({20, 20});
        ASSERT_TRUE(m_Host.CreatePlainViewInNativeParent(m_Window.GetContentView()));
    }

    void TearDown() override { m_Root.RemoveAllChildren(); }

    // One pass of the run loop, which paints what was invalidated.
    static void Display() { Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode); }
    // The colour (0xRRGGBB) shown at the host's point.
    std::uint32_t Pixel(int x, int y) const { return m_Surface->GetPixel(20 + x, 20 + y) & 0xFFFFFFU; }
    // Whether every pixel of the host's rectangle passes the test.
    template <class Test>
    bool AllPixels(C2DRectangle const& area, Test const& test) const
    {
        for (int y = area.GetY(); y < area.GetY() + area.GetHeight(); ++y)
            for (int x = area.GetX(); x < area.GetX() + area.GetWidth(); ++x)
                if (!test(Pixel(x, y)))
                    return false;
        return true;
    }

    Vela::GUI::Testing::CTestWindow m_Window{Vela::GUI::Testing::MakeRect(100, 100, 300, 300)};
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
    Vela::GUI::Testing::CTestLightWidget m_Root{{0, 0, 200, 150}};
    CTestHost m_Host{m_Root, false};
};
}
