/*
 * Runs alert boxes on an X display over an editor inside a host window and checks what they
 * answer, show and leave behind. CreateAlert builds the box from an AlertContent, and Run blocks
 * in runModal while a list of steps is played against the panel. Steps press keys, click, or copy
 * pixels and window properties into locals of the test, because the panel is gone once Run has
 * returned. Button positions are computed from the same content the alert was built from, so the
 * two must match. A box ends through a step or a timer, except on a worker thread, where it
 * answers without opening a window.
 */
#include "X11ModalPanelTest.h"

#include "Platform/Cocoa/AlertLayout.h"
#include "Platform/Cocoa/Foundation.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::AlertContent;
using Platform::Cocoa::PixelRect;

// The editor's parent window is at (50, 50) on the screen; its view at (20, 30) in it.
int constexpr kViewLeft = 70;
// The parent's 50 plus the view's 30; likewise 50 + 20 for the left edge.
int constexpr kViewTop = 80;

// The panel's background, the accent of its default button and the mark of a warning.
std::uint32_t constexpr kBackground = 0xECECEC;
std::uint32_t constexpr kAccent = 0x2970E0;
std::uint32_t constexpr kWarningMark = 0xF29E1A;

// Gives up its own reference right after the message, so whatever the receiver needs later it must
// have kept itself.
void SendString(Object* receiver, char const* message, char const* text)
{
    Object* const string = Platform::Cocoa::CreateString(text);
    Send<void>(receiver, Sel(message), string);
    ReleaseObject(string);
}

// What the framework's time-out does to the alert of its info.
void EndLikeTheTimeOut(Platform::Cocoa::RunLoopTimer*, void* info)
{
    // The timer's info is the alert itself, so the alert has to live until the timer has fired or
    // been removed.
    Object* const panel = Send<Object*>(static_cast<Object*>(info), Sel("window"));
    // The -1 given here is what runModal of the alert then answers.
    Send<void>(GetApplication(), Sel("endSheet:returnCode:"), panel, std::int64_t{-1});
    Send<void>(panel, Sel("orderOut:"), static_cast<Object*>(nullptr));
    Send<void>(panel, Sel("close"));
}

// The info points at a counter of the test, which therefore has to remove the timer before the
// counter goes out of scope.
void CountFire(Platform::Cocoa::RunLoopTimer*, void* info)
{
    ++*static_cast<int*>(info);
}

// Alerts run over an editor with an input view at (20, 30).
class X11AlertTest : public X11ModalPanelTest
{
protected:
    void SetUp() override
    {
        // Set before the base class sets up the editor. A view that takes the first click makes
        // the blocked click test meaningful: if no event arrives, the view's own refusal cannot be
        // the reason.
        m_Probe.m_AcceptsFirstMouse = true;
        X11ModalPanelTest::SetUp();
        // Without a ready fixture the display must not be used, so the screen height stays 0.
        if (!IsReady())
            return;
        RunPasses(2);
        // LayOutAlert takes this height, so it is needed before a test can work out where a button
        // is.
        m_ScreenHeight = DisplayHeight(m_Display, DefaultScreen(m_Display));
    }

    // Static and free of the display, which lets the worker thread test call it too. Buttons are
    // added in list order, and that order decides the answers: 1000 for the first, 1001 for the
    // second. The caller releases the alert.
    static Object* CreateAlert(AlertContent const& content)
    {
        Object* const alert = Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSAlert")), Sel("init"));
        SendString(alert, "setMessageText:", content.m_MessageText.c_str());
        SendString(alert, "setInformativeText:", content.m_InformativeText.c_str());
        Send<void>(alert, Sel("setAlertStyle:"), content.m_Style);
        for (std::string const& title : content.m_ButtonTitles)
            SendString(alert, "addButtonWithTitle:", title.c_str());
        return alert;
    }

    // runModal of the alert while the steps are played, once the panel shows its background.
    std::int64_t Run(Object* alert, std::vector<Step> steps)
    {
        // The panel is looked up through the alert by a function instead of being fetched before
        // the run starts. The lambdas hold a bare pointer, so the caller keeps the alert until
        // this returns. With no steps, something else such as a timer has to end the run.
        return RunPlaying(
            std::move(steps), [](std::uint32_t pixel) { return pixel == kBackground; },
            [alert] { return Send<Object*>(alert, Sel("window")); },
            [alert] { return Send<std::int64_t>(alert, Sel("runModal")); });
    }

