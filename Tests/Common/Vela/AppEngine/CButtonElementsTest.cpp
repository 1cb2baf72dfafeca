/*
 * Parses small skins that hold button, switch and menu elements and checks the widgets built from
 * them, the actions and parameters they drive, their pixels and the messages logged. The usual
 * path is to write frame strips, add actions to the model, parse the skin, fetch the widgets by
 * class and then press, release or click them. Two tests stop after the pre-parse and look only at
 * the names it marks as referenced. Tests with a table of cases put one element per case into a
 * single skin and match widgets to cases by index, so the markup has to keep the table's order.
 * Edit gestures are counted by a probe command that calls back into the fixture.
 */
#include "Vela/AppEngine/SkinUI/CButtonElements.h"

#include "ModelReferences.h"
#include "Platform/Cocoa/RunLoop.h"
#include "ShownSkinTest.h"
#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"
#include "Vela/DataModel/Objects/CAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::DataModel::GUIWidgets;
using Vela::DataModel::Objects::CAction;

// Counts its runs.
class CCountingCommand : public Vela::Core::ICommand
{
public:
    explicit CCountingCommand(int& runs)
        : m_Runs(runs)
    {
    }
    void Execute() override { ++m_Runs; }

private:
    // Refers to a counter of the test, which can then read the count without reaching the command.
    // The counter has to outlive every run.
    int& m_Runs;
};

// The buttons' frames: normal, then pushed state strips.
std::uint32_t constexpr kOffColour = 0x2040C0U;
std::uint32_t constexpr kOnColour = 0xD02020U;

class CButtonElementsTest : public Vela::AppEngine::Testing::CShownSkinTest
{
protected:
    // An action of the model, owned by it, counting its runs.
    CAction& AddAction(char const* identifier, int& runs)
    {
        // Call this before Parse: a button looks its action up while the skin is built, and a name
        // the model does not know fails the skin. The returned reference holds as long as the
        // model keeps the action.
        auto* const action = new CAction(new CCountingCommand(runs), true);
        EXPECT_TRUE(Model().AddAction(identifier, action, true));
        return *action;
    }

public:
    // Counts the skin's edit gestures while it listens.
    void NoteCapture() { ++m_Captures; }

protected:
    // Starts at 0 in each test, since gtest makes a new fixture object every time. NoteCapture is
    // public because a test class derived from this one may not take the address of a protected
    // member through the base class's name.
    int m_Captures = 0;
};

TEST_F(CButtonElementsTest, PreParsingReferencesTheButtonsActionsAndParameter)
{
    ASSERT_TRUE(PreParse("<IMAGE_ACTION_BUTTON action_id='first' id='button1'/>"
                         "<IMAGE_ACTION_BUTTON action='second'/>"
                         "<IMAGE_PARAM_BUTTON param_id='bypass' id='button2'/>"));
    // The buttons' own ids are among the names asked about and must be absent from the answer: an
    // id names the element and refers to nothing. The skin declares no model, so a reference is
    // noted whether or not its target exists.
    EXPECT_EQ((std::vector<std::string>{"first", "second", "bypass"}),
              Testing::Referenced(Model().GetExposure(), {"first", "second", "bypass", "button1", "button2"}));
}

