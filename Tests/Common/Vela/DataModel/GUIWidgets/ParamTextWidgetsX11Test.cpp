#include "Vela/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextWidget.h"

#include "Vela/DataModel/Objects/CAction.h"

#include "Support/CCountingCommand.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// Last: it includes Xlib, whose macros would rename the framework's names.
#include "PanelX11Test.h"

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;
using namespace PushableWidget;

std::uint32_t constexpr kWhite = 0xFFFFFFU;
std::uint32_t constexpr kBlack = 0x000000U;
std::uint32_t constexpr kYellow = 0xF0E040U;
std::uint32_t constexpr kRed = 0xFF3020U;
std::uint32_t constexpr kCyan = 0x40E0F0U;
// The action button's picture of each state: disabled, normal, focused, mouse over, pushed.
std::uint32_t constexpr kPictures[] = {0x808080U, 0x3060A0U, 0x30A070U, 0x4080E0U, 0xE09030U};

using Vela::Testing::CCountingCommand;

// A grey panel 300 by 150 holding an action button of 40 by 40 at (10, 10), a parameter label
// at (70, 10) and, over the panel's grey, a parameter text control at (70, 50) in yellow,
// red under the mouse and cyan while dragged; both texts show one parameter from 0 to 1 at 0.2.
class ParamTextWidgetsX11Test : public CPanelX11Test
{
protected:
    ParamTextWidgetsX11Test()
        : CPanelX11Test(C2DSize(300, 150))
    {
        SetUpParam(m_Param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.2);
        for (int state = 0; state < CPushableImageWidgetGraphics::kStateCount; ++state)
        {
            m_Pictures.push_back(std::make_unique<CStrip>(
                C2DSize(40, 40), 1, [state](int, int, int) { return ToColor(kPictures[state]); }));
            m_Button.GetGraphics().SetImage(state, m_Pictures.back()->GetImage(), nullptr);
        }
        m_Button.GetGraphics().FitSizeToImages();
        CTextControlGraphics& graphics = m_Control.GetGraphics();
        graphics.SetStateTextColor(kNormal, ToColor(kYellow));
        graphics.SetStateTextColor(kFocused, ToColor(kYellow));
        graphics.SetStateTextColor(kMouseOver, ToColor(kRed));
        graphics.SetStateTextColor(kPushed, ToColor(kCyan));
        m_Button.SetPosition({10, 10});
        m_Label.SetPosition({70, 10});
        m_Control.SetPosition({70, 50});
        AddToPanel({&m_Button, &m_Label, &m_Control});
    }

    CCountingCommand m_Runs;
    Objects::CAction m_Action{&m_Runs, false};
    Objects::CCaptureParam m_Param;
    std::vector<std::unique_ptr<CStrip>> m_Pictures;
    CGUIImageActionButton m_Button{m_Action};
    CGUIParamTextWidget m_Label{m_Param};
    CGUIParamTextControl m_Control{m_Param, true};
};

TEST_F(ParamTextWidgetsX11Test, TheButtonAndTheTextsShowTheirStatesAndADragOnTheTextMovesBothTexts)
{
    if (!IsReady())
        return;
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(30, 30) == kPictures[kNormal]; }));
    ExpectPixels({
        {"the panel", 5, 5, kPanel},
        {"the button", 49, 49, kPictures[kNormal]},
        {"the label's background", 70, 10, kWhite},
        {"the text control's background, transparent", 70, 50, kPanel},
    });
    EXPECT_LT(0, CountShown(m_Label, kBlack));
    EXPECT_LT(0, CountShown(m_Control, kYellow));
    EXPECT_EQ(0, CountShown(m_Control, kRed));

    // Under the mouse the text turns red; dragged 30 pixels up it turns cyan and the
    // parameter, shown by both texts, goes from 0.2 to 0.7.
    MovePointerToPanel(74, 54);
    ASSERT_TRUE(RunUntilTrue([&] { return m_Control.IsMouseOver(); }));
    ASSERT_TRUE(RunUntilTrue([&] { return CountShown(m_Control, kRed) > 0; }));
    EXPECT_EQ(0, CountShown(m_Control, kYellow));
    Button(true);
    ASSERT_TRUE(RunUntilTrue([&] { return m_Control.GetPushableState().GetValue() == kPushed; }));
    for (int y = 49; y >= 24; y -= 5)
        MovePointerToPanel(74, y);
    ASSERT_TRUE(RunUntilTrue([&] { return std::fabs(m_Param.GetValue() - 0.7) < 1e-9; }));
    ASSERT_TRUE(RunUntilTrue([&] { return CountShown(m_Control, kCyan) > 0; }));
    EXPECT_STREQ("0.70 ", m_Label.GetTextViewer().GetValue());
    EXPECT_LT(0, CountShown(m_Label, kBlack));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-param-texts-dragged.png"));
    Button(false);
    ASSERT_TRUE(RunUntilTrue([&] { return m_Control.GetPushableState().GetValue() != kPushed; }));

    // The button: its hover picture under the mouse, its pushed one while pressed, and one run
    // on the release.
    MovePointerToPanel(30, 30);
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(30, 30) == kPictures[kMouseOver]; }));
    Button(true);
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(30, 30) == kPictures[kPushed]; }));
    EXPECT_EQ(0, m_Runs.GetRuns());
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-action-button-pushed.png"));
    Button(false);
    ASSERT_TRUE(RunUntilTrue([&] { return m_Runs.GetRuns() == 1; }));
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(30, 30) == kPictures[kMouseOver]; }));
    // Left, the text control shows its normal colour again.
    EXPECT_LT(0, CountShown(m_Control, kYellow));

    // A disabled action greys the button.
    m_Action.SetEnabled(false);
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(30, 30) == kPictures[kDisabled]; }));
}
}
}
}