    // Our dialog windows on the root window.
    std::vector<Window> FindDialogs() const
    {
        std::vector<Window> dialogs;
        for (Window window : m_Host->GetChildren(DefaultRootWindow(m_Display)))
        {
            // Compares the whole property, so a window without a type, or with further types
            // beside the dialog one, is not taken.
            if (GetProperty(window, "_NET_WM_WINDOW_TYPE", XA_ATOM) ==
                std::vector<unsigned long>{GetAtom("_NET_WM_WINDOW_TYPE_DIALOG")})
                dialogs.push_back(window);
        }
        return dialogs;
    }

    std::vector<unsigned long> GetProperty(Window window, char const* name, Atom type) const
    {
        return m_Host->GetProperty(window, name, type);
    }

    Atom GetAtom(char const* name) const { return m_Host->GetAtom(name); }

    // Coordinates are those of the screen, not of a window.
    void ClickAt(int x, int y)
    {
        MovePointer(x, y);
        Click();
    }

    // Clicks the button's centre, its rectangle laid out as the panel lays it out.
    void ClickButton(Window panel, AlertContent const& content, int button)
    {
        Platform::Cocoa::AlertLayout const layout = Platform::Cocoa::LayOutAlert(content, m_ScreenHeight);
        XWindowAttributes const attributes = m_Host->GetAttributes(panel);
        PixelRect const& rect = layout.m_Buttons[std::size_t(button)];
        // Panel position plus button offset plus half its size: a button 80 wide at 100 in a panel
        // at 300 is clicked at column 300 + 100 + 40 = 440.
        ClickAt(attributes.x + rect.m_X + rect.m_Width / 2, attributes.y + rect.m_Y + rect.m_Height / 2);
    }

    static AlertContent MakeContent()
    {
        AlertContent content;
        // The escapes are the UTF-8 bytes of curly quotation marks, so the box also has to cope
        // with text outside ASCII.
        content.m_MessageText = "Replace the preset \xE2\x80\x9C"
                                "Wide Chorus\xE2\x80\x9D?";
        content.m_InformativeText = "A preset of that name exists already. Replacing it overwrites its settings.";
        // "Replace" comes first and is thus the default button, answering 1000; "Cancel" answers
        // 1001.
        content.m_ButtonTitles = {"Replace", "Cancel"};
        return content;
    }

    int m_ScreenHeight = 0;
};

TEST_F(X11AlertTest, TwoButtonBoxAnswersTheClickedButtonAndReturnTheDefaultOne)
{
    AlertContent const content = MakeContent();
    struct Case
    {
        char const* m_Name;
        Step m_Press;
        std::int64_t m_Answer;
    };
    // Each press ends the box, so it is played last, after the look at the panel.
    std::vector<Case> const cases = {
        {"click on the second button", [&](Window panel) { ClickButton(panel, content, 1); }, 1001},
        {"Return", [&](Window) { PressKey(XK_Return); }, 1000},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Object* const alert = CreateAlert(content);
        std::vector<std::uint32_t> pixels;
        Window focus = None;
        // Takes its samples while the panel is up; the colours are compared after the run.
        Step const look = [&](Window panel)
        {
            Platform::Cocoa::AlertLayout const layout = Platform::Cocoa::LayOutAlert(content, m_ScreenHeight);
            PixelRect const& first = layout.m_Buttons[0];
            PixelRect const& second = layout.m_Buttons[1];
            // In order: the background near the corner, a point within the warning mark, and a
            // point three pixels inside the corner of each button, where its fill shows.
            pixels = {m_Host->ReadPixel(panel, 4, 4), m_Host->ReadPixel(panel, 22, 22),
                      m_Host->ReadPixel(panel, first.m_X + 3, first.m_Y + 3),
                      m_Host->ReadPixel(panel, second.m_X + 3, second.m_Y + 3)};
            focus = m_Host->GetFocus();
            EXPECT_EQ(layout.m_Width, m_Host->GetAttributes(panel).width);
            EXPECT_EQ(layout.m_Height, m_Host->GetAttributes(panel).height);
            EXPECT_TRUE(m_Host->WritePicture(panel, testing::TempDir() + "x11-alert.png"));
            EXPECT_EQ(panel, focus);
        };
        EXPECT_EQ(c.m_Answer, Run(alert, {look, c.m_Press}));
        // Stops the test here if the look did not take place, as the lines below index all four
        // samples.
        ASSERT_EQ(4U, pixels.size());
        EXPECT_TRUE(IsColourWithin(pixels[0], kBackground, 1)) << std::hex << pixels[0];
        EXPECT_TRUE(IsColourWithin(pixels[1], kWarningMark, 1)) << std::hex << pixels[1];
        EXPECT_TRUE(IsColourWithin(pixels[2], kAccent, 1)) << std::hex << pixels[2];
        EXPECT_TRUE(IsColourWithin(pixels[3], 0xFFFFFF, 1)) << std::hex << pixels[3];
        ReleaseObject(alert);
        // Waits until the X server has handled every request sent so far, so a window destroyed by
        // the release is no longer listed.
        XSync(m_Display, False);
        EXPECT_TRUE(FindDialogs().empty());
    }
}