TEST_F(CButtonElementsTest, AnActionButtonRunsItsActionOncePerClickAndNeverWhileTheActionIsDisabled)
{
    WriteFrames("button.png", {kOffColour});
    int runs = 0;
    CAction& action = AddAction("menu", runs);
    ASSERT_TRUE(Parse("<IMAGE_ACTION_BUTTON action='menu' image='button.png'/>"));
    std::vector<CGUIImageActionButton*> const buttons = Widgets<CGUIImageActionButton>();
    ASSERT_EQ(1u, buttons.size());
    CGUIImageActionButton& button = *buttons.front();
    // The skin gives no size, so the button takes that of its only frame.
    EXPECT_EQ(Vela::Core::C2DSize(20, 20), button.GetSize());
    EXPECT_TRUE(button.GetBehaviorFlag());
    Click(button);
    EXPECT_EQ(1, runs);
    // The action runs inside an edit gesture of the skin.
    Vela::Core::TCommand<CButtonElementsTest> probe(&CButtonElementsTest::NoteCapture, this);
    // Added after the first click, so the probe sees one gesture although the action has run twice
    // by then. It lives on the stack and has to be removed before the test returns.
    m_Window.m_Data.GetBeginCaptureEventProvider().AddCommand(&probe);
    Click(button);
    m_Window.m_Data.GetBeginCaptureEventProvider().RemoveCommand(&probe);
    EXPECT_EQ(1, m_Captures);
    EXPECT_FALSE(m_Window.m_Data.IsCaptured());
    EXPECT_EQ(2, runs);

    // The button follows its action while the skin is shown, with no new parse. The click in
    // between is lost rather than saved up: the count stays at 2 and the next click makes it 3.
    action.SetEnabled(false);
    EXPECT_FALSE(button.IsEnabled());
    Click(button);
    EXPECT_EQ(2, runs);
    action.SetEnabled(true);
    Click(button);
    EXPECT_EQ(3, runs);
}

TEST_F(CButtonElementsTest, OnlyTheExactTrueRunsTheActionOnThePress)
{
    struct Case
    {
        char const* value;
        int runsOnPress;
    };
    // The value is compared exactly, letter case included. Anything but "true" leaves the action
    // to the release.
    Case const cases[] = {{"true", 1}, {"yes", 0}, {"True", 0}};
    // One counter for each case. The commands keep references to the elements, so the storage must
    // not move; an array's does not.
    int runs[std::size(cases)] = {};
    WriteFrames("button.png", {kOffColour});
    std::string content = "<ROW>";
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        std::string const identifier = "action" + std::to_string(index);
        AddAction(identifier.c_str(), runs[index]);
        content += "<IMAGE_ACTION_BUTTON image='button.png' action='" + identifier + "' execute_on_mouse_down='" +
                   cases[index].value + "'/>";
    }
    ASSERT_TRUE(Parse(content + "</ROW>"));
    std::vector<CGUIImageActionButton*> const buttons = Widgets<CGUIImageActionButton>();
    ASSERT_EQ(std::size(cases), buttons.size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(cases[index].value);
        // Press and release are checked apart. For "true" the count goes 1 and stays 1, for the
        // others it goes 0 and then 1, so a release never adds a second run.
        Press(*buttons[index]);
        EXPECT_EQ(cases[index].runsOnPress, runs[index]);
        Release(*buttons[index]);
        EXPECT_EQ(1, runs[index]);
    }
}

TEST_F(CButtonElementsTest, ActionNamesTheActionBeforeActionId)
{
    int first = 0;
    int second = 0;
    CAction& named = AddAction("named", first);
    AddAction("other", second);
    ASSERT_TRUE(
        Parse("<IMAGE_ACTION_BUTTON action='named' action_id='other'/><IMAGE_ACTION_BUTTON action_id='other'/>"));
    std::vector<CGUIImageActionButton*> const buttons = Widgets<CGUIImageActionButton>();
    ASSERT_EQ(2u, buttons.size());
    // Both attributes name actions that exist, so this shows which one wins and not a fallback
    // from an unknown name.
    EXPECT_EQ(&named, &buttons[0]->GetControl().GetAction());
    // The second button's action is pinned down by exclusion: it is neither the placeholder nor
    // the first action, which leaves "other".
    EXPECT_NE(&Model().GetPlaceholderAction(), &buttons[1]->GetControl().GetAction());
    EXPECT_NE(&named, &buttons[1]->GetControl().GetAction());
}

TEST_F(CButtonElementsTest, AButtonOnAnUnknownActionFailsTheSkinAndKeepsThePlaceholder)
{
    EXPECT_FALSE(Parse("<IMAGE_ACTION_BUTTON action='nothing'/>"));
    // The lookup reports the unknown name first, and the parser then closes with its own error.
    EXPECT_EQ((std::vector<std::string>{"nothing: Unknown identifier (object does not exist).",
                                        "Fatal error: skin parsing failed"}),
              Messages(Vela::Core::IMessageLog::kError));
    // The widget is built even though the skin fails. It is bound to the model's placeholder
    // action, so its control still has an action to refer to.
    ASSERT_EQ(1u, Widgets<CGUIImageActionButton>().size());
    EXPECT_EQ(&Model().GetPlaceholderAction(), &Widgets<CGUIImageActionButton>().front()->GetControl().GetAction());
}

