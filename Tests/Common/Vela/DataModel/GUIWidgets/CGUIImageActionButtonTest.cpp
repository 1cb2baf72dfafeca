/*
 * Tests an image button that runs an action, by sending mouse and key events through the host and
 * comparing what they cause. The action, the control's capture events and the handler next in line
 * write into one shared log, so an expected text such as "begin run end up" fixes the order of the
 * calls as well as their number. Taking the log empties it, which ties each check to the step just
 * made. The button's state is read directly, or from the colour of the picture it shows.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageActionButton.h"

#include "CHostedWidgetTest.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Vela/DataModel/Objects/CAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace PushableWidget;

// One log for what a test watches: the action's runs, the control's capture begins and ends,
// and the mouse and key calls that reach the widget's next handlers.
class CLog
{
public:
    void Add(std::string const& entry) { m_Entries += m_Entries.empty() ? entry : " " + entry; }
    // The exchange hands out the entries and leaves the log empty, so the next check sees only
    // what came after this one.
    std::string Take() { return std::exchange(m_Entries, {}); }

private:
    std::string m_Entries;
};

// Writes an entry into the log when executed.
class CLogCommand : public Core::ICommand
{
public:
    // Keeps the pointer and not a copy of the text, so the entry has to outlive the command; the
    // tests pass string literals.
    CLogCommand(CLog& log, char const* entry)
        : m_Log(log)
        , m_Entry(entry)
    {
    }
    void Execute() override { m_Log.Add(m_Entry); }

private:
    CLog& m_Log;
    char const* m_Entry;
};

// The next mouse and keyboard handler of the widget, writing down the presses, releases and
// double clicks and the keys that reach it.
class CRecordingHandler : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    explicit CRecordingHandler(CLog& log)
        : CMouseTarget(nullptr)
        , CKeyboardTarget(nullptr)
        , m_Log(log)
    {
    }
    // Moves and drags are not overridden and write nothing, which is why the drag steps of the
    // tests expect an empty log.
    void OnLeftButtonDown(GUI::IMouseEvent const&) override { m_Log.Add("down"); }
    void OnLeftButtonUp(GUI::IMouseEvent const&) override { m_Log.Add("up"); }
    void OnLeftDoubleClick(GUI::IMouseEvent const&) override { m_Log.Add("double"); }
    void OnKeyDown(GUI::IKeyEvent const&) override { m_Log.Add("key down"); }
    void OnKeyUp(GUI::IKeyEvent const&) override { m_Log.Add("key up"); }

private:
    CLog& m_Log;
};

// An action button of 8 by 8 at (20, 30), each state's picture in its code colour, on an action
// that writes "run"; the control's captures write "begin" and "end" and the next handlers
// record what reaches them.
class CGUIImageActionButtonTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        for (int state = 0; state < CPushableImageWidgetGraphics::kStateCount; ++state)
        {
            // Each picture has the code colour of its state, so one pixel tells which state is
            // shown. The strips are held by pointer so that they keep their addresses while the
            // vector grows.
            m_Pictures.push_back(
                std::make_unique<CStrip>(C2DSize(8, 8), 1, [state](int, int, int) { return CodeColour(state, 0); }));
            m_Button.GetGraphics().SetImage(state, m_Pictures.back()->GetImage(), nullptr);
        }
        // The size comes from the images, so they have to be set first.
        m_Button.GetGraphics().FitSizeToImages();
        Add(m_Button, {20, 30});
        m_Button.GetControl().GetBeginCaptureEventProvider().AddCommand(&m_Begin);
        m_Button.GetControl().GetEndCaptureEventProvider().AddCommand(&m_End);
        m_Button.GetMouseForwarder().SetHandler(&m_Next);
        m_Button.GetKeyboardForwarder().SetHandler(&m_Next);
    }
    void TearDown() override
    {
        // The events were given the addresses of fixture members, so these are taken out again
        // before the fixture is destroyed.
        m_Button.GetControl().GetBeginCaptureEventProvider().RemoveCommand(&m_Begin);
        m_Button.GetControl().GetEndCaptureEventProvider().RemoveCommand(&m_End);
    }

    void Move(C2DPoint point) { Mouse().OnMouseMove(CMouseEvent(point)); }
    // A press and a drag carry the left button as held; a release and a move do not.
    void Down(C2DPoint point) { Mouse().OnLeftButtonDown(CMouseEvent(point, 0, kLeftButton)); }
    void Up(C2DPoint point) { Mouse().OnLeftButtonUp(CMouseEvent(point)); }
    void Drag(C2DPoint point) { Mouse().OnMouseDrag(CMouseEvent(point, 0, kLeftButton)); }
    EStateValue State() { return m_Button.GetPushableState().GetValue(); }

    // The order of the members matters: the commands refer to the log, the action to its command
    // and the button to the action, so each is built after what it uses and destroyed before it.
    CLog m_Log;
    CLogCommand m_Run{m_Log, "run"};
    CLogCommand m_BeginEntry{m_Log, "begin"};
    CLogCommand m_EndEntry{m_Log, "end"};
    // Wraps a call of Execute on the entry, so that a begin of the capture writes "begin".
    Core::TCommand<CLogCommand> m_Begin{&CLogCommand::Execute, &m_BeginEntry};
    Core::TCommand<CLogCommand> m_End{&CLogCommand::Execute, &m_EndEntry};
    Objects::CAction m_Action{&m_Run, false};
    CRecordingHandler m_Next{m_Log};
    CGUIImageActionButton m_Button{m_Action};
    std::vector<std::unique_ptr<CStrip>> m_Pictures;
};

TEST_F(CGUIImageActionButtonTest, MouseGesturesRunTheActionOnceInsideOneCaptureWhereTheyShould)
{
    // What each step writes: the action, the control's captures, the calls passed on.
    struct Step
    {
        char const* name;
        std::function<void()> action;
        EStateValue state;
        // What this step alone writes, and the state above is the one after it.
        char const* log;
    };
    struct Case
    {
        char const* name;
        bool executeOnMouseDown;
        std::vector<Step> steps;
    };
    auto const down = [this] { Down(kInside); };
    // Makes a release at a given point, since some gestures end outside the button.
    auto const up = [this](C2DPoint point) { return [this, point] { Up(point); }; };
    auto const out = [this] { Drag(kOutside); };
    auto const in = [this] { Drag(kInside); };
    auto const doubleClick = [this] { Mouse().OnLeftDoubleClick(CMouseEvent(kInside, 0, kLeftButton)); };
    // On a release the action runs before the call is passed on, so "up" comes last; on a press
    // the call goes on first, so "down" leads. A double click runs the action at once with or
    // without the option and does not leave the button pushed, so its release adds only "up".
    Case const cases[] = {
        {"click", false, {{"down", down, kPushed, "down"}, {"up", up(kInside), kMouseOver, "begin run end up"}}},
        // On the press, once it went on; the release runs nothing.
        {"click, run on the press",
         true,
         {{"down", down, kPushed, "down begin run end"}, {"up", up(kInside), kMouseOver, "up"}}},
        {"out and released outside",
         false,
         {{"down", down, kPushed, "down"}, {"out", out, kFocused, ""}, {"up", up(kOutside), kFocused, "up"}}},
        {"out, back in and released",
         false,
         {{"down", down, kPushed, "down"},
          {"out", out, kFocused, ""},
          {"in", in, kPushed, ""},
          {"up", up(kInside), kMouseOver, "begin run end up"}}},
        // The second press comes as the double click alone.
        {"double click",
         false,
         {{"down", down, kPushed, "down"},
          {"up", up(kInside), kMouseOver, "begin run end up"},
          {"double click", doubleClick, kMouseOver, "double begin run end"},
          {"up", up(kInside), kMouseOver, "up"}}},
        {"double click, run on the press",
         true,
         {{"down", down, kPushed, "down begin run end"},
          {"up", up(kInside), kMouseOver, "up"},
          {"double click", doubleClick, kMouseOver, "double begin run end"},
          {"up", up(kInside), kMouseOver, "up"}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one button, so each sets the option anew.
        m_Button.GetUserControl().SetExecuteOnMouseDown(c.executeOnMouseDown);
        // Enters the button first, so that every case starts from the mouse-over state, and drops
        // whatever that wrote.
        Move(kInside);
        m_Log.Take();
        for (Step const& step : c.steps)
        {
            SCOPED_TRACE(step.name);
            step.action();
            EXPECT_EQ(step.state, State());
            EXPECT_EQ(step.log, m_Log.Take());
        }
        // Leaves the button, so that the next case enters it afresh.
        Move(kOutside);
    }
}

TEST_F(CGUIImageActionButtonTest, TheButtonShowsThePictureOfItsState)
{
    Move(kOutside);
    EXPECT_EQ(CodeColour(kNormal, 0), Shown(kInside));
    Move(kInside);
    EXPECT_EQ(CodeColour(kMouseOver, 0), Shown(kInside));
    Down(kInside);
    EXPECT_EQ(CodeColour(kPushed, 0), Shown(kInside));
    Drag(kOutside);
    // Dragged out with the mouse button still held, it shows the focused picture and not the
    // normal one.
    EXPECT_EQ(CodeColour(kFocused, 0), Shown(kInside));
    // Ends the press, so that the test does not finish with the mouse button held.
    Up(kOutside);
}

TEST_F(CGUIImageActionButtonTest, ADisabledActionDisablesTheButtonWhichThenRunsNothing)
{
    Move(kInside);
    m_Action.SetEnabled(false);
    EXPECT_FALSE(m_Button.IsEnabled());
    EXPECT_EQ(kDisabled, State());
    EXPECT_EQ(CodeColour(kDisabled, 0), Shown(kInside));
    Click(kInside);
    // Not even the next handler hears of the click: there is no "down" and no "up" in the log.
    EXPECT_EQ("", m_Log.Take());
    // The mouse leaves first, so that the enabled button comes back as normal rather than as
    // mouse-over.
    Move(kOutside);
    m_Action.SetEnabled(true);
    EXPECT_TRUE(m_Button.IsEnabled());
    EXPECT_EQ(kNormal, State());
}

TEST_F(CGUIImageActionButtonTest, ReturnRunsTheActionOnTheKeyUpOrWithTheOptionOnceOnTheKeyDown)
{
    // Keys go to the widget with the focus, so without this the button would not get them.
    m_Host.GetInputManager().SetFocus(&m_Button);
    CKeyEvent const enter(kKeyReturn);
    struct Case
    {
        bool executeOnMouseDown;
        char const* down;
        char const* repeat;
        char const* up;
    };
    // Here the run comes before the call is passed on in both modes, unlike the mouse press, where
    // "down" is written first. The repeated key down runs nothing more, so a held key counts as
    // one press.
    Case const cases[] = {
        {false, "key down", "key down", "begin run end key up"},
        {true, "begin run end key down", "key down", "key up"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.executeOnMouseDown);
        m_Button.GetUserControl().SetExecuteOnMouseDown(c.executeOnMouseDown);
        ASSERT_TRUE(Keys().WantsKey(enter));
        Keys().OnKeyDown(enter);
        EXPECT_EQ(c.down, m_Log.Take());
        EXPECT_EQ(kPushed, State());
        // A held key repeats its key down.
        Keys().OnKeyDown(enter);
        EXPECT_EQ(c.repeat, m_Log.Take());
        Keys().OnKeyUp(enter);
        EXPECT_EQ(c.up, m_Log.Take());
        // The key is up but the focus stays, so the button goes back to focused and not to normal.
        EXPECT_EQ(kFocused, State());
    }
    // Other keys are the next handler's; it wants none.
    for (CKeyEvent const& key : {CKeyEvent(kKeySpace), CKeyEvent(kKeyUp), CKeyEvent::Typed('d')})
        EXPECT_FALSE(Keys().WantsKey(key));
}

TEST_F(CGUIImageActionButtonTest, AnActionConnectedLaterBringsItsEnabledStateAndIsTheOneThatRuns)
{
    CLogCommand other{m_Log, "other"};
    Objects::CAction action(&other, false);
    action.SetEnabled(false);
    // Connecting takes over the enabled state at once: the button was enabled through m_Action and
    // is now disabled.
    m_Button.GetControl().Connect(action);
    EXPECT_EQ(kDisabled, State());
    // The placeholder no longer counts.
    m_Action.SetEnabled(false);
    // Disabling and enabling the old action would enable the button again if it still listened to
    // it.
    m_Action.SetEnabled(true);
    EXPECT_EQ(kDisabled, State());
    action.SetEnabled(true);
    EXPECT_EQ(kNormal, State());
    Move(kInside);
    Click(kInside);
    EXPECT_EQ("down begin other end up", m_Log.Take());
    // The action and its command are locals, while the button lives on in the fixture, so it is
    // connected back before they are destroyed.
    m_Button.GetControl().Connect(m_Action);
}

// An action that disables itself when it runs, as a one-shot action does, on the press: the
// release reaches the disabled button, which must not show pushed once enabled again.
TEST_F(CGUIImageActionButtonTest, AButtonDisabledByItsActionWhileHeldIsNotLeftPushed)
{
    class CDisableCommand : public Core::ICommand
    {
    public:
        explicit CDisableCommand(Objects::CAction& action)
            : m_Action(action)
        {
        }
        // Runs within the action's own execution, so the button is disabled while it is still
        // handling the press.
        void Execute() override { m_Action.SetEnabled(false); }

    private:
        Objects::CAction& m_Action;
    };
    CDisableCommand disable(m_Action);
    m_Action.SetCommand(&disable, false);
    // With the option the action runs on the press, which is what disables the button while the
    // mouse button is down.
    m_Button.GetUserControl().SetExecuteOnMouseDown(true);
    Move(kInside);
    Down(kInside);
    EXPECT_EQ(kDisabled, State());
    Up(kInside);
    m_Action.SetEnabled(true);
    // Checked once the button is enabled, because the disabled state would hide a push that was
    // left behind.
    EXPECT_FALSE(m_Button.GetPushableState().IsPushed());
    EXPECT_NE(kPushed, State());
    // The command is a local, so the action gets back the fixture's own before it goes out of
    // scope.
    m_Action.SetCommand(&m_Run, false);
}
}
}
}