TEST_F(X11AlertTest, PanelIsAModalDialogTransientForTheHostsTopLevel)
{
    Object* const alert = CreateAlert(MakeContent());
    std::vector<unsigned long> transientFor;
    std::vector<unsigned long> state;
    XSizeHints hints{};
    // Escape gives 1001, the answer of the "Cancel" button. The properties are read in the step
    // before it, while the window still has them.
    EXPECT_EQ(1001, Run(alert, {[&](Window panel)
                                {
                                    transientFor = GetProperty(panel, "WM_TRANSIENT_FOR", XA_WINDOW);
                                    state = GetProperty(panel, "_NET_WM_STATE", XA_ATOM);
                                    long supplied = 0;
                                    XGetWMNormalHints(m_Display, panel, &hints, &supplied);
                                },
                                [&](Window) { PressKey(XK_Escape); }}));
    EXPECT_EQ(std::vector<unsigned long>{m_Host->GetTopLevel()}, transientFor);
    EXPECT_EQ(std::vector<unsigned long>{GetAtom("_NET_WM_STATE_MODAL")}, state);
    // Equal least and greatest sizes tell the window manager that the panel cannot be resized.
    EXPECT_EQ(hints.min_width, hints.max_width);
    EXPECT_EQ(hints.min_height, hints.max_height);
    ReleaseObject(alert);
}

// The timer takes the place of user input: it ends the box after one second, and the box must
// leave neither a window nor a line in the X11 log.
TEST_F(X11AlertTest, TimeOutWithoutInputGivesMinusOneAndLeavesNoWindow)
{
    Object* const alert = CreateAlert(MakeContent());
    Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
    double const start = Platform::Cocoa::GetAbsoluteTime();
    Platform::Cocoa::RunLoopTimer* const timeOut =
        Platform::Cocoa::CreateTimer(start + 1.0, 0.0, EndLikeTheTimeOut, alert);
    // The common modes include the one the modal run uses; in the default mode alone the timer
    // would not fire while the box is up.
    Platform::Cocoa::AddTimer(loop, timeOut, Platform::Cocoa::kCFRunLoopCommonModes);
    EXPECT_EQ(-1, Run(alert, {}));
    // Half a second of slack covers creating and closing the panel, but still catches a box that
    // returns at once.
    EXPECT_NEAR(1.0, Platform::Cocoa::GetAbsoluteTime() - start, 0.5);
    Platform::Cocoa::RemoveTimer(loop, timeOut, Platform::Cocoa::kCFRunLoopCommonModes);
    Platform::Cocoa::ReleaseTimer(timeOut);
    ReleaseObject(alert);
    XSync(m_Display, False);
    EXPECT_TRUE(FindDialogs().empty());
    EXPECT_TRUE(GetX11Log().empty());
}

