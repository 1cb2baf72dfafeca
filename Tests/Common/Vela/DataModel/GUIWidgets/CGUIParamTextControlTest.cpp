/*
 * Drives a parameter's text control with mouse and key events and checks the parameter, the
 * control's state, the text colour and the pixels shown. The first fixture hosts a whole control,
 * so that an event passes through the host to the control, and from there to the parameter and the
 * state that picks the colour. The second fixture builds the graphics alone on a text and a state
 * of its own, to check sizes and colours without any input. Counters are emptied each time they
 * are read, so a check sees just what happened since the previous one.
 */
#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Vela/DataModel/GUIWidgets/CTextControlGraphics.h"

#include "CHostedWidgetTest.h"
#include "Vela/Core/TValue.h"
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/GUIServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace PushableWidget;

CRGBColor const kBlack(0, 0, 0);
CRGBColor const kRed(0xFF, 0, 0);
CRGBColor const kBlue(0, 0, 0xFF);
CRGBColor const kGrey(0x80, 0x80, 0x80);
C2DPoint const kOutside(200, 200);

// Counts the notifications of an event.
class CCounter
{
public:
    void Count() { ++m_Count; }
    // Returns the count and sets it back to zero in one step, so consecutive cases don't add up.
    int Take() { return std::exchange(m_Count, 0); }

private:
    int m_Count = 0;
};

// Counts the rectangles of a redraw event.
class CRedrawCounter : public CCounter, public Core::TIArgNotify<C2DRectangle const&>
{
public:
    void OnNotify(C2DRectangle const&) override { Count(); }
};

// A text control at (20, 30) on a real parameter from 0 to 1, default 0.5, at 0.2, drawing
// its background, with its graphics' redraws counted.
class CGUIParamTextControlTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        SetUpParam(m_Param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.2);
        Add(m_Control, {20, 30});
        m_Control.GetGraphics().GetRedrawEvent().AddListener(&m_Redraws);
        // Parks the pointer off the control and empties the counter, so that redraws caused by the
        // set-up don't count in a test.
        Move(kOutside);
        m_Redraws.Take();
    }
    void TearDown() override
    {
        // The counter is declared after the control and destroyed before it, so it has to be
        // unhooked here. It has two bases, and the pointer is converted to the listener one first.
        Core::TIArgNotify<C2DRectangle const&>* listener = &m_Redraws;
        m_Control.GetGraphics().GetRedrawEvent().RemoveListener(listener, false);
    }

    void Move(C2DPoint point) { Mouse().OnMouseMove(CMouseEvent(point)); }
    // Down and Drag pass the left button as held, while Up passes none, as the button is no longer
    // down by then.
    void Down(C2DPoint point) { Mouse().OnLeftButtonDown(CMouseEvent(point, 0, kLeftButton)); }
    void Up(C2DPoint point) { Mouse().OnLeftButtonUp(CMouseEvent(point)); }
    void Drag(C2DPoint point) { Mouse().OnMouseDrag(CMouseEvent(point, 0, kLeftButton)); }
    // Two pixels in from the control's corner at (20, 30).
    C2DPoint Inside() const { return C2DPoint(22, 32); }
    EStateValue State() { return m_Control.GetPushableState().GetValue(); }

    // How many pixels of the control show the colour after a display pass.
    int CountShown(CRGBColor const& color)
    {
        // The base has to be named: this method hides the base's method of the same name.
        return CHostedWidgetTest::CountShown({m_Control.GetPosition(), m_Control.GetSize()}, color);
    }

    Objects::CCaptureParam m_Param;
    // The second argument is the transparency; false makes the control paint its background.
    CGUIParamTextControl m_Control{m_Param, false};
    CRedrawCounter m_Redraws;
};

TEST_F(CGUIParamTextControlTest, IsBuiltInTheSystemTextColoursWithTheKnobsDefaults)
{
    // The transparency must change nothing but itself: the colours, ranges and size are checked
    // the same way for both values.
    for (bool const transparent : {false, true})
    {
        SCOPED_TRACE(transparent);
        CGUIParamTextControl control(m_Param, transparent);
        Graphics::CTextDrawer& drawer = control.GetGraphics().GetTextDrawer();
        EXPECT_EQ(transparent, control.GetGraphics().IsTransparent());
        EXPECT_EQ(GUI::GetSystemRGBColor(GUI::kSystemTextColor), drawer.GetTextColor());
        EXPECT_TRUE(control.GetFocusOnHover());
        EXPECT_TRUE(control.GetBehaviorFlag());
        EXPECT_EQ(60.0, control.GetMouseControl().GetPixelRange());
        EXPECT_EQ(60.0, control.GetKeyboardControl().GetPixelRange());
        EXPECT_FALSE(control.GetMouseControl().IsHorizontal());
        // The widget takes the size that the text drawer gave itself.
        EXPECT_EQ(drawer.MeasureText(0, nullptr), control.GetSize());
        EXPECT_LT(0, control.GetSize().GetWidth());
    }
}

