#include "Vela/GUI/MacOSX/Widgets/CTooltipBase.h"

#include "../../LightWidgetTestObjects.h"
#include "../MockGUIObjects.h"
#include "../TestCommands.h"
#include "Platform/Cocoa/AppKit.h"
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/Widgets/CTooltip.h"
#include "Vela/Graphics/CFont.h"
#include "WidgetsTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::GUI::Widgets;
using Platform::Cocoa::InputKind;

// The text of the tooltip on the screen; "(none)" while none shows.
std::string GetShownText()
{
    Platform::Cocoa::ShownToolTip shown;
    return Platform::Cocoa::GetShownToolTip(shown) ? shown.m_Text : "(none)";
}

// The key window's parent widget holds a widget at (20, 20), 100 by 50, and a light-widget host
// at (150, 20), 100 by 100, whose root light widget at (10, 10), 60 by 40, hits only its left
// half. Run loops read the fake clock.
class CTooltipBaseTest : public CWidgetsTest
{
public:
    void SetUp() override
    {
        CWidgetsTest::SetUp();
        Platform::Cocoa::SetTickSource(&ReadFakeClock);
        m_Widget.SetPosition({20, 20});
        m_Widget.SetSize({100, 50});
        ASSERT_TRUE(m_Widget.CreateInWidget(m_Parent));
        m_Host.SetPosition({150, 20});
        m_Host.SetSize({100, 100});
        ASSERT_TRUE(m_Host.CreateInWidget(m_Parent));
        m_Light.m_Drawer.m_HitArea = {0, 0, 30, 40};
    }

    void TearDown() override
    {
        // The pointer leaves, so that nothing of this test shows in the next.
        Deliver(InputKind::PointerLeave, 299, 299);
        Platform::Cocoa::SetTickSource(nullptr);
    }

    // The pointer rests at the content pixel for that long, the run loop passing as it goes.
    std::string Rest(int x, int y, int milliseconds = 800)
    {
        Deliver(InputKind::PointerMotion, x, y);
        for (int step = 0; step < milliseconds; step += 50)
        {
            StepFakeClock(50);
            Display();
        }
        std::string const shown = GetShownText();
        // Away from every rectangle, so that the next rest waits the whole delay again.
        Deliver(InputKind::PointerMotion, 299, 299);
        return shown;
    }

    Vela::DataModel::CCaptureText m_Text{"Rate"};
    CPlainWidget m_Widget;
    CPlainWidget m_Host;
    CTestLightWidget m_Light{{10, 10, 60, 40}};
    CFakeInputManager m_InputManager;
    using CWidgetsTest::Click;
};

TEST_F(CTooltipBaseTest, AWidgetsTooltipShowsTheTextAsItIsWhenThePointerHasRestedLongEnough)
{
    CTooltipBase tooltip(m_Text);
    ASSERT_TRUE(tooltip.CreateInWidget(m_Widget));
    EXPECT_NE(-1, tooltip.GetTag());
    EXPECT_EQ("(none)", Rest(50, 40, 500));
    EXPECT_EQ("Rate", Rest(50, 40));
    // No refresh: the text is read when the tooltip is about to show.
    m_Text.SetValue("Depth");
    EXPECT_EQ("Depth", Rest(110, 60));
    m_Widget.Show(false);
    EXPECT_EQ("(none)", Rest(50, 40));
}

TEST_F(CTooltipBaseTest, ALightWidgetsTooltipShowsOverItsOpaquePartOnlyAndWaitsForAHost)
{
    CTooltipBase tooltip(m_Text);
    EXPECT_FALSE(tooltip.CreateInLightWidget(m_Light));
    EXPECT_EQ(-1, tooltip.GetTag());
    m_Light.SetHost(&m_Host, &m_InputManager);
    EXPECT_EQ(-1, tooltip.GetTag());
    // The first move that finds the host registers the rectangle.
    m_Light.SetPosition({12, 10});
    EXPECT_NE(-1, tooltip.GetTag());
    struct Case
    {
        int m_X;
        char const* m_Shown;
    };
    // The host's content pixels begin at (150, 20), the light widget's at (162, 30).
    Case const cases[] = {{170, "Rate"}, {200, "(none)"}, {140, "(none)"}};
    for (Case const& test : cases)
    {
        SCOPED_TRACE(test.m_X);
        EXPECT_EQ(test.m_Shown, Rest(test.m_X, 50));
    }
    m_Light.SetHost(nullptr, nullptr);
}