TEST_F(CButtonElementsTest, InvisibleButtonsAreBuiltBesideTheirSiblings)
{
    int runs = 0;
    AddAction("menu", runs);
    ASSERT_TRUE(Parse("<MODEL><PARAM id='bypass' type='boolean'/></MODEL><ROW>"
                      "<INVISIBLE_ACTION_BUTTON action='menu' width='20' height='20'/>"
                      "<IMAGE_ACTION_BUTTON action='menu'/><INVISIBLE_PARAM_BUTTON param_id='bypass'/>"
                      "<IMAGE_PARAM_BUTTON param_id='bypass'/></ROW>"));
    EXPECT_EQ(1u, Widgets<CGUIInvisibleActionButton>().size());
    EXPECT_EQ(1u, Widgets<CGUIImageActionButton>().size());
    EXPECT_EQ(1u, Widgets<CGUIInvisibleParamButton>().size());
    EXPECT_EQ(1u, Widgets<CGUIImageParamButton>().size());
    std::vector<std::string> information = Messages(Vela::Core::IMessageLog::kInformation);
    // The build pass's, after the pre-parse pass's.
    information.erase(information.begin(), std::find(information.begin(), information.end(), "Parsing the skin..."));
    // The counts of widgets do not tell whether a tag was also reported as unknown, so the log is
    // searched for each of the four.
    for (char const* tag :
         {"INVISIBLE_ACTION_BUTTON", "IMAGE_ACTION_BUTTON", "INVISIBLE_PARAM_BUTTON", "IMAGE_PARAM_BUTTON"})
        EXPECT_EQ(
            0, std::count(information.begin(), information.end(), std::string("Skipping '") + tag + "': unknown tag"))
            << tag;
}

TEST_F(CButtonElementsTest, AParameterButtonTogglesItsBooleanParameterAtEachClickAndShowsItsFrame)
{
    // The frames lie one below the other in a picture of 20 by 40. The first stands for the
    // parameter's 0 and the second for its 1.
    WriteFrames("bypass.png", {kOffColour, kOnColour});
    ASSERT_TRUE(Parse("<MODEL><PARAM id='bypass' type='boolean'/></MODEL>"
                      "<IMAGE_PARAM_BUTTON param_id='bypass' image='bypass.png'/>"));
    std::vector<CGUIImageParamButton*> const buttons = Widgets<CGUIImageParamButton>();
    ASSERT_EQ(1u, buttons.size());
    CGUIImageParamButton& button = *buttons.front();
    auto* const bypass = Find<ModelObjects::CParam>("bypass");
    ASSERT_NE(nullptr, bypass);
    EXPECT_EQ(bypass, &button.GetControl().GetParam());
    EXPECT_EQ(Vela::Core::C2DSize(20, 20), button.GetSize());
    // The button's place is taken once and serves for all the pixels below. Its 20 pixels run from
    // offset 0 to 19, so offset 20 is the first one outside.
    Platform::Cocoa::PixelRect const place = PlaceOf(button);
    EXPECT_EQ(kOffColour, Pixel(place.m_X + 10, place.m_Y + 10));

    Click(button);
    EXPECT_EQ(1.0, bypass->GetValue());
    Display();
    // The second frame, over the whole button and not beyond it.
    EXPECT_EQ(kOnColour, Pixel(place.m_X, place.m_Y));
    EXPECT_EQ(kOnColour, Pixel(place.m_X + 19, place.m_Y + 19));
    EXPECT_NE(kOnColour, Pixel(place.m_X + 20, place.m_Y + 19));
    EXPECT_NE(kOnColour, Pixel(place.m_X + 19, place.m_Y + 20));

    Click(button);
    EXPECT_EQ(0.0, bypass->GetValue());
    Display();
    EXPECT_EQ(kOffColour, Pixel(place.m_X + 10, place.m_Y + 10));
}

