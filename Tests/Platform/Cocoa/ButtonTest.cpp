/*
 * Drives buttons with mouse and key input delivered to a window's surface, then checks the actions
 * that a recording target heard, the button's state and the pixels drawn. Input takes effect at
 * once on the shared action list, while pixels are read after Display has redrawn the window.
 * Points count from the window's top left, so a button's face, edge and focus ring are sampled at
 * fixed offsets from its corner. Most tests walk a table of cases on one button, which each case
 * first brings back to a known condition.
 */
#include "ButtonTestObjects.h"
#include "Platform/Cocoa/Font.h"
#include "Platform/Graphics/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A push button of 80 by 25 at (10, 20) of the window, titled "Ok", its action onAction: to
// the recording target; its bezel's inside runs from (13, 23) to (86, 42).
class ButtonTest : public ControlTest
{
public:
    // The base goes first: it empties the action list and opens the window whose content view
    // AddControl needs. The target already exists by then, made by its member initialiser.
    void SetUp() override
    {
        ControlTest::SetUp();
        m_Button = AddControl("NSButton", 10, 20, 80, 25);
        SetTitle(m_Button, "Ok");
        Send<void>(m_Button, Sel("setTarget:"), m_Target);
        Send<void>(m_Button, Sel("setAction:"), Sel("onAction:"));
    }

    // Works on any button, not just the fixture's. The string's creating reference is given back
    // here, so callers have nothing to release.
    static void SetTitle(Object* button, char const* title)
    {
        Object* const text = CreateString(title);
        Send<void>(button, Sel("setTitle:"), text);
        ReleaseObject(text);
    }

    // Returns the senders' states in the order the actions came, as they were while each action
    // ran. An action from any other button fails the test here, so callers need compare states
    // alone.
    std::vector<std::int64_t> GetHeardStates() const
    {
        std::vector<std::int64_t> states;
        for (HeardAction const& heard : GetHeardActions())
        {
            EXPECT_EQ(m_Button, heard.m_Sender);
            states.push_back(heard.m_State);
        }
        return states;
    }

    std::int64_t GetState() const { return Send<std::int64_t>(m_Button, Sel("state")); }
    // The bezel's face beside the title.
    std::uint32_t FaceColour() const { return Colour(16, 26); }

    Object* m_Button = nullptr;
};