TEST_F(CTooltipBaseTest, TheRectangleFollowsTheWidgetsSizeAndPlace)
{
    CTooltipBase tooltip(m_Text);
    ASSERT_TRUE(tooltip.CreateInWidget(m_Widget));
    std::int64_t const first = tooltip.GetTag();
    m_Widget.SetSize({150, 50});
    EXPECT_NE(first, tooltip.GetTag());
    EXPECT_EQ("Rate", Rest(160, 40));
    m_Widget.SetPosition({20, 200});
    EXPECT_EQ("(none)", Rest(50, 40));
    EXPECT_EQ("Rate", Rest(50, 220));
}

TEST_F(CTooltipBaseTest, ATooltipIsAttachedToOnePlaceAtATime)
{
    CTooltipBase tooltip(m_Text);
    ASSERT_TRUE(tooltip.CreateInWidget(m_Widget));
    ASSERT_TRUE(tooltip.CreateInWidget(m_Host));
    EXPECT_EQ("(none)", Rest(50, 40));
    EXPECT_EQ("Rate", Rest(200, 100));
}

TEST_F(CTooltipBaseTest, InAWindowTheTooltipCoversItsContentWidget)
{
    CTooltipBase tooltip(m_Text);
    CMockWindow window;
    EXPECT_CALL(window, GetContentWidget()).WillOnce(testing::Return(nullptr));
    EXPECT_FALSE(tooltip.CreateInWindow(window));
    EXPECT_EQ(-1, tooltip.GetTag());
    EXPECT_EQ("(none)", Rest(50, 40));
    EXPECT_CALL(window, GetContentWidget()).WillOnce(testing::Return(&m_Widget));
    EXPECT_TRUE(tooltip.CreateInWindow(window));
    EXPECT_EQ("Rate", Rest(50, 40));
}

TEST_F(CTooltipBaseTest, APressOrTheTooltipsDeletionHidesIt)
{
    struct Case
    {
        char const* m_Name;
        std::function<void(CTooltipBaseTest&, std::unique_ptr<CTooltipBase>&)> m_Act;
    };
    Case const cases[] = {
        {"press", [](CTooltipBaseTest& test, std::unique_ptr<CTooltipBase>&) { test.Click(50, 40); }},
        {"deletion", [](CTooltipBaseTest&, std::unique_ptr<CTooltipBase>& tooltip) { tooltip.reset(); }},
    };
    for (Case const& test : cases)
    {
        SCOPED_TRACE(test.m_Name);
        auto tooltip = std::make_unique<CTooltipBase>(m_Text);
        tooltip->CreateInWidget(m_Widget);
        Deliver(InputKind::PointerMotion, 50, 40);
        StepFakeClock(800);
        Display();
        ASSERT_EQ("Rate", GetShownText());
        test.m_Act(*this, tooltip);
        EXPECT_EQ("(none)", GetShownText());
        // Nothing is left behind to ask; a tooltip that lives shows again once the pointer came
        // back.
        Deliver(InputKind::PointerMotion, 299, 299);
        EXPECT_EQ(tooltip == nullptr ? "(none)" : "Rate", Rest(50, 40));
    }
}

TEST_F(CTooltipBaseTest, AppearanceSettingsChangeNothingButTheKeptFont)
{
    CTooltipBase tooltip(m_Text);
    Vela::Graphics::CFont font(static_cast<Platform::ObjC::Object*>(nullptr));
    font.SetName("DejaVu Serif");
    font.SetHeight(20);
    tooltip.SetFont(font);
    font.SetHeight(30);
    EXPECT_STREQ("DejaVu Serif", tooltip.GetFont().GetName());
    EXPECT_EQ(20, tooltip.GetFont().GetHeight());
    tooltip.SetBackgroundColor({255, 255, 255});
    tooltip.SetTextColor({255, 0, 0});
    EXPECT_EQ(0, tooltip.GetBackgroundColor().GetRed());
    EXPECT_EQ(0, tooltip.GetTextColor().GetRed());
}

TEST_F(CTooltipBaseTest, ANewTooltipWidgetShowsNothingUntilItHasAText)
{
    CTooltip tooltip(1);
    tooltip.CreateInWidget(m_Widget);
    EXPECT_EQ("(none)", Rest(50, 40));
    tooltip.SetText("Rate");
    EXPECT_EQ("Rate", Rest(50, 40));
}
}
}
}