TEST_F(CButtonElementsTest, ParameterButtonAttributesReachItsStripsAndItsUserControl)
{
    WriteFrames("two.png", {kOffColour, kOnColour});
    WriteFrames("four.png", {kOffColour, kOnColour, kOffColour, kOnColour});
    struct Case
    {
        char const* attributes;
        // The defaults describe a button with no attribute but its picture: two frames of 20 by
        // 20, looping, no reset key. The cases with "Horizontal", "False" and "CTRL" rely on them,
        // since a value in the wrong letter case has to leave the default in place.
        int frames = 2;
        Vela::Core::C2DSize size{20, 20};
        bool loop = true;
        int resetKey = 0;
    };
    Case const cases[] = {
        {"image='two.png'"},
        {"image='four.png' images_count='4'", 4},
        // Side by side: a strip of two frames of ten pixels' width.
        {"image='two.png' image_orientation='horizontal'", 2, {10, 40}},
        {"image='two.png' image_orientation='Horizontal'"},
        {"image='two.png' loop='false'", 2, {20, 20}, false},
        {"image='two.png' loop='False'"},
        {"image='two.png' reset_modifier_key='ctrl'", 2, {20, 20}, true, 2},
        {"image='two.png' reset_modifier_key='CTRL'"},
    };
    std::string content = "<MODEL><PARAM id='bypass' type='boolean'/></MODEL>";
    // All the buttons share one parameter, which is enough here because none of them is clicked.
    // With four.png, 80 pixels high, a count of 4 again gives frames of 20 by 20, so only the
    // number of frames differs from the first case.
    for (Case const& c : cases)
        content += std::string("<IMAGE_PARAM_BUTTON param_id='bypass' ") + c.attributes + "/>";
    ASSERT_TRUE(Parse(content));
    std::vector<CGUIImageParamButton*> const buttons = Widgets<CGUIImageParamButton>();
    ASSERT_EQ(std::size(cases), buttons.size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        Case const& c = cases[index];
        CGUIImageParamButton& button = *buttons[index];
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(c.frames, button.GetGraphics().GetImagesCount());
        EXPECT_EQ(c.size, button.GetGraphics().GetSize());
        // No element sets a size of its own, so the widget has to come out as large as one frame
        // of its strip.
        EXPECT_EQ(c.size, button.GetSize());
        EXPECT_EQ(c.loop, button.IsLooping());
        EXPECT_EQ(c.resetKey, button.GetUserControl().GetResetModifierKey());
        EXPECT_TRUE(button.GetBehaviorFlag());
    }
}

TEST_F(CButtonElementsTest, ALoopFlagReferredToIsPublishedFromTheElementsFlagAndWrittenFromTheSkin)
{
    // The model's links are made when it closes: after the buttons that publish their ends.
    ASSERT_TRUE(Parse("<IMAGE_PARAM_BUTTON id='button1' param_id='bypass' loop='false'/>"
                      "<IMAGE_PARAM_BUTTON id='button2' param_id='bypass'/>"
                      "<IMAGE_PARAM_BUTTON id='button3' param_id='bypass'/>"
                      "<MODEL><PARAM id='bypass' type='boolean'/><PARAM id='looping' type='boolean' default='1'/>"
                      "<PARAM id='sink' max='1'/><PARAM_LINK from='looping' to='button1.loop'/>"
                      "<PARAM_LINK from='button2.loop' to='sink'/><PARAM_LINK from='button1.pushed' to='sink'/>"
                      "</MODEL>"));
    std::vector<CGUIImageParamButton*> const buttons = Widgets<CGUIImageParamButton>();
    ASSERT_EQ(3u, buttons.size());
    // These parameters exist because a link names them, "loop" as a target and "pushed" as a
    // source. The third button has an id as well, but nothing refers to its flags, so none is
    // published.
    auto* const loop = Find<ModelObjects::CParam>("button1.loop");
    ASSERT_NE(nullptr, loop);
    EXPECT_NE(nullptr, Find<ModelObjects::CConstParam>("button1.pushed"));
    EXPECT_EQ(nullptr, Find<ModelObjects::CConstParam>("button3.loop"));
    EXPECT_STREQ("Loop", loop->GetInfo().GetName());
    // The default comes from the element's own attribute: 0 for loop='false', 1 where it is left
    // out. It stays 0 here although the link has already written 1 to the value.
    EXPECT_EQ(0.0, loop->GetInfo().GetDefault());
    EXPECT_EQ(1.0, Find<ModelObjects::CConstParam>("button2.loop")->GetInfo().GetDefault());

    // The link wrote the skin's flag when it closed; the skin switches it on the fly.
    EXPECT_TRUE(buttons[0]->IsLooping());
    // The value travels from "looping" over the link to "button1.loop" and on to the widget, so a
    // write at the far end has to show at the button at once.
    Find<ModelObjects::CParam>("looping")->SetValue(0.0);
    EXPECT_FALSE(buttons[0]->IsLooping());
    EXPECT_EQ(0.0, loop->GetValue());
}