TEST_F(ButtonTest, ClicksActAsTheUserMeantThemAndTogglingTypesActWithTheirNewState)
{
    struct Case
    {
        char const* name;
        std::int64_t type;
        bool enabled;
        std::function<void(ButtonTest&)> gesture;
        // One entry for each action expected, holding the state that the target read during it;
        // empty means that no action may come.
        std::vector<std::int64_t> heard;
        // The state left once the gesture is over.
        std::int64_t state;
    };
    // The point (40, 30) lies inside the button, which covers x from 10 to 89 and y from 20 to 44.
    auto const click = [](ButtonTest& test) { test.ClickAt(40, 30); };
    Case const cases[] = {
        {"push button pressed and released inside", NSButtonTypeMomentaryLight, true, click, {0}, 0},
        {"pressed inside, released outside",
         NSButtonTypeMomentaryLight,
         true,
         [](ButtonTest& test)
         {
             test.Press(40, 30);
             // At x = 150 the pointer is well past the button's right end at 90, so the release
             // that follows must count as a change of mind.
             test.MoveTo(150, 30);
             test.Release(150, 30);
         },
         {},
         0},
        {"dragged out and back in",
         NSButtonTypeMomentaryLight,
         true,
         [](ButtonTest& test)
         {
             test.Press(40, 30);
             test.MoveTo(150, 30);
             // Coming back before the release arms the click again: leaving the button does not
             // end the press.
             test.MoveTo(41, 31);
             test.Release(41, 31);
         },
         {0},
         0},
        {"pressed outside, released inside",
         NSButtonTypeMomentaryLight,
         true,
         [](ButtonTest& test)
         {
             // The press decides which view the gesture belongs to, so a release over the button
             // does not click it.
             test.Press(150, 30);
             test.Release(40, 30);
         },
         {},
         0},
        {"check box clicked twice",
         NSButtonTypeSwitch,
         true,
         [click](ButtonTest& test)
         {
             // From off, the first click acts with state 1 and the second with state 0, which
             // shows that the state changes before the action is sent.
             click(test);
             click(test);
         },
         {1, 0},
         0},
        {"push on/off clicked", NSButtonTypePushOnPushOff, true, click, {1}, 1},
        {"performClick: on a check box",
         NSButtonTypeSwitch,
         true,
         [](ButtonTest& test) { Send<void>(test.m_Button, Sel("performClick:"), static_cast<Object*>(nullptr)); },
         {1},
         1},
        {"disabled push on/off clicked", NSButtonTypePushOnPushOff, false, click, {}, 0},
        {"disabled check box performing a click",
         NSButtonTypeSwitch,
         false,
         [](ButtonTest& test) { Send<void>(test.m_Button, Sel("performClick:"), static_cast<Object*>(nullptr)); },
         {},
         0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one button and one list, so what the case before heard, its type, state
        // and enabling are all replaced before the gesture. Without the reset to off, a toggling
        // case would start from the state that the last one left.
        GetHeardActions().clear();
        Send<void>(m_Button, Sel("setButtonType:"), c.type);
        Send<void>(m_Button, Sel("setState:"), NSControlStateValueOff);
        Send<void>(m_Button, Sel("setEnabled:"), c.enabled);
        c.gesture(*this);
        EXPECT_EQ(c.heard, GetHeardStates());
        EXPECT_EQ(c.state, GetState());
    }
}

// As on Linux desktops, Return presses the focused button ("Cancel" focused in a dialog
// cancels), and the window's default button where no button has the focus, or a check box.
TEST_F(ButtonTest, SpaceAndReturnClickTheFocusedButtonAndReturnElsewhereTheWindowsDefaultButton)
{
    // A second button with the same target holds the default role, so the sender alone tells
    // whether a key reached the focused button or the default one.
    Object* const other = AddControl("NSButton", 10, 60, 80, 25);
    Send<void>(other, Sel("setTarget:"), m_Target);
    Send<void>(other, Sel("setAction:"), Sel("onAction:"));
    Send<void>(m_Window, Sel("setDefaultButtonCell:"), Send<Object*>(other, Sel("cell")));
    struct Case
    {
        char const* name;
        std::int64_t type;
        bool focused;
        SpecialKey key;
        // Whether the key clicks the focused button; otherwise the default button hears it.
        bool clicksFocused;
    };
    Case const cases[] = {
        {"Space on a push button", NSButtonTypeMomentaryLight, true, SpecialKey::Space, true},
        {"Return on a push button", NSButtonTypeMomentaryLight, true, SpecialKey::Return, true},
        {"Return on a push on/off button", NSButtonTypePushOnPushOff, true, SpecialKey::Return, true},
        {"Space on a check box", NSButtonTypeSwitch, true, SpecialKey::Space, true},
        {"Return on a check box", NSButtonTypeSwitch, true, SpecialKey::Return, false},
        {"Return with no first responder", NSButtonTypeMomentaryLight, false, SpecialKey::Return, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetHeardActions().clear();
        Send<void>(m_Button, Sel("setButtonType:"), c.type);
        // A null responder takes the focus from every control, leaving Return to the default
        // button.
        ASSERT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), c.focused ? m_Button : nullptr));
        PressKey(c.key);
        // Exactly one action: a key handled by both the focused button and the default one would
        // give two.
        ASSERT_EQ(1U, GetHeardActions().size());
        EXPECT_EQ(c.clicksFocused ? m_Button : other, GetHeardActions()[0].m_Sender);
    }

    // The default cell outlives its button: Return then clicks nothing.
    Send<void>(other, Sel("removeFromSuperview"));
    PressKey(SpecialKey::Return);
    // The list was not cleared after the last case, so the one action is that case's; a click from
    // the removed button would make it two.
    EXPECT_EQ(1U, GetHeardActions().size());
}

