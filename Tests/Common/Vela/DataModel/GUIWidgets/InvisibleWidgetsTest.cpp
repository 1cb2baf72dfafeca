/*
 * Checks that invisible buttons react to the mouse while drawing nothing. The fixture hosts a
 * parameter button in a panel; the tests send mouse events in panel coordinates, then read the
 * parameter, the pushed state, the redraw count or the panel's pixels. The last test adds an
 * action button of its own and has to take it out again.
 */
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"
#include "Vela/Graphics/C2DEmptyGraphics.h"

#include "CHostedWidgetTest.h"
#include "Vela/DataModel/Objects/CAction.h"

#include <gtest/gtest.h>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// An invisible parameter button at (20, 30) on a boolean parameter.
class InvisibleWidgetsTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        SetUpParam(m_Param, Objects::kParamTypeBoolean, 0.0, 1.0, 0.0, 0.0);
        Add(m_Button, {20, 30});
    }
    // Moves the pointer well off the button while the fixture's members still exist, since they
    // are destroyed only after TearDown.
    void TearDown() override { Mouse().OnMouseMove(CMouseEvent({250, 250})); }

    Objects::CCaptureParam m_Param;
    CGUIInvisibleParamButton m_Button{m_Param};
};

TEST_F(InvisibleWidgetsTest, TheEmptyDrawerIsTransparentAndHitExactlyInsideItsSize)
{
    Graphics::C2DEmptyGraphics empty;
    EXPECT_TRUE(empty.IsTransparent());
    EXPECT_EQ(C2DSize(0, 0), empty.GetSize());
    EXPECT_FALSE(empty.HitTest({0, 0}));
    empty.SetSize({40, 20});
    struct Case
    {
        C2DPoint point;
        bool hit;
    };
    // Hits are half-open: for a size of 40 by 20 the last point inside is (39, 19), while x = 40
    // or y = 20 is already outside.
    Case const cases[] = {{{0, 0}, true},    {{39, 19}, true},  {{40, 10}, false},
                          {{10, 20}, false}, {{-1, 10}, false}, {{10, -1}, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.GetX() << "," << c.point.GetY());
        EXPECT_EQ(c.hit, empty.HitTest(c.point));
    }
}

TEST_F(InvisibleWidgetsTest, AButtonTakesClicksOnlyInsideTheSizeItWasGiven)
{
    // No size has been set yet, so even a click on the button's own corner must leave the
    // parameter at 0.
    Click({20, 30});
    EXPECT_EQ(0.0, m_Param.GetValue());
    m_Button.SetSize({40, 20});
    // The button starts at x = 20, so 59 is its column 39, the last of 40.
    Mouse().OnMouseMove(CMouseEvent({59, 40}));
    Click({59, 40});
    EXPECT_EQ(1.0, m_Param.GetValue());
    // The right edge line lies outside.
    Mouse().OnMouseMove(CMouseEvent({60, 40}));
    Click({60, 40});
    EXPECT_EQ(1.0, m_Param.GetValue());
    EXPECT_TRUE(m_Button.GetLoop());
    m_Button.SetLoop(false);
    EXPECT_FALSE(m_Button.GetUserControl().GetLoop());
}

TEST_F(InvisibleWidgetsTest, PressingChangesThePushedStateWithoutARedrawAndShowsNothing)
{
    m_Button.SetSize({40, 20});
    CRGBColor const panel = Shown({30, 40});
    // Attached after SetSize so that only redraws asked for by the mouse events below are counted.
    CEventCounter redraws(m_Button.GetInvalidatedEvent());
    Mouse().OnMouseMove(CMouseEvent({30, 40}));
    Mouse().OnLeftButtonDown(CMouseEvent({30, 40}, 0, kLeftButton));
    EXPECT_TRUE(m_Button.GetPushableState().IsPushed());
    EXPECT_EQ(PushableWidget::kPushed, m_Button.GetPushableState().GetValue());
    Mouse().OnLeftButtonUp(CMouseEvent({30, 40}));
    EXPECT_FALSE(m_Button.GetPushableState().IsPushed());
    EXPECT_EQ(0, redraws.Take());
    EXPECT_EQ(panel, Shown({30, 40}));
}

TEST_F(InvisibleWidgetsTest, AnActionButtonFollowsItsActionsEnabledState)
{
    int runs = 0;
    class CCount : public Core::ICommand
    {
    public:
        explicit CCount(int& runs)
            : m_Runs(runs)
        {
        }
        void Execute() override { ++m_Runs; }

    private:
        int& m_Runs;
    };
    // The locals are destroyed in reverse order, so the button goes before the action it follows,
    // and the action before its command.
    CCount count(runs);
    Objects::CAction action(&count, false);
    CGUIInvisibleActionButton button(action);
    button.SetSize({10, 10});
    Add(button, {100, 100});
    Mouse().OnMouseMove(CMouseEvent({105, 105}));
    Click({105, 105});
    EXPECT_EQ(1, runs);
    action.SetEnabled(false);
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_EQ(PushableWidget::kDisabled, button.GetPushableState().GetValue());
    // The pointer has not moved since the action was disabled, so only the enabled state can stop
    // this click.
    Click({105, 105});
    EXPECT_EQ(1, runs);
    action.SetEnabled(true);
    Click({105, 105});
    EXPECT_EQ(2, runs);
    Mouse().OnMouseMove(CMouseEvent({250, 250}));
    // The button is a local and the panel belongs to the fixture, so it must leave the panel
    // before it is destroyed.
    m_Panel.RemoveChild(&button);
}
}
}
}