TEST_F(CButtonElementsTest, PreParsingReferencesTheSwitchesAndMenuButtonsParameters)
{
    // Each kind of switch and menu button has a parameter name of its own, so a kind that fails to
    // note its reference shows up as a gap in the list. The ids "button1" and "menu" must not
    // appear.
    ASSERT_TRUE(PreParse("<INVISIBLE_ACTION_BUTTON action_id='first' id='button1'/>"
                         "<INVISIBLE_ACTION_BUTTON action='second'/>"
                         "<INVISIBLE_PARAM_BUTTON param_id='p1'/>"
                         "<INVISIBLE_PARAM_TOGGLE_SWITCH param_id='p2'/>"
                         "<IMAGE_PARAM_TOGGLE_SWITCH param_id='p3'/>"
                         "<INVISIBLE_PARAM_MENU_BUTTON param_id='p4'/>"
                         "<IMAGE_PARAM_MENU_BUTTON param_id='p5' id='menu'/>"));
    EXPECT_EQ((std::vector<std::string>{"first", "second", "p1", "p2", "p3", "p4", "p5"}),
              Testing::Referenced(Model().GetExposure(),
                                  {"first", "second", "p1", "p2", "p3", "p4", "p5", "button1", "menu"}));
}

TEST_F(CButtonElementsTest, InvisibleButtonsTakeTheirSizeFromWidthAndHeightAndLeaveTheRestToTheLayout)
{
    WriteFrames("picture.png", {kOffColour});
    int runs = 0;
    AddAction("menu", runs);
    // A dimension of -1, a missing one and one that is no number are all automatic. Any other
    // negative number counts as 0: width='-5' gives 0 by 20, where the height still comes from the
    // picture. With nothing inside, an automatic dimension is 0.
    struct Case
    {
        char const* attributes;
        bool holdsPicture;
        Vela::Core::C2DSize size;
    };
    // An automatic dimension takes the picture's 20 pixels that the button holds.
    Case const cases[] = {
        {"", false, {0, 0}},
        {"", true, {20, 20}},
        {"width='-5'", true, {0, 20}},
        {"width='-1'", true, {20, 20}},
        {"width='40' height='10'", true, {40, 10}},
        {"width='x'", true, {20, 20}},
    };
    std::string content = "<COLUMN>";
    // The picture is a child of the button and not a sibling, so it is the content that the button
    // measures itself by.
    for (Case const& c : cases)
        content += std::string("<INVISIBLE_ACTION_BUTTON action='menu' ") + c.attributes + ">" +
                   (c.holdsPicture ? "<IMAGE image='picture.png'/>" : "") + "</INVISIBLE_ACTION_BUTTON>";
    ASSERT_TRUE(Parse(content + "</COLUMN>"));
    std::vector<CGUIInvisibleActionButton*> const buttons = Widgets<CGUIInvisibleActionButton>();
    ASSERT_EQ(std::size(cases), buttons.size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(cases[index].attributes);
        EXPECT_EQ(cases[index].size, buttons[index]->GetSize());
        EXPECT_TRUE(buttons[index]->GetBehaviorFlag());
    }
}