TEST_F(ButtonTest, ADisabledButtonTakesNeitherTheFocusNorSpace)
{
    // The focus comes before the disabling, so Space goes to a button that was focused when it was
    // disabled, not to one that never had the focus.
    ASSERT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_Button));
    Send<void>(m_Button, Sel("setEnabled:"), false);
    PressKey(SpecialKey::Space);
    EXPECT_TRUE(GetHeardActions().empty());
    EXPECT_EQ(kNo, Send<Bool>(m_Button, Sel("acceptsFirstResponder")));
    // Drops the focus first, so that the next call asks for it afresh and its refusal comes from
    // the disabled button.
    Send<Bool>(m_Window, Sel("makeFirstResponder:"), static_cast<Object*>(nullptr));
    EXPECT_EQ(kNo, Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_Button));
}

TEST_F(ButtonTest, TheFaceShowsPressesOnStatesTheDefaultRoleAndTheFocus)
{
    Display();
    EXPECT_EQ(kButtonFaceColour, FaceColour());
    // Row 22 is the bezel's edge, just above its inside, which starts at row 23. The rows 20 and
    // 21 outside it are kept for the focus ring.
    EXPECT_EQ(kButtonEdgeColour, Colour(40, 22));
    EXPECT_EQ(Colour(5, 5), Colour(11, 30)) << "the focus ring's place shows the window's background";

    // The press gives the button the focus, and with it the default look: Return would press it.
    Press(40, 30);
    Display();
    EXPECT_EQ(kButtonAccentPressedColour, FaceColour()) << "held";
    Release(40, 30);
    Display();
    EXPECT_EQ(kButtonAccentColour, FaceColour()) << "released";

    Send<void>(m_Button, Sel("setButtonType:"), NSButtonTypePushOnPushOff);
    // The click both focuses the button and turns it on. The face must show the on state rather
    // than the accent, since a toggling button never takes the default look.
    ClickAt(40, 30);
    Display();
    EXPECT_EQ(kButtonPressedColour, FaceColour()) << "on";

    Send<void>(m_Button, Sel("setButtonType:"), NSButtonTypeMomentaryLight);
    Send<void>(m_Window, Sel("setDefaultButtonCell:"), Send<Object*>(m_Button, Sel("cell")));
    Display();
    EXPECT_EQ(kButtonAccentColour, FaceColour()) << "default";

    Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_Button);
    Display();
    EXPECT_EQ(kFocusRingColour, Colour(11, 30)) << "focused";
    // Row 20 is the button's topmost, so the ring is checked along the top as well as at the left
    // side.
    EXPECT_EQ(kFocusRingColour, Colour(40, 20));

    Send<void>(m_Window, Sel("setDefaultButtonCell:"), static_cast<Object*>(nullptr));
    Send<void>(m_Button, Sel("setEnabled:"), false);
    Display();
    std::uint32_t const dimmedEdge = Colour(40, 22);
    EXPECT_NE(kButtonEdgeColour, dimmedEdge) << "disabled";
    // Compares the lowest byte, which is blue in 0xRRGGBB; a higher value there means an edge
    // faded towards a light background.
    EXPECT_GT(dimmedEdge & 0xFFU, kButtonEdgeColour & 0xFFU) << "lighter";
    EXPECT_EQ(Colour(5, 5), Colour(11, 30)) << "no focus ring once disabled";
}

// As GTK shows it, the accent marks the button that Return presses: "Cancel" while it has the
// focus, "Ok" (the default) again once the focus goes anywhere but a push button. A push on/off
// button, which Return toggles, keeps the face of its state: no button has the look then. Each
// case moves the focus from "Cancel", so a button that the move did not redraw keeps its old face.
TEST_F(ButtonTest, TheDefaultLookFollowsTheButtonThatReturnPresses)
{
    Object* const cancel = AddControl("NSButton", 100, 20, 80, 25);
    SetTitle(cancel, "Cancel");
    Object* const box = AddControl("NSButton", 10, 60, 120, 18);
    Send<void>(box, Sel("setButtonType:"), NSButtonTypeSwitch);
    Object* const field = AddControl("NSTextField", 10, 100, 150, 22);
    Object* const toggle = AddControl("NSButton", 10, 140, 80, 25);
    Send<void>(toggle, Sel("setButtonType:"), NSButtonTypePushOnPushOff);
    Send<void>(m_Window, Sel("setDefaultButtonCell:"), Send<Object*>(m_Button, Sel("cell")));
    // Both points lie 6 pixels right of and below their button's corner, as FaceColour's (16, 26)
    // does for the button at (10, 20): (106, 26) for the one at (100, 20), and (16, 146) for the
    // one at (10, 140).
    auto const cancelFace = [this] { return Colour(106, 26); };
    auto const toggleFace = [this] { return Colour(16, 146); };
    struct Case
    {
        char const* name;
        Object* focused;
        bool okMarked;
    };
    Case const cases[] = {
        {"to Ok", m_Button, true},     {"to a text field", field, true},           {"to a check box", box, true},
        {"to nothing", nullptr, true}, {"to a push on/off button", toggle, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), cancel));
        Display();
        EXPECT_EQ(kButtonAccentColour, cancelFace()) << "Cancel focused";
        EXPECT_EQ(kButtonFaceColour, FaceColour()) << "Cancel focused";
        ASSERT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), c.focused));
        Display();
        EXPECT_EQ(c.okMarked ? kButtonAccentColour : kButtonFaceColour, FaceColour());
        EXPECT_EQ(kButtonFaceColour, cancelFace());
        // The toggle stays off throughout, so its plain face is expected even in the case that
        // focuses it.
        EXPECT_EQ(kButtonFaceColour, toggleFace());
    }
}

