#include "Vela/DataModel/GUIWidgets/CDropDownListButtonAction.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"

#include "CHostedWidgetTest.h"
#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/DataModel/Objects/CParamValueToText.h"
#include "Vela/GUI/MacOSX/OSXWidgetUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// An image menu button of 8 by 8 at (20, 30) on a parameter; the in-memory window system
// answers its menus from the script the test queues.
class CDropDownListButtonActionTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        m_WindowSystem->GetMenus().Reset();
        m_Picture = std::make_unique<CStrip>(C2DSize(8, 8), 1, [](int, int, int) { return CodeColour(1, 0); });
        // The picture of each state takes the mouse.
        for (int state = 0; state < CPushableImageWidgetGraphics::kStateCount; ++state)
            m_Button.GetGraphics().SetImage(state, m_Picture->GetImage(), nullptr);
        m_Button.GetGraphics().FitSizeToImages();
        Add(m_Button, {20, 30});
        Mouse().OnMouseMove(CMouseEvent(kInside));
    }
    void TearDown() override { m_WindowSystem->GetMenus().Reset(); }

    // The parameter set up as SetUpParam does, its values written by the format; the
    // button's control takes the parameter's positions again.
    void SetUpMenu(int type, double min, double max, double defaultValue, double value, char const* format)
    {
        SetUpParam(m_Param, type, min, max, defaultValue, value);
        m_Param.GetWritableInfo().SetValueToText(new Objects::CParamValueToText(format, false, "{value}"), true);
        m_Button.GetAction().GetControl().ResetStepsCount();
        m_Captures.Take();
    }

    // The titles of the last menu's items, a "*" after the ticked ones. The items are written
    // "{text_value} {unit}": without a unit they end in a space, left out here.
    std::string LastMenu() const
    {
        std::vector<Platform::Cocoa::MenuRecord> const& records = m_WindowSystem->GetMenus().GetRecords();
        if (records.empty())
            return "no menu";
        std::string items;
        for (Platform::Cocoa::MenuItemRecord const& item : records.back().m_Items)
        {
            std::string title = item.m_Title;
            if (!title.empty() && title.back() == ' ')
                title.pop_back();
            items += (items.empty() ? "" : " ") + title + (item.m_State != 0 ? "*" : "");
        }
        return items;
    }
    std::size_t MenuCount() const { return m_WindowSystem->GetMenus().GetRecords().size(); }
    // The run loop's pass in which the menu answers.
    static void Answer() { Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode); }

    Objects::CCaptureParam m_Param;
    CCaptureCounter m_Captures{m_Param};
    CGUIImageParamDropDownList m_Button{m_Param};
    std::unique_ptr<CStrip> m_Picture;
};

TEST_F(CDropDownListButtonActionTest, AClickListsTheStepsTicksTheCurrentOneAndWritesTheOneChosen)
{
    SetUpMenu(Objects::kParamTypeInteger, 0.0, 1.0, 0.0, 0.0, "%.0f");
    m_Param.GetWritableInfo().SetValueToText(new Objects::CEnumToText("Sine;Triangle", 0), true);
    m_WindowSystem->GetMenus().Choose({1});
    Click(kInside);
    Answer();
    EXPECT_EQ("Sine* Triangle", LastMenu());
    EXPECT_EQ(1.0, m_Param.GetValue());
    EXPECT_EQ("1/1", m_Captures.Take());
    // Centred on the button: the host's (24, 34) on the screen.
    C2DPoint centre(24, 34);
    GUI::ConvertWidgetPointToScreen(m_Host, centre);
    Platform::Cocoa::MenuRecord const& menu = m_WindowSystem->GetMenus().GetRecords().back();
    EXPECT_EQ(centre.GetX(), menu.m_Position.m_X);
    EXPECT_EQ(centre.GetY(), menu.m_Position.m_Y);
}

TEST_F(CDropDownListButtonActionTest, ADismissedMenuWritesNothingInsideItsOneCapture)
{
    SetUpMenu(Objects::kParamTypeInteger, 0.0, 4.0, 0.0, 2.0, "%.0f");
    m_WindowSystem->GetMenus().Dismiss();
    Click(kInside);
    Answer();
    EXPECT_EQ("0 1 2* 3 4", LastMenu());
    EXPECT_EQ(2.0, m_Param.GetValue());
    EXPECT_EQ("1/1", m_Captures.Take());
    EXPECT_FALSE(m_Param.IsCaptured());
}

TEST_F(CDropDownListButtonActionTest, ItemsFollowTheViewerOptionsAndKeepTheirOwnPlaceWhenTheirTextsMatch)
{
    SetUpMenu(Objects::kParamTypeInteger, 0.0, 2.0, 0.0, 0.0, "%.0f");
    m_Param.GetWritableInfo().SetValueToText(new Objects::CEnumToText("Same;Same;Other", 0), true);
    // Reversed, the first item is the maximum.
    m_Button.GetAction().GetControl().SetReverse(true);
    m_WindowSystem->GetMenus().Choose({1});
    Click(kInside);
    Answer();
    EXPECT_EQ("Other Same Same*", LastMenu());
    EXPECT_EQ(1.0, m_Param.GetValue());
}