TEST_F(CGUIParamTextControlTest, TheTextShowsTheColourOfTheState)
{
    m_Control.GetGraphics().SetStateTextColor(kMouseOver, kRed);
    m_Control.GetGraphics().SetStateTextColor(kPushed, kBlue);
    struct Step
    {
        char const* name;
        std::function<void()> action;
        EStateValue state;
        CRGBColor shown;
    };
    // The steps run in order on one control, each starting from the state that the previous one
    // left.
    Step const steps[] = {
        {"hover", [this] { Move(Inside()); }, kMouseOver, kRed},
        {"press", [this] { Down(Inside()); }, kPushed, kBlue},
        {"release", [this] { Up(Inside()); }, kMouseOver, kRed},
        // The focus stays, in a colour never set.
        {"leave", [this] { Move(kOutside); }, kFocused, kBlack},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(step.state, State());
        EXPECT_LT(0, CountShown(step.shown));
        // The colours not expected must be gone entirely, which shows that the old text was
        // painted over and not just drawn upon.
        for (CRGBColor const& other : {kBlack, kRed, kBlue})
        {
            if (other != step.shown)
            {
                EXPECT_EQ(0, CountShown(other));
            }
        }
    }
}

TEST_F(CGUIParamTextControlTest, AStateColourRedrawsOnlyWhenTheShownColourChanges)
{
    CTextControlGraphics& graphics = m_Control.GetGraphics();
    struct Case
    {
        char const* name;
        int state;
        CRGBColor color;
        int redraws;
        CRGBColor shown;
    };
    // The cases build on each other: the red set by the third one is still the shown colour in the
    // last three. Of all these calls a single one may redraw, the one that changes the normal
    // colour while the state is normal.
    Case const cases[] = {
        {"the pushed colour while normal", kPushed, kBlue, 0, kBlack},
        {"the normal colour to its own value", kNormal, kBlack, 0, kBlack},
        {"the normal colour", kNormal, kRed, 1, kRed},
        {"the normal colour again", kNormal, kRed, 0, kRed},
        {"no such state", 5, kGrey, 0, kRed},
        {"no such state", -1, kGrey, 0, kRed},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        graphics.SetStateTextColor(c.state, c.color);
        EXPECT_EQ(c.redraws, m_Redraws.Take());
        EXPECT_EQ(c.shown, graphics.GetTextDrawer().GetTextColor());
    }
    // The pushed colour was stored although it caused no redraw. An index outside the states, such
    // as 5, is ignored when set and reads as black.
    EXPECT_EQ(kBlue, graphics.GetStateTextColor(kPushed));
    EXPECT_EQ(kBlack, graphics.GetStateTextColor(5));
}

TEST_F(CGUIParamTextControlTest, ADisabledControlKeepsTheDisabledColourWhateverTheMouseDoes)
{
    m_Control.GetGraphics().SetStateTextColor(kDisabled, kGrey);
    m_Control.GetGraphics().SetStateTextColor(kMouseOver, kRed);
    m_Control.GetGraphics().SetStateTextColor(kPushed, kBlue);
    m_Control.SetEnabled(false);
    // A full gesture of entering, pressing, dragging 30 pixels up, releasing and leaving. On an
    // enabled control that drag would take the parameter from 0.2 to 0.7; here it must stay at
    // 0.2.
    std::function<void()> const steps[] = {
        [this] { Move(Inside()); }, [this] { Down(Inside()); }, [this] { Drag({22, 2}); },
        [this] { Up({22, 2}); },    [this] { Move(kOutside); },
    };
    for (std::function<void()> const& step : steps)
    {
        step();
        EXPECT_EQ(kDisabled, State());
        EXPECT_EQ(kGrey, m_Control.GetGraphics().GetTextDrawer().GetTextColor());
    }
    EXPECT_DOUBLE_EQ(0.2, m_Param.GetValue());
    EXPECT_LT(0, CountShown(kGrey));
}