TEST_F(CButtonElementsTest, AnInvisibleActionButtonOverAPictureRunsItsActionOnceInsideAGestureOfTheSkin)
{
    WriteFrames("background.png", {kOffColour});
    struct Case
    {
        char const* value;
        int runsOnPress;
    };
    Case const cases[] = {{"yes", 0}, {"true", 1}};
    int runs[std::size(cases)] = {};
    std::string content = "<COLUMN>";
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        // Each case has an action and a counter of its own, so a run set off by one button cannot
        // be taken for another's.
        std::string const identifier = "action" + std::to_string(index);
        AddAction(identifier.c_str(), runs[index]);
        content += "<LAYER_STACK><IMAGE image='background.png'/><INVISIBLE_ACTION_BUTTON action='" + identifier +
                   "' width='20' height='20' execute_on_mouse_down='" + cases[index].value + "'/></LAYER_STACK>";
    }
    ASSERT_TRUE(Parse(content + "</COLUMN>"));
    std::vector<CGUIInvisibleActionButton*> const buttons = Widgets<CGUIInvisibleActionButton>();
    ASSERT_EQ(std::size(cases), buttons.size());
    Vela::Core::TCommand<CButtonElementsTest> probe(&CButtonElementsTest::NoteCapture, this);
    m_Window.m_Data.GetBeginCaptureEventProvider().AddCommand(&probe);
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(cases[index].value);
        CGUIInvisibleActionButton& button = *buttons[index];
        // The picture shows through.
        Platform::Cocoa::PixelRect const place = PlaceOf(button);
        // The button has the picture's size and lies above it in the stack, so this pixel would
        // change if the button painted anything.
        EXPECT_EQ(kOffColour, Pixel(place.m_X + 10, place.m_Y + 10));
        // The probe stays registered through the whole loop, so the count starts again for each
        // button.
        m_Captures = 0;
        Press(button);
        EXPECT_EQ(cases[index].runsOnPress, runs[index]);
        Release(button);
        EXPECT_EQ(1, runs[index]);
        // One gesture begins for each press and release, whichever of the two ran the action.
        EXPECT_EQ(1, m_Captures);
    }
    // The probe is a local and must not stay registered after the test. The loop above holds only
    // EXPECTs, so a failure there still gets here.
    m_Window.m_Data.GetBeginCaptureEventProvider().RemoveCommand(&probe);
}

TEST_F(CButtonElementsTest, AnInvisibleParameterButtonLoopsUnlessFalseAndPublishesItsFlagsOnlyWithAnId)
{
    // The model's links are made when it closes: after the buttons that publish their ends.
    ASSERT_TRUE(Parse("<INVISIBLE_PARAM_BUTTON param_id='bypass' loop='False'/>"
                      "<INVISIBLE_PARAM_BUTTON param_id='bypass' loop='false'/>"
                      "<INVISIBLE_PARAM_BUTTON id='button3' param_id='bypass' loop='false' width='20' height='20'/>"
                      "<INVISIBLE_PARAM_BUTTON id='button4' param_id='bypass'/>"
                      "<MODEL><PARAM id='bypass' type='boolean'/><PARAM id='looping' type='boolean' default='1'/>"
                      "<PARAM id='sink' max='1'/><PARAM_LINK from='looping' to='button3.loop'/>"
                      "<PARAM_LINK from='button3.pushed' to='sink'/></MODEL>"));
    std::vector<CGUIInvisibleParamButton*> const buttons = Widgets<CGUIInvisibleParamButton>();
    ASSERT_EQ(4u, buttons.size());
    // Only the exact "false" turns looping off; "False" leaves it on.
    EXPECT_TRUE(buttons[0]->GetLoop());
    EXPECT_FALSE(buttons[1]->GetLoop());
    auto* const loop = Find<ModelObjects::CParam>("button3.loop");
    ASSERT_NE(nullptr, loop);
    EXPECT_STREQ("Loop", loop->GetInfo().GetName());
    EXPECT_EQ(0.0, loop->GetInfo().GetDefault());
    // The fourth button has an id, but no link names its flags, so an id alone publishes nothing.
    EXPECT_EQ(nullptr, Find<ModelObjects::CConstParam>("button4.loop"));
    EXPECT_EQ(nullptr, Find<ModelObjects::CConstParam>("button4.pushed"));

    // The link wrote the skin's flag when it closed; the skin switches it on the fly.
    EXPECT_TRUE(buttons[2]->GetLoop());
    Find<ModelObjects::CParam>("looping")->SetValue(0.0);
    EXPECT_FALSE(buttons[2]->GetLoop());

    auto* const sink = Find<ModelObjects::CParam>("sink");
    auto* const bypass = Find<ModelObjects::CParam>("bypass");
    // The third button is the only one given a size, 20 by 20, and so an area to press. Its pushed
    // flag reaches "sink" through the link: 1 while held, 0 after the release.
    Press(*buttons[2]);
    EXPECT_EQ(1.0, sink->GetValue());
    Release(*buttons[2]);
    EXPECT_EQ(0.0, sink->GetValue());
    // Read only after the release, so the test does not settle whether the press or the release
    // toggles the parameter.
    EXPECT_EQ(1.0, bypass->GetValue());
}

