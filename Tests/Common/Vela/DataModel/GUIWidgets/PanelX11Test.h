#pragma once

#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "WidgetTestObjects.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11TestHost.h"

#include <X11/extensions/XTest.h>

namespace Vela::DataModel::GUIWidgets::Testing
{
// An editor in the test host's parent window with a light-widget host at (20, 30) over a grey
// panel of the size, on which the widgets tested are placed; the user's pointer and button
// come through XTEST.
class CPanelX11Test : public Platform::Cocoa::Testing::X11EditorTest
{
protected:
    // The grey of the panel.
    static std::uint32_t constexpr kPanel = 0x303030U;

    explicit CPanelX11Test(C2DSize panelSize)
        : m_Root(panelSize)
    {
    }

    void SetUp() override
    {
        X11EditorTest::SetUp();
        if (m_HostView == nullptr)
            return;
        m_LightHost.SetPosition({20, 30});
        ASSERT_TRUE(m_LightHost.CreatePlainViewInNativeParent(m_HostView));
    }

    // The widgets join the panel, in drawing order; they outlive it or leave it when they go.
    void AddToPanel(std::initializer_list<GUI::ILightWidget*> widgets)
    {
        for (GUI::ILightWidget* widget : widgets)
            m_Root.AddChild(widget, false);
    }

    // The pixel of the parent window at the host's point.
    std::uint32_t HostPixel(int x, int y) const { return m_Host->ReadPixel(m_Host->GetParent(), x + 20, y + 30); }

    // A point of the host and the colour, 0xRRGGBB, it shows.
    struct CPixel
    {
        char const* what;
        int x;
        int y;
        std::uint32_t color;
    };
    // Each point shows its colour, compared by the predicate (exactly by default).
    template <class Compare = std::equal_to<std::uint32_t>>
    void ExpectPixels(std::initializer_list<CPixel> pixels, Compare compare = {}) const
    {
        for (CPixel const& pixel : pixels)
        {
            SCOPED_TRACE(pixel.what);
            EXPECT_PRED2(compare, pixel.color, HostPixel(pixel.x, pixel.y));
        }
    }

    // How many pixels of the widget on the panel show the colour.
    int CountShown(GUI::ILightWidget const& widget, std::uint32_t color) const
    {
        C2DPoint const origin = widget.GetPosition();
        C2DSize const size = widget.GetSize();
        int count = 0;
        for (int y = origin.GetY(); y < origin.GetY() + size.GetHeight(); ++y)
            for (int x = origin.GetX(); x < origin.GetX() + size.GetWidth(); ++x)
                count += HostPixel(x, y) == color ? 1 : 0;
        return count;
    }

    // The pointer at the panel's point: the parent window lies at (50, 50) on the screen.
    void MovePointerToPanel(int x, int y)
    {
        XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), 70 + x, 80 + y, CurrentTime);
        XSync(m_Display, False);
    }

    // The left button.
    void Button(bool press)
    {
        XTestFakeButtonEvent(m_Display, 1, press ? True : False, CurrentTime);
        XSync(m_Display, False);
    }

    GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    CGreyPanel m_Root;
    CLightWidgetHost m_LightHost{m_Root, false};
};
}