TEST_F(CGUIParamTextControlTest, DragsAndKeysEditTheParameterAsOnTheKnob)
{
    struct Case
    {
        char const* name;
        std::function<void()> setUp;
        std::function<void()> gesture;
        double value;
    };
    // Builds a gesture that drags from the inside point to the given one. The target is captured
    // by value because the returned function runs after this call has ended.
    auto const drag = [this](C2DPoint to)
    {
        return [this, to]
        {
            Move(Inside());
            Down(Inside());
            Drag(to);
            Up(to);
        };
    };
    auto const press = [this](CKeyEvent key) { return [this, key] { Press(key); }; };
    auto const nothing = [] {};
    // The pixel range is the distance for the whole span of 1: 30 of 60 pixels add 0.5 to 0.2, and
    // 30 of 120 add 0.25. An arrow key counts as one pixel, so it adds 1 / 60 or 1 / 120. Movement
    // across the chosen orientation adds nothing, and 'd' sets the default of 0.5.
    Case const cases[] = {
        {"30 up", nothing, drag({22, 2}), 0.7},
        {"30 up over 120 pixels", [this] { m_Control.SetPixelRange(120); }, drag({22, 2}), 0.45},
        {"30 right, horizontal", [this] { m_Control.SetOrientation(true); }, drag({52, 32}), 0.7},
        {"30 up, horizontal", [this] { m_Control.SetOrientation(true); }, drag({22, 2}), 0.2},
        {"Up", nothing, press(CKeyEvent(kKeyUp)), 0.2 + 1.0 / 60.0},
        {"Up over 120 pixels", [this] { m_Control.SetPixelRange(120); }, press(CKeyEvent(kKeyUp)), 0.2 + 1.0 / 120.0},
        {"d", nothing, press(CKeyEvent::Typed('d')), 0.5},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one control and one parameter, so the range, orientation and value are
        // put back before each case applies its own set-up.
        m_Control.SetPixelRange(60);
        m_Control.SetOrientation(false);
        m_Param.SetValue(0.2);
        // The key cases never click the control, so it needs the focus from here to receive the
        // keys.
        m_Host.GetInputManager().SetFocus(&m_Control);
        c.setUp();
        c.gesture();
        EXPECT_NEAR(c.value, m_Param.GetValue(), 1e-12);
        // Takes the pointer off again, so that the next drag begins by entering the control as the
        // first one did.
        Move(kOutside);
    }
}

TEST_F(CGUIParamTextControlTest, BothConnectionPointsBoundToTheModelsParameterEditAndShowIt)
{
    Objects::CCaptureParam model;
    SetUpParam(model, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.2);
    // The control has two separate bindings, one that edits and one that shows the text, and each
    // has to be moved to the model.
    m_Control.GetControl().Connect(model);
    // A value that the model doesn't have: if the viewer were still bound to the old parameter,
    // the text would show 0.90.
    m_Param.SetValue(0.9);
    m_Control.GetTextViewer().Connect(model);
    // Two decimals, a space and then the unit, which is empty here; hence the space at the end.
    EXPECT_STREQ("0.20 ", m_Control.GetTextViewer().GetValue());
    Move(Inside());
    Down(Inside());
    Drag({22, 2});
    Up({22, 2});
    EXPECT_NEAR(0.7, model.GetValue(), 1e-12);
    EXPECT_DOUBLE_EQ(0.9, m_Param.GetValue());
    EXPECT_STREQ("0.70 ", m_Control.GetTextViewer().GetValue());
    // The model is local and is destroyed before the control, so both bindings go back to the
    // fixture's parameter first.
    m_Control.GetControl().Connect(m_Param);
    m_Control.GetTextViewer().Connect(m_Param);
}

TEST_F(CGUIParamTextControlTest, ADoubleClickAndEGoThroughTheFineEditFactory)
{
    Move(Inside());
    {
        // Nothing uses the object by name: its existence is what counts. The block ends its life
        // before the next factory is created.
        CNoDialogFactory const none;
        Mouse().OnLeftDoubleClick(CMouseEvent(Inside(), 0, kLeftButton));
        // Releases the button that the double click pressed, so that the key arrives with no drag
        // open.
        Up(Inside());
        Press(CKeyEvent::Typed('e'));
        EXPECT_EQ(nullptr, m_Control.GetMouseControl().GetFineEditDialog());
        EXPECT_EQ(nullptr, m_Control.GetKeyboardControl().GetFineEditDialog());
    }
    CRecordingDialogFactory const factory;
    Mouse().OnLeftDoubleClick(CMouseEvent(Inside(), 0, kLeftButton));
    Up(Inside());
    Press(CKeyEvent::Typed('e'));
    // The mouse and the keyboard control each keep a dialog of their own, so both are checked.
    EXPECT_NE(nullptr, m_Control.GetMouseControl().GetFineEditDialog());
    EXPECT_NE(nullptr, m_Control.GetKeyboardControl().GetFineEditDialog());
    // Opening the dialogs must not edit the parameter.
    EXPECT_DOUBLE_EQ(0.2, m_Param.GetValue());
}

