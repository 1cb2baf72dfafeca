/*
 * Checks the text light widget by what it leaves in the pixels of the shared in-memory window. A
 * drawing test puts a widget on the fixture's root, sets its text, lets one run loop pass paint
 * through Display and then reads colours back at the host's coordinates. Root colours are changed
 * behind the widgets' backs, so an old colour marks a place that was not painted again. Widgets on
 * the stack are added without ownership and have to leave the root before they go out of scope.
 */
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"

#include "CHostedLightWidgetsTest.h"

#include <gtest/gtest.h>

namespace Vela::GUI::LightWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using CTextLightWidgetTest = CHostedLightWidgetsTest;

// Black blended over white keeps the three channels equal, as in 0x7F7F7F, while the slate
// 0x405060 fails, so any root colour showing through is caught.
bool IsGrey(std::uint32_t rgb)
{
    return ((rgb >> 16U) & 0xFFU) == ((rgb >> 8U) & 0xFFU) && ((rgb >> 8U) & 0xFFU) == (rgb & 0xFFU);
}

TEST_F(CTextLightWidgetTest, ANewWidgetShowsTheEmptyTextInTheSystemTextColours)
{
    CTextLightWidget widget(false);
    EXPECT_STREQ("", widget.GetText().GetValue());
    EXPECT_EQ(CRGBColor(0, 0, 0), widget.GetTextDrawer().GetTextColor());
    EXPECT_EQ(0, widget.GetSize().GetWidth());
    EXPECT_FALSE(widget.IsTransparent());
    EXPECT_TRUE(CTextLightWidget(true).IsTransparent());
}

TEST_F(CTextLightWidgetTest, TheBackgroundUnderTheTextIsFilledWithTheSystemTextBackgroundUnlessTransparent)
{
    struct Case
    {
        bool transparent;
        // What every pixel of the widget's area is, and what at least one is.
        bool (*everyPixel)(std::uint32_t);
        std::uint32_t somePixel;
    };
    // Blending black over slate can only lower the blue channel from 0x60: half coverage gives
    // about 0x202830, which passes, while a white fill has 0xFF and fails.
    Case const cases[] = {
        // Black text antialiased over the slate root.
        {true, [](std::uint32_t rgb) { return rgb != kWhite && (rgb & 0xFFU) <= (kSlate & 0xFFU); }, kSlate},
        // Black text antialiased over white.
        {false, IsGrey, kWhite},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.transparent ? "transparent" : "filled");
        CTextLightWidget widget(c.transparent);
        widget.SetPosition({10, 20});
        m_Root.AddChild(&widget, false);
        widget.GetText().SetValue("Rate");
        Display();
        C2DRectangle const area(widget.GetPosition(), widget.GetSize());
        // AllPixels is true for an empty rectangle, so without a real width the checks below would
        // pass on nothing.
        ASSERT_GT(area.GetWidth(), 10);
        EXPECT_TRUE(AllPixels(area, c.everyPixel));
        EXPECT_EQ(c.somePixel, Pixel(area.GetX(), area.GetY()));
        // Turned round: if all pixels differ from black, no glyph was drawn.
        EXPECT_FALSE(AllPixels(area, [](std::uint32_t rgb) { return rgb != kBlack; })) << "no black text";
        // Nothing beside the widget.
        EXPECT_TRUE(AllPixels({area.GetX() + area.GetWidth(), area.GetY(), 10, area.GetHeight()},
                              [](std::uint32_t rgb) { return rgb == kSlate; }));
        m_Root.RemoveChild(&widget);
        // Paints the root over the place just left, so that the next case starts from slate.
        Display();
    }
}

TEST_F(CTextLightWidgetTest, ANewValueRepaintsTheOldAndTheNewAreaAndNothingElse)
{
    // Transparent, so that a repaint of the widget shows a root colour that the test changes
    // without telling anyone.
    CTextLightWidget widget(true);
    widget.SetPosition({10, 20});
    m_Root.AddChild(&widget, false);
    widget.GetText().SetValue("Rate and depth");
    Display();
    C2DRectangle const oldArea(widget.GetPosition(), widget.GetSize());
    C2DPoint const oldEnd(oldArea.GetX() + oldArea.GetWidth() - 1, oldArea.GetY());
    // The old area's last column has to be bare root here, or the green expected there later would
    // prove nothing.
    ASSERT_EQ(kSlate, Pixel(oldEnd.GetX(), oldEnd.GetY()));

    std::uint32_t const green = 0x008000U;
    // Set directly on the drawer, which invalidates nothing: from here green means painted again
    // and slate means left alone.
    m_Root.m_Drawer.m_Color = CRGBColor(0, 0x80, 0);
    widget.GetText().SetValue("Rate");
    Display();
    C2DRectangle const newArea(widget.GetPosition(), widget.GetSize());
    // Keeps the old end outside the new area, so that its green can come only from repainting the
    // old one.
    ASSERT_LT(newArea.GetWidth(), oldArea.GetWidth() / 2);
    EXPECT_EQ(oldArea.GetHeight(), newArea.GetHeight());
    struct Case
    {
        char const* where;
        C2DPoint point;
        std::uint32_t rgb;
    };
    Case const cases[] = {
        {"the new area", newArea.GetPosition(), green},
        {"the old area's end", oldEnd, green},
        {"right of the old area", {oldArea.GetX() + oldArea.GetWidth(), oldArea.GetY()}, kSlate},
        {"below the old area", {oldArea.GetX(), oldArea.GetY() + oldArea.GetHeight()}, kSlate},
        {"above the old area", {oldArea.GetX(), oldArea.GetY() - 1}, kSlate},
        {"left of the old area", {oldArea.GetX() - 1, oldArea.GetY()}, kSlate},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(c.rgb, Pixel(c.point.GetX(), c.point.GetY()));
    }

    // An equal text repaints the widget's area only.
    m_Root.m_Drawer.m_Color = CRGBColor(0x80, 0, 0);
    widget.GetText().SetValue("Rate");
    Display();
    EXPECT_EQ(0x800000U, Pixel(newArea.GetX(), newArea.GetY()));
    EXPECT_EQ(green, Pixel(oldEnd.GetX(), oldEnd.GetY()));
    m_Root.RemoveChild(&widget);
}

TEST_F(CTextLightWidgetTest, AWidgetGoesBeforeItsTextWithoutTouchingIt)
{
    // AddressSanitizer reports a use after free if the drawer outlived the text it follows.
    auto* const widget = new CTextLightWidget(true);
    m_Root.AddChild(widget, true);
    widget->GetText().SetValue("Depth");
    Display();
    // The root was given ownership, so this deletes the widget; the pass that follows paints with
    // it already gone.
    m_Root.RemoveAllChildren();
    Display();
    EXPECT_EQ(kSlate, Pixel(5, 25));
}
}
}
}
