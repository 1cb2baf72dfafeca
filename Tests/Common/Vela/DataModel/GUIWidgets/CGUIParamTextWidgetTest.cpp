/*
 * Checks a label that shows a parameter's value: it repaints and widens as the text grows, can be
 * bound to another parameter, and lets clicks through to a widget below it. The fixture puts it in
 * a hosted panel and counts its invalidations, so a test can follow a change from the parameter
 * through the text to the pixels. Tests set the count to zero just before the change they look at.
 */
#include "Vela/DataModel/GUIWidgets/CGUIParamTextWidget.h"

#include "CHostedWidgetTest.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
CRGBColor const kWhite(0xFF, 0xFF, 0xFF);
CRGBColor const kBlack(0, 0, 0);

// A text widget at (20, 30) on a real parameter from 0 to 1000 at 0.2; its invalidations are
// counted.
class CGUIParamTextWidgetTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        SetUpParam(m_Param, Objects::kParamTypeReal, 0.0, 1000.0, 0.0, 0.2);
        Add(m_Widget, {20, 30});
        m_Widget.GetInvalidatedEvent().AddCommand(&m_InvalidatedCommand);
    }
    // The command is declared after the widget and is destroyed first, so it has to be unhooked
    // here.
    void TearDown() override { m_Widget.GetInvalidatedEvent().RemoveCommand(&m_InvalidatedCommand); }

    // How many pixels of the host's columns from x0 to x1 (excluded), over the widget's
    // height, show the colour after a display pass.
    int CountShown(int x0, int x1, CRGBColor const& color)
    {
        // Turns the two columns into a position and a width; the base has to be named because this
        // method hides its own.
        return CHostedWidgetTest::CountShown({x0, 30, x1 - x0, m_Widget.GetSize().GetHeight()}, color);
    }

    void CountInvalidation() { ++m_Invalidations; }

    Objects::CCaptureParam m_Param;
    CGUIParamTextWidget m_Widget{m_Param};
    int m_Invalidations = 0;
    Core::TCommand<CGUIParamTextWidgetTest> m_InvalidatedCommand{&CGUIParamTextWidgetTest::CountInvalidation, this};
};

TEST_F(CGUIParamTextWidgetTest, TheTextFollowsTheParameterAndALongerTextWidensTheWidget)
{
    int const width = m_Widget.GetSize().GetWidth();
    ASSERT_LT(0, width);
    EXPECT_EQ(kWhite, Shown({20, 30}));
    EXPECT_LT(0, CountShown(20, 20 + width, kBlack));
    // The 40 columns to the right hold no black yet, so black found there later can come only from
    // the widened text.
    EXPECT_EQ(0, CountShown(20 + width, 20 + width + 40, kBlack));
    m_Invalidations = 0;

    // Goes from "0.20 " to "123.40 ", two digits more, which needs a wider widget.
    m_Param.SetValue(123.4);
    EXPECT_LT(0, m_Invalidations);
    EXPECT_STREQ("123.40 ", m_Widget.GetTextViewer().GetValue());
    int const wider = m_Widget.GetSize().GetWidth();
    EXPECT_LT(width, wider);
    EXPECT_LT(0, CountShown(20 + width, 20 + wider, kBlack));
    // The top pixel of the new last column is white: the background grew together with the text.
    EXPECT_EQ(kWhite, Shown({20 + wider - 1, 30}));
}

TEST_F(CGUIParamTextWidgetTest, ARebindShowsTheSecondParameterAndTheFirstNoLongerReachesTheWidget)
{
    Objects::CCaptureParam second;
    SetUpParam(second, Objects::kParamTypeReal, 0.0, 1000.0, 0.0, 0.9);
    m_Widget.GetTextViewer().Connect(second);
    EXPECT_STREQ("0.90 ", m_Widget.GetTextViewer().GetValue());
    m_Invalidations = 0;
    // The old parameter changes while the widget shows the second one: neither the text nor the
    // count may react.
    m_Param.SetValue(500.0);
    EXPECT_EQ(0, m_Invalidations);
    EXPECT_STREQ("0.90 ", m_Widget.GetTextViewer().GetValue());
    second.SetValue(0.5);
    EXPECT_STREQ("0.50 ", m_Widget.GetTextViewer().GetValue());
    EXPECT_LT(0, m_Invalidations);
    // The second parameter is local and is destroyed before the widget, so the binding returns to
    // the fixture's parameter.
    m_Widget.GetTextViewer().Connect(m_Param);
}

// A click on a text lying over a knob: the label lets it through, the text control takes it.
TEST_F(CGUIParamTextWidgetTest, AClickReachesTheKnobBelowALabelButNotBelowATextControl)
{
    Objects::CCaptureParam knobParam;
    SetUpParam(knobParam, Objects::kParamTypeReal, 0.0, 1.0, 0.0, 0.0);
    CGUIImageParamKnob knob(knobParam);
    CStrip const strip(C2DSize(60, 40), 2, [](int, int, int) { return CRGBColor(0x40, 0x40, 0x40); });
    // The same plain image for every strip, so the knob has a size and a picture in whatever state
    // the click puts it.
    for (int state = 0; state < CParamKnobGraphics::kStripCount; ++state)
        knob.GetGraphics().SetImage(state, strip.GetImage(), nullptr);
    knob.GetGraphics().FitSizeToImages();
    CGUIParamTextControl control(m_Param, true);
    // The fixture has already added the label, but the loop adds it itself, after the knob, so
    // that it lies on top.
    m_Panel.RemoveChild(&m_Widget);
    Add(knob, {10, 20});
    struct Case
    {
        char const* name;
        GUI::ILightWidget* text;
        bool reachesKnob;
    };
    Case const cases[] = {{"label", &m_Widget, true}, {"text control", &control, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Add(*c.text, {20, 30});
        Mouse().OnLeftButtonDown(CMouseEvent({22, 32}, 0, kLeftButton));
        // Just one of the two may be pushed: the one that the click reached.
        EXPECT_EQ(c.reachesKnob, knob.GetPushableState().IsPushed());
        EXPECT_EQ(!c.reachesKnob, control.GetPushableState().IsPushed());
        Mouse().OnLeftButtonUp(CMouseEvent({22, 32}));
        // Removed before the next case, so that the knob never has both texts over it.
        m_Panel.RemoveChild(c.text);
    }
    // The knob is local and is destroyed before the panel, so it must not remain a child.
    m_Panel.RemoveChild(&knob);
}
}
}
}