TEST_F(CButtonElementsTest, AHeldSwitchWritesItsMaximumInOneGestureOfTheSkinAndPublishesItsPushedStateWhenReferred)
{
    WriteFrames("switch.png", {kOffColour});
    // The range from -1 to 3 keeps the parameter's ends apart from 0 and 1, so a switch that wrote
    // plain on and off values would fail. The model comes last because its link needs the switch's
    // pushed flag to be published already.
    ASSERT_TRUE(Parse("<ROW><INVISIBLE_PARAM_TOGGLE_SWITCH id='sw' param_id='trigger' width='20' height='20'/>"
                      "<IMAGE_PARAM_TOGGLE_SWITCH id='other' param_id='trigger' image='switch.png'/></ROW>"
                      "<MODEL><PARAM id='trigger' min='-1' max='3'/><PARAM id='sink' max='1'/>"
                      "<PARAM_LINK from='sw.pushed' to='sink'/></MODEL>"));
    std::vector<CGUIInvisibleParamToggleSwitch*> const invisible = Widgets<CGUIInvisibleParamToggleSwitch>();
    std::vector<CGUIImageParamToggleSwitch*> const drawn = Widgets<CGUIImageParamToggleSwitch>();
    ASSERT_EQ(1u, invisible.size());
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ(Vela::Core::C2DSize(20, 20), drawn.front()->GetSize());
    auto* const trigger = Find<ModelObjects::CParam>("trigger");
    auto* const sink = Find<ModelObjects::CParam>("sink");
    ASSERT_NE(nullptr, trigger);
    // This switch has an id too, but no link refers to its pushed flag.
    EXPECT_EQ(nullptr, Find<ModelObjects::CConstParam>("other.pushed"));

    Vela::Core::TCommand<CButtonElementsTest> probe(&CButtonElementsTest::NoteCapture, this);
    m_Window.m_Data.GetBeginCaptureEventProvider().AddCommand(&probe);
    struct Case
    {
        char const* name;
        Vela::GUI::ILightWidget* widget;
        double pushedWhileHeld;
    };
    // Both switches write the same parameter, but only the invisible one's pushed flag is linked
    // to "sink". Holding the drawn one must therefore leave "sink" at 0.
    Case const cases[] = {{"invisible", invisible.front(), 1.0}, {"drawn", drawn.front(), 0.0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Captures = 0;
        Press(*c.widget);
        // The press writes the maximum and the release the minimum. The window stays captured in
        // between, so both writes fall into the one gesture counted below.
        EXPECT_EQ(3.0, trigger->GetValue());
        EXPECT_EQ(c.pushedWhileHeld, sink->GetValue());
        EXPECT_TRUE(m_Window.m_Data.IsCaptured());
        Release(*c.widget);
        EXPECT_EQ(-1.0, trigger->GetValue());
        EXPECT_EQ(0.0, sink->GetValue());
        EXPECT_FALSE(m_Window.m_Data.IsCaptured());
        EXPECT_EQ(1, m_Captures);
    }
    m_Window.m_Data.GetBeginCaptureEventProvider().RemoveCommand(&probe);
}

TEST_F(CButtonElementsTest, AMenuButtonListsTheParametersValuesAndWritesTheOneChosen)
{
    Platform::Cocoa::CMemoryMenuScript& menus = m_WindowSystem->GetMenus();
    // The menu script keeps its records and choices until it is reset, so it is cleared here and
    // again at the end.
    menus.Reset();
    WriteFrames("menu.png", {kOffColour});
    // The first button leaves out "content" and the second replaces it, so both the built-in title
    // and one from the skin are covered.
    ASSERT_TRUE(Parse("<MODEL><PARAM id='wave' type='enumeration' enum_values='Sine;Triangle'/>"
                      "<PARAM id='count' type='integer' max='3'/></MODEL>"
                      "<ROW><IMAGE_PARAM_MENU_BUTTON param_id='wave' image='menu.png' value_format='.0'/>"
                      "<INVISIBLE_PARAM_MENU_BUTTON param_id='count' width='20' height='20' "
                      "content='#{value}' value_format='.2'/></ROW>"));
    std::vector<CGUIImageParamDropDownList*> const drawn = Widgets<CGUIImageParamDropDownList>();
    std::vector<CGUIInvisibleParamDropDownList*> const invisible = Widgets<CGUIInvisibleParamDropDownList>();
    ASSERT_EQ(1u, drawn.size());
    ASSERT_EQ(1u, invisible.size());
    EXPECT_EQ(Vela::Core::C2DSize(20, 20), drawn.front()->GetSize());
    struct Case
    {
        char const* name;
        Vela::GUI::ILightWidget* widget;
        char const* parameter;
        std::vector<std::string> titles;
    };
    // The built-in title ends in a space after the value, while '#{value}' adds nothing but the
    // sign. The format '.0' does not touch the names of an enumeration, and '.2' gives two
    // decimals even to an integer. A range of 0 to 3 makes four items.
    Case const cases[] = {
        {"drawn", drawn.front(), "wave", {"Sine ", "Triangle "}},
        {"invisible", invisible.front(), "count", {"#0.00", "#1.00", "#2.00", "#3.00"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The choice is set before the click because the menu takes it without waiting for a user.
        // It counts from 0, so 1 picks "Triangle" and "#1.00", and both parameters end at 1.0.
        menus.Choose({1});
        Click(*c.widget);
        // The menu answers at the next pass of the run loop.
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        // Stops before back() would be called on an empty list.
        ASSERT_FALSE(menus.GetRecords().empty());
        std::vector<std::string> titles;
        for (Platform::Cocoa::MenuItemRecord const& item : menus.GetRecords().back().m_Items)
            titles.push_back(item.m_Title);
        EXPECT_EQ(c.titles, titles);
        EXPECT_EQ(1.0, Find<ModelObjects::CParam>(c.parameter)->GetValue());
    }
    menus.Reset();
}

TEST_F(CButtonElementsTest, AMenuButtonWarnsOfAnInvalidFormatAndOfMoreStepsThanAMenuShows)
{
    ASSERT_TRUE(Parse("<MODEL><PARAM id='count' type='integer' max='3'/></MODEL>"
                      "<IMAGE_PARAM_MENU_BUTTON param_id='count' value_format='d'/>"
                      "<INVISIBLE_PARAM_MENU_BUTTON param_id='count' positions_count='100000'/>"
                      "<INVISIBLE_PARAM_MENU_BUTTON param_id='count' positions_count='4096'/>"));
    std::vector<std::string> const warnings = Messages(Vela::Core::IMessageLog::kWarning);
    // Three buttons but two warnings: 4096 steps are accepted and 100000 are not. The check also
    // guards the two indexed reads below, which expect the warnings in the order of the elements.
    ASSERT_EQ(2u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("'d' : Invalid value format. Using default."));
    EXPECT_NE(std::string::npos, warnings[1].find("positions_count 100000"));
    std::vector<CGUIImageParamDropDownList*> const drawn = Widgets<CGUIImageParamDropDownList>();
    ASSERT_EQ(1u, drawn.size());
    // An invalid format fails neither the skin nor the button, which falls back to one decimal.
    EXPECT_STREQ("%.1f", drawn.front()->GetAction().GetTextViewer().GetFormatter().GetNumberFormat());
}
}
}