// A modal box has to hold back input to the editor without stalling the run loop, so one run
// checks both.
TEST_F(X11AlertTest, WhileABoxIsUpAClickIntoTheEditorReachesNoViewAndATimerKeepsFiring)
{
    int fires = 0;
    Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
    // Repeats every 50 ms, so the four firings asked for below need about 0.2 s with the box up.
    Platform::Cocoa::RunLoopTimer* const timer =
        Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime() + 0.05, 0.05, CountFire, &fires);
    Platform::Cocoa::AddTimer(loop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
    Object* const alert = CreateAlert(MakeContent());
    int firesWhileUp = 0;
    EXPECT_EQ(1000, Run(alert, {[&](Window)
                                {
                                    // Holds the count at the start for now; the last step turns it
                                    // into the number fired in between.
                                    firesWhileUp = fires;
                                    // Screen point (100, 100), which is (30, 20) within the view.
                                    // The empty steps after it leave time for the click to arrive
                                    // and for the timer to go on firing.
                                    ClickAt(kViewLeft + 30, kViewTop + 20);
                                },
                                [](Window) {}, [](Window) {},
                                [&](Window)
                                {
                                    firesWhileUp = fires - firesWhileUp;
                                    PressKey(XK_Return);
                                }}));
    // Checked after the run, so an event that was merely delayed until the box closed and
    // delivered by then would show up as well.
    EXPECT_TRUE(m_Probe.m_Events.empty());
    EXPECT_GE(firesWhileUp, 4);
    Platform::Cocoa::RemoveTimer(loop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
    Platform::Cocoa::ReleaseTimer(timer);
    ReleaseObject(alert);
}

// Closing the panel through the window manager picks no button, so it answers -1 like a time-out.
TEST_F(X11AlertTest, WindowManagersDeleteMessageGivesMinusOne)
{
    Object* const alert = CreateAlert(MakeContent());
    EXPECT_EQ(-1, Run(alert, {[&](Window panel) { m_Host->RequestClose(panel); }}));
    ReleaseObject(alert);
}

TEST_F(X11AlertTest, BodyOfTwoHundredLinesGivesAPanelNoTallerThanTheScreen)
{
    AlertContent content = MakeContent();
    content.m_Style = Platform::Cocoa::NSAlertStyleCritical;
    content.m_InformativeText = "There were errors while parsing the skin:";
    for (int line = 1; line <= 200; ++line)
        content.m_InformativeText += "\n- error: line " + std::to_string(line) + ": unknown element";
    Object* const alert = CreateAlert(content);
    XWindowAttributes attributes{};
    // The attributes are copied before Return is pressed, because the window does not outlast the
    // run.
    EXPECT_EQ(1000, Run(alert, {[&](Window panel)
                                {
                                    attributes = m_Host->GetAttributes(panel);
                                    EXPECT_TRUE(m_Host->WritePicture(panel, testing::TempDir() + "x11-alert-long.png"));
                                    PressKey(XK_Return);
                                }}));
    EXPECT_LE(attributes.height, m_ScreenHeight);
    // The lower bound shows that the long text really made the panel grow, which the upper bound
    // alone would not.
    EXPECT_GT(attributes.height, m_ScreenHeight / 2);
    // The top edge has to stay on the screen too, not only the height within its limit.
    EXPECT_GE(attributes.y, 0);
    ReleaseObject(alert);
}

// Off the GUI thread no window system may be used: the box writes its texts, answers as a
// time-out does and opens nothing.
TEST_F(X11AlertTest, BoxCalledFromAWorkerThreadWritesItsTextsAndOpensNoConnection)
{
    // A connection to the X server takes a descriptor, so an unchanged count after the run means
    // none was left open.
    std::ptrdiff_t const descriptors = CountOpenDescriptors();
    std::int64_t answer = 0;
    // Started before the thread, so nothing the box writes is missed. The thread is joined before
    // the text is fetched, which also makes reading the answer here well defined.
    testing::internal::CaptureStderr();
    std::thread(
        [&answer]
        {
            Object* const alert = CreateAlert(MakeContent());
            answer = Send<std::int64_t>(alert, Sel("runModal"));
            ReleaseObject(alert);
        })
        .join();
    std::string const written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(-1, answer);
    // The message text and the informative text are expected next to each other, parted by one
    // line break.
    EXPECT_NE(std::string::npos, written.find(MakeContent().m_MessageText + "\n" + MakeContent().m_InformativeText));
    EXPECT_EQ(descriptors, CountOpenDescriptors());
    EXPECT_TRUE(FindDialogs().empty());
}
}
}
}