// The graphics alone, on a text and a state value of their own.
class CTextControlGraphicsTest : public ::testing::Test
{
protected:
    CTextControlGraphicsTest()
    {
        m_Graphics.GetSizeChangedEvent().AddCommand(&m_SizeCommand);
        m_Graphics.GetTextDrawer().GetSizeChangedEvent().AddCommand(&m_DrawerSizeCommand);
    }
    ~CTextControlGraphicsTest() override
    {
        // The commands are declared after the graphics and destroyed before it, so they are
        // unhooked while both sides still exist.
        m_Graphics.GetSizeChangedEvent().RemoveCommand(&m_SizeCommand);
        m_Graphics.GetTextDrawer().GetSizeChangedEvent().RemoveCommand(&m_DrawerSizeCommand);
    }

    CCaptureText m_Text{"text"};
    Core::TValue<EStateValue, Core::CEventProvider> m_State{kNormal};
    // Refers to the text and the state declared above, which therefore have to be constructed
    // first and destroyed last.
    CTextControlGraphics m_Graphics{m_Text, m_State};
    CCounter m_Sizes;
    CCounter m_DrawerSizes;
    Core::TCommand<CCounter> m_SizeCommand{&CCounter::Count, &m_Sizes};
    Core::TCommand<CCounter> m_DrawerSizeCommand{&CCounter::Count, &m_DrawerSizes};
};

TEST_F(CTextControlGraphicsTest, SizesAreSetInTheTextDrawerThenHereWithNegativeSidesAsZero)
{
    struct Case
    {
        C2DSize request;
        C2DSize stored;
        int events;
    };
    // Each case starts from the size that the previous one stored, so the order matters: {40, 12}
    // is announced once and then, repeated, not at all.
    Case const cases[] = {
        {{-3, 5}, {0, 5}, 1},
        {{0, 5}, {0, 5}, 0},
        // Compared before clamping: announced again, the same size stored.
        {{-3, 5}, {0, 5}, 1},
        {{40, 12}, {40, 12}, 1},
        {{40, 12}, {40, 12}, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.request.GetWidth() << " by " << c.request.GetHeight());
        m_Graphics.SetSize(c.request);
        EXPECT_EQ(c.stored, m_Graphics.GetTextDrawer().GetSize());
        EXPECT_EQ(c.stored, m_Graphics.GetSize());
        EXPECT_EQ(c.events, m_Sizes.Take());
        // The drawer and the graphics each have a size event, and the two must fire equally often.
        EXPECT_EQ(c.events, m_DrawerSizes.Take());
    }
}

TEST_F(CTextControlGraphicsTest, TheSizeFollowsTheTextDrawersAutomaticSize)
{
    C2DSize const before = m_Graphics.GetSize();
    EXPECT_EQ(m_Graphics.GetTextDrawer().MeasureText(0, nullptr), before);
    // Nothing calls SetSize here: the new text makes the drawer resize itself, and the graphics
    // must follow.
    m_Text.SetValue("a much longer text");
    EXPECT_LT(before.GetWidth(), m_Graphics.GetSize().GetWidth());
    EXPECT_EQ(m_Graphics.GetTextDrawer().GetSize(), m_Graphics.GetSize());
    // One change of text gives one announcement, even though two objects took a new size.
    EXPECT_EQ(1, m_Sizes.Take());
}

TEST_F(CTextControlGraphicsTest, ANewStateShowsItsColour)
{
    m_Graphics.SetStateTextColor(kFocused, kRed);
    // The colour is stored for a state that isn't current, so the text stays black until the state
    // changes.
    EXPECT_EQ(kBlack, m_Graphics.GetTextDrawer().GetTextColor());
    m_State.SetValue(kFocused);
    EXPECT_EQ(kRed, m_Graphics.GetTextDrawer().GetTextColor());
    // No colour was ever set for the pushed state, so it falls back to black and doesn't keep the
    // red of the previous state.
    m_State.SetValue(kPushed);
    EXPECT_EQ(kBlack, m_Graphics.GetTextDrawer().GetTextColor());
}
}
}
}