TEST_F(ButtonTest, ACheckBoxShowsItsSquareMarkedWhileOnAndItsTitleToTheRight)
{
    Object* const box = AddControl("NSButton", 10, 60, 120, 18);
    Send<void>(box, Sel("setButtonType:"), NSButtonTypeSwitch);
    SetTitle(box, "Learn");
    Display();
    // The square from (12, 62) to (25, 75); the title from x = 30.
    std::vector<std::uint32_t> const off = Raster(12, 62, 14, 14);
    EXPECT_EQ(kButtonEdgeColour, Colour(18, 62));
    EXPECT_EQ(kButtonFaceColour, Colour(14, 64));
    bool inked = false;
    for (int x = 30; x < 70; ++x)
    {
        // Searches the box's full height, rows 60 to 77, for one dark pixel, judged by a blue byte
        // under 0x40. This proves that a title is drawn there without depending on the shapes of
        // its letters.
        for (int y = 60; y < 78; ++y)
            inked = inked || (Colour(x, y) & 0xFFU) < 0x40U;
    }
    EXPECT_TRUE(inked) << "the title";

    Send<void>(box, Sel("setState:"), NSControlStateValueOn);
    Display();
    EXPECT_EQ(kButtonAccentColour, Colour(14, 64));
    std::vector<std::uint32_t> const on = Raster(12, 62, 14, 14);
    // More than 8 pixels must have the mark's exact colour; blended pixels at its borders do not
    // count, so the limit is kept low.
    EXPECT_GT(std::count(on.begin(), on.end(), kButtonAccentTitleColour), 8) << "the check mark";
    EXPECT_NE(off, on);
}

TEST_F(ButtonTest, AFontSetOnTheButtonDrawsItsTitleInThatFace)
{
    Display();
    // The bezel's inside, 74 by 20 pixels from (13, 23), holds the title but neither edge nor
    // ring, so a difference can come from the title alone.
    std::vector<std::uint32_t> const regular = Raster(13, 23, 74, 20);
    Platform::Graphics::CNativeFont* const font = Platform::Graphics::CreateFont("DejaVu Sans Mono", 16.0);
    Object* const fontObject = CreateFontObject(font);
    // The native font and, below, its object are released before the title is drawn again, so
    // drawing depends on the references that the object and the button hold themselves.
    Platform::Graphics::Release(font);
    Send<void>(m_Button, Sel("setFont:"), fontObject);
    EXPECT_EQ(fontObject, Send<Object*>(m_Button, Sel("font")));
    ReleaseObject(fontObject);
    Display();
    EXPECT_NE(regular, Raster(13, 23, 74, 20));

    // Anything but an NSFont gives the UI font back.
    Object* const text = CreateString("DejaVu Sans Mono");
    Send<void>(m_Button, Sel("setFont:"), text);
    ReleaseObject(text);
    EXPECT_EQ(nullptr, Send<Object*>(m_Button, Sel("font")));
    Display();
    // Every pixel must match the first drawing, which shows that nothing of the other font remains
    // in the cell.
    EXPECT_EQ(regular, Raster(13, 23, 74, 20));
}
}
}
}