TEST_F(CDropDownListButtonActionTest, ASingleStepWritesItsPositionAndTooManyStepsOrNoneOpenNothing)
{
    // One position: choosing it writes the minimum, never a quotient of 0 by 0.
    SetUpMenu(Objects::kParamTypeReal, -5.0, 5.0, 0.0, 3.0, "%.1f");
    m_Button.GetAction().GetControl().SetStepsCount(1);
    m_WindowSystem->GetMenus().Choose({0});
    Click(kInside);
    Answer();
    EXPECT_EQ(1u, MenuCount());
    EXPECT_EQ(-5.0, m_Param.GetValue());
    EXPECT_EQ("1/1", m_Captures.Take());

    struct Case
    {
        char const* name;
        int type;
        double max;
    };
    Case const cases[] = {
        {"continuous", Objects::kParamTypeReal, 1.0},
        {"past the limit", Objects::kParamTypeInteger, 10000.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUpMenu(c.type, 0.0, c.max, 0.0, 0.0, "%.0f");
        Click(kInside);
        Answer();
        EXPECT_EQ(1u, MenuCount());
        EXPECT_EQ(0.0, m_Param.GetValue());
        EXPECT_EQ("0/0", m_Captures.Take());
    }
}

TEST_F(CDropDownListButtonActionTest, ARightClickOrDResetsToTheDefaultWithoutAMenu)
{
    SetUpMenu(Objects::kParamTypeInteger, 0.0, 4.0, 1.0, 3.0, "%.0f");
    Mouse().OnRightButtonDown(CMouseEvent(kInside, 0, kRightButton));
    Mouse().OnRightButtonUp(CMouseEvent(kInside));
    EXPECT_EQ(1.0, m_Param.GetValue());
    EXPECT_EQ("1/1", m_Captures.Take());

    m_Host.GetInputManager().SetFocus(&m_Button);
    struct Case
    {
        char character;
        double value;
        // A reset is an edit like the right click's, which the undo history records.
        char const* captures;
    };
    Case const cases[] = {{'D', 1.0, "1/1"}, {'d', 1.0, "1/1"}, {'x', 3.0, "0/0"}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.character);
        m_Param.SetValue(3.0);
        Press(CKeyEvent::Typed(c.character));
        EXPECT_EQ(c.value, m_Param.GetValue());
        EXPECT_EQ(c.captures, m_Captures.Take());
    }
    EXPECT_EQ(0u, MenuCount());
    // Return still opens the menu.
    EXPECT_TRUE(Keys().WantsKey(CKeyEvent(kKeyReturn)));
    Press(CKeyEvent(kKeyReturn));
    Answer();
    EXPECT_EQ(1u, MenuCount());
}

// The menu answers on a later pass of the run loop (the host's idle call): until then the
// parameter keeps its value inside the capture, and a button that goes first takes its menu along.
TEST_F(CDropDownListButtonActionTest, TheMenuAnswersLaterAndGoesWithItsButton)
{
    SetUpMenu(Objects::kParamTypeInteger, 0.0, 4.0, 0.0, 2.0, "%.0f");
    m_WindowSystem->GetMenus().Choose({4});
    m_WindowSystem->GetMenus().Choose({3});
    Click(kInside);
    EXPECT_EQ(0u, MenuCount());
    EXPECT_TRUE(m_Param.IsCaptured());
    // A second click while it is open opens no second menu.
    Click(kInside);
    Answer();
    EXPECT_EQ(1u, MenuCount());
    EXPECT_EQ(4.0, m_Param.GetValue());
    EXPECT_EQ("1/1", m_Captures.Take());

    {
        CGUIImageParamDropDownList button(m_Param);
        for (int state = 0; state < CPushableImageWidgetGraphics::kStateCount; ++state)
            button.GetGraphics().SetImage(state, m_Picture->GetImage(), nullptr);
        button.GetGraphics().FitSizeToImages();
        Add(button, {40, 30});
        Mouse().OnMouseMove(CMouseEvent({44, 34}));
        Click({44, 34});
        Mouse().OnMouseMove(CMouseEvent(kInside));
        m_Panel.RemoveChild(&button);
    }
    Answer();
    ASSERT_EQ(2u, MenuCount());
    EXPECT_EQ(Platform::Cocoa::MenuOutcome::Cancelled, m_WindowSystem->GetMenus().GetRecords().back().m_Outcome);
    EXPECT_EQ(4.0, m_Param.GetValue());
    EXPECT_EQ("1/1", m_Captures.Take());
    EXPECT_FALSE(m_Param.IsCaptured());
}

TEST_F(CDropDownListButtonActionTest, TheInvisibleMenuButtonOpensTheSameMenuOverItsArea)
{
    Objects::CCaptureParam param;
    SetUpParam(param, Objects::kParamTypeInteger, 0.0, 2.0, 0.0, 0.0);
    param.GetWritableInfo().SetValueToText(new Objects::CParamValueToText("%.0f", false, "{value}"), true);
    CGUIInvisibleParamDropDownList invisible(param);
    invisible.SetSize({10, 10});
    Add(invisible, {60, 30});
    m_WindowSystem->GetMenus().Choose({2});
    Mouse().OnMouseMove(CMouseEvent({65, 35}));
    Click({65, 35});
    Answer();
    EXPECT_EQ("0* 1 2", LastMenu());
    EXPECT_EQ(2.0, param.GetValue());
    Mouse().OnMouseMove(CMouseEvent({150, 150}));
    m_Panel.RemoveChild(&invisible);
}
}
}
}
