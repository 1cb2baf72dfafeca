/*
 * Checks the check box widget by clicking it, setting its state in code and reading the pixels it
 * draws. The handler and the click event's command write to one shared log, which makes their
 * order visible: a user click toggles the state, then calls the handler, then fires the event. The
 * fixture leaves the box without a view, so a test can set options first and must create it before
 * clicking.
 */
#include "Vela/GUI/MacOSX/Widgets/CCheckBoxBase.h"

#include "../TestCommands.h"
#include "Platform/Cocoa/Button.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "WidgetsTestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Log = std::vector<std::string>;

// A check box whose handler writes the state it reads ("on", "off") into the log.
class CTestCheckBox : public Vela::GUI::Widgets::CCheckBoxBase
{
public:
    // The handler receives the box while it is still being constructed, which works because it
    // only stores the reference and reads it on a later click.
    explicit CTestCheckBox(Log& log)
        : m_Handler(*this, log)
    {
    }

    IButtonEventsHandler* GetEventsHandler() override { return &m_Handler; }

private:
    class CHandler : public IButtonEventsHandler
    {
    public:
        CHandler(CCheckBoxBase& box, Log& log)
            : m_Box(box)
            , m_Log(log)
        {
        }
        // Reads the state at the moment of the call, so the entry proves whether the toggle came
        // before the handler.
        void OnClick() override { m_Log.push_back(m_Box.IsChecked() ? "on" : "off"); }

    private:
        CCheckBoxBase& m_Box;
        Log& m_Log;
    };

    CHandler m_Handler;
};

// A check box of 80 by 25 at (10, 20) in the parent widget, whose click event writes "event".
class CCheckBoxBaseTest : public CWidgetsTest
{
protected:
    void SetUp() override
    {
        CWidgetsTest::SetUp();
        m_Box.SetPosition({10, 20});
        // Replaces the default 18 by 18, so that the tests' click points at x 18 and x 50 both
        // fall inside the box.
        m_Box.SetSize({80, 25});
        m_Box.GetClickEvent().AddCommand(&m_Event);
    }

    // Inside the top left of a check box's square and of a push button's bezel alike.
    std::uint32_t FacePixel() const { return Pixel(10 + 4, 20 + 7) & 0xFFFFFFU; }

    // Comes first because the command and the box's handler refer to it and are destroyed before
    // it.
    Log m_Log;
    CRecordingCommand m_Event{&m_Log, "event"};
    CTestCheckBox m_Box{m_Log};
};

TEST_F(CCheckBoxBaseTest, ANewCheckBoxIsEighteenSquareTwoStateAndOfItsPrefixedClass)
{
    CTestCheckBox box(m_Log);
    EXPECT_EQ(Vela::Core::C2DSize(18, 18), box.GetSize());
    EXPECT_FALSE(box.IsChecked());
    // Without a view the state has nowhere to go, so the box still reads as unchecked.
    box.SetChecked(true);
    EXPECT_FALSE(box.IsChecked());
    ASSERT_TRUE(box.CreateInWidget(m_Parent));
    EXPECT_TRUE(box.AcceptsFocus());
    Vela::Core::CCharString expected;
    expected.Attach(OSXGUIUtils::GetUniqueClassName("CCheckBoxBase_NSButton"));
    EXPECT_EQ(std::string(expected.GetString()),
              OSXGUIUtils::GetRuntimeClassName(Platform::ObjC::GetObjectClass(box.GetNativeView())));
    EXPECT_EQ(Platform::ObjC::kNo, SendTo<Platform::ObjC::Bool>(box.GetNativeView(), "allowsMixedState"));
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(CCheckBoxBaseTest, AUserClickChangesTheStateThenTheHandlerReadsItThenTheClickEventFires)
{
    ASSERT_TRUE(m_Box.CreateInWidget(m_Parent));
    // Two clicks in a row show the toggle in both directions: "on" first, then "off".
    Click(18, 32);
    Click(18, 32);
    EXPECT_EQ((Log{"on", "event", "off", "event"}), m_Log);
}

TEST_F(CCheckBoxBaseTest, ADisabledBoxIgnoresClicksAndAnEnabledOneTakesThemAgain)
{
    ASSERT_TRUE(m_Box.CreateInWidget(m_Parent));
    m_Box.SetEnabled(false);
    EXPECT_FALSE(m_Box.IsEnabled());
    EXPECT_EQ(Platform::ObjC::kNo, SendTo<Platform::ObjC::Bool>(m_Box.GetNativeView(), "isEnabled"));
    Click(18, 32);
    EXPECT_TRUE(m_Log.empty());
    m_Box.SetEnabled(true);
    EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(m_Box.GetNativeView(), "isEnabled"));
    // The box now reads "on". Had the disabled click silently toggled it, this one would have
    // turned it "off".
    Click(18, 32);
    EXPECT_EQ((Log{"on", "event"}), m_Log);
}

TEST_F(CCheckBoxBaseTest, StatesSetInCodeReachNeitherTheHandlerNorTheClickEvent)
{
    ASSERT_TRUE(m_Box.CreateInWidget(m_Parent));
    // Only user clicks notify; a handler that sets the state in code therefore does not call
    // itself again.
    m_Box.SetChecked(true);
    EXPECT_TRUE(m_Box.IsChecked());
    m_Box.SetChecked(false);
    EXPECT_FALSE(m_Box.IsChecked());
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(CCheckBoxBaseTest, PushLikeBeforeCreationGivesAPushOnPushOffButtonAndLeavingItACheckBox)
{
    m_Box.SetPushLike(true);
    ASSERT_TRUE(m_Box.CreateInWidget(m_Parent));
    m_Box.SetText("Learn");
    Object* const view = m_Box.GetNativeView();
    EXPECT_EQ(Platform::Cocoa::NSBezelStyleRounded, SendTo<std::int64_t>(view, "bezelStyle"));
    // Pixels are read from the last drawing, so each change needs a new Display before FacePixel.
    Display();
    EXPECT_EQ(Platform::Cocoa::kButtonFaceColour, FacePixel());
    // Push on: the bezel stays pressed.
    Click(50, 32);
    Display();
    EXPECT_EQ(Platform::Cocoa::kButtonPressedColour, FacePixel());
    EXPECT_EQ((Log{"on", "event"}), m_Log);

    // A check box again: its square shows the state; the bezel style stays.
    m_Box.SetPushLike(false);
    Display();
    // The accent colour shows that the checked state reached by the push survives the switch of
    // button type.
    EXPECT_EQ(Platform::Cocoa::kButtonAccentColour, FacePixel());
    EXPECT_EQ(Platform::Cocoa::NSBezelStyleRounded, SendTo<std::int64_t>(view, "bezelStyle"));
    EXPECT_EQ("Learn", std::string(SendTo<char const*>(SendTo<Object*>(view, "title"), "UTF8String")));
}
}
}
}
