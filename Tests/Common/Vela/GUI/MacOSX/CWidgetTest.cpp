/*
 * Tests a widget with a real Cocoa view from creation through input to drawing. Test targets write
 * down the calls the widget makes, and a recording view behind it writes down the events the
 * widget passes on, so each input test can check both who got an event and who did not. Input
 * comes either as a message sent straight to the view or through the memory surface, which goes
 * the whole way with hit testing. Drawing is checked by running one pass of the run loop and
 * reading pixels from that surface. Taking a log empties it, so each check covers only what
 * happened since the last one.
 */
#include "Vela/GUI/MacOSX/CWidget.h"

#include "CTestGraphicsWidget.h"
#include "CocoaTestObjects.h"
#include "MockGUIObjects.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Support/NotificationCounter.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IWindow.h"
#include "Vela/Graphics/CRGBColor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;
using Vela::Graphics::CRGBColor;
using Log = std::vector<std::string>;

// Pixels as the surface returns them: alpha in the top byte, then red, green and blue.
std::uint32_t constexpr kRed = 0xFFFF0000U;
std::uint32_t constexpr kGreen = 0xFF00FF00U;
std::uint32_t constexpr kBlue = 0xFF0000FFU;
// What a root shows where no view draws: the window background, 0.925 grey.
std::uint32_t constexpr kBackground = 0xFFECECECU;

// The fills of the test graphics; on the surface they must come out as kRed and kBlue.
CRGBColor const kRedColor(255, 0, 0);
CRGBColor const kBlueColor(0, 0, 255);

// A Cocoa view class of the tests: it writes down the key, flags and mouse-down messages that
// reach it (through its instance's log) and fills itself green, or answers isFlipped YES.
struct CRecordingView
{
    static void Append(Object* self, char const* text)
    {
        void* log = nullptr;
        Platform::ObjC::GetInstanceVariable(self, "m_TestLog", log);
        // Instance variables start as zero, so a view not made by Add has no log and writes
        // nothing.
        if (log != nullptr)
            static_cast<Log*>(log)->push_back(text);
    }

    // One function serves several selectors and writes the name of the one it was called for. It
    // does not call the superclass, so an event ends here.
    static void Record(Object* self, Selector selector, Object*)
    {
        Append(self, Platform::ObjC::GetSelectorName(selector));
    }

    // Fills the whole bounds whatever rectangle is asked for, and leaves it to the context's clip
    // to limit the result.
    static void FillGreen(Object* self, Selector, Rect)
    {
        auto* const port = static_cast<Platform::Graphics::CNativeContext*>(
            SendTo<void*>(Platform::Cocoa::GetCurrentGraphicsContext(), "graphicsPort"));
        // Shows whether something drawn earlier in the same context turned the text matrix upside
        // down and left it so.
        if (Platform::Graphics::GetTextMatrix(port).d != 1.0)
            Append(self, "text matrix flipped");
        Rect const bounds = SendTo<Rect>(self, "bounds");
        Platform::Graphics::SetFillColor(port, 0.0, 1.0, 0.0);
        Platform::Graphics::FillRect(port, {0.0, 0.0, bounds.m_Size.m_Width, bounds.m_Size.m_Height});
    }

    static Platform::ObjC::Class* GetClass(bool flipped)
    {
        auto const build = [](char const* name, bool isFlipped)
        {
            Platform::ObjC::Class* const built =
                Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"), name);
            // The last argument is the alignment as a power of two: 3 means 8 bytes, right for a
            // pointer. The variable has to be added before RegisterClass, since the runtime takes
            // none for a registered class.
            Platform::ObjC::AddInstanceVariable(built, "m_TestLog", sizeof(void*), 3);
            for (char const* selector : {"keyDown:", "keyUp:", "flagsChanged:", "mouseDown:"})
                Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector(selector), Record);
            Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("drawRect:"), FillGreen);
            Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("isFlipped"),
                                           isFlipped ? AnswerYes : AnswerNo);
            Platform::ObjC::RegisterClass(built);
            return built;
        };
        // A class name can be registered only once in a process, so both classes are built at the
        // first call and kept.
        static Platform::ObjC::Class* const s_Unflipped = build("Vela::GUI::Testing.RecordingView", false);
        static Platform::ObjC::Class* const s_Flipped = build("Vela::GUI::Testing.FlippedRecordingView", true);
        return flipped ? s_Flipped : s_Unflipped;
    }

    // A view of the class in the parent at the Cocoa frame, writing into the log.
    static Object* Add(Object* parent, Rect const& frame, Log* log, bool flipped = false)
    {
        Object* const view =
            SendTo<Object*>(Platform::ObjC::CreateInstance(GetClass(flipped)), "initWithFrame:", frame);
        // The view stores the bare pointer and does not own the log, which must exist as long as
        // messages can arrive. It is set before the view joins its parent, so nothing sent from
        // then on is missed.
        Platform::ObjC::SetInstanceVariable(view, "m_TestLog", log);
        AddSubview(parent, view);
        return view;
    }
};

// A window 300 by 300 at Cocoa (100, 100), whose unflipped content view holds a recording view
// over all of it, and a test widget over test graphics at (10, 10), 200 by 100, inside that
// view.
class CWidgetTest : public CCocoaTest
{
protected:
    void SetUp() override
    {
        CCocoaTest::SetUp();
        // The fixture's window was made last, so its surface is at the end of the list.
        m_Surface = m_WindowSystem->GetTopLevelSurfaces().back();
        // As the widget's superview this is also its next responder: what NSView passes on
        // unhandled turns up in m_ParentLog.
        m_Parent = CRecordingView::Add(m_Window.GetContentView(), MakeRect(0, 0, 300, 300), &m_ParentLog);
        m_Graphics.SetSize({200, 100});
        // Red above blue, so that a picture drawn upside down shows the wrong colour at every
        // point checked.
        m_Graphics.m_Fills = {{{0, 0, 200, 50}, kRedColor}, {{0, 50, 200, 50}, kBlueColor}};
        // Place and size are set while there is no view yet; the creation below gives them to the
        // new one.
        m_Widget.SetPosition({10, 10});
        m_Widget.SetSize({200, 100});
        ASSERT_TRUE(m_Widget.CreatePlainViewInNativeParent(m_Parent));
        // Drops the calls that the creation itself made, so that each test starts with an empty
        // log.
        m_Widget.m_Targets.Take();
    }

    // An NSEvent at the window pixel (x, y) from the window's top left.
    Object* MakeEvent(std::int64_t type, std::int64_t clicks, std::uint64_t flags = 0, char const* text = "") const
    {
        Platform::Cocoa::EventFields fields;
        fields.m_Type = type;
        // The same point for every event: pixel (20, 20), which is y 279 in Cocoa's count and (10,
        // 10) in the widget.
        fields.m_LocationInWindow = {20.0, 300.0 - 1.0 - 20.0};
        fields.m_Window = m_Window.Get();
        fields.m_ClickCount = clicks;
        fields.m_ModifierFlags = flags;
        fields.m_Characters = text;
        return Platform::Cocoa::CreateEvent(fields);
    }

    // Takes over the caller's reference to the event and releases it once the view has handled it.
    void Send(Object* view, char const* selector, Object* event) const
    {
        SendTo<void>(view, selector, event);
        SendTo<void>(event, "release");
    }

    // The window system's input at the window pixel, as the user gives it.
    void Deliver(InputKind kind, int x, int y)
    {
        InputRecord record;
        record.m_Kind = kind;
        record.m_Position = {x, y};
        // Time rises with every record, so no two of them happen at once.
        record.m_Time = (m_Time += 1.0);
        m_Surface->Deliver(record);
    }

    // One pass of the loop performs the drawing that is due; pixels and draw counts are up to date
    // only after it.
    static void Display() { Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode); }
    // The window pixel, from the content's top left.
    std::uint32_t Pixel(int x, int y) const { return m_Surface->GetPixel(x, y); }

    CTestWindow m_Window{MakeRect(100, 100, 300, 300)};
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
    Log m_ParentLog;
    Object* m_Parent = nullptr;
    CTestGraphics m_Graphics;
    // Declared last of the objects it uses, and so destroyed before the graphics it points to and
    // the window that holds its view.
    CTestGraphicsWidget m_Widget{&m_Graphics};
    double m_Time = 0.0;
};

TEST_F(CWidgetTest, ButtonsGiveDownsClicksAndDoubleClicksByClickCountAndOnlyAfterAPressSeenHere)
{
    struct Step
    {
        char const* selector;
        std::int64_t type;
        std::int64_t clicks;
    };
    using Steps = std::vector<Step>;
    Step const leftDown1{"mouseDown:", Platform::Cocoa::NSEventTypeLeftMouseDown, 1};
    Step const leftUp1{"mouseUp:", Platform::Cocoa::NSEventTypeLeftMouseUp, 1};
    Step const leftDown2{"mouseDown:", Platform::Cocoa::NSEventTypeLeftMouseDown, 2};
    Step const leftUp2{"mouseUp:", Platform::Cocoa::NSEventTypeLeftMouseUp, 2};
    Step const leftDown3{"mouseDown:", Platform::Cocoa::NSEventTypeLeftMouseDown, 3};
    Step const leftUp3{"mouseUp:", Platform::Cocoa::NSEventTypeLeftMouseUp, 3};
    Step const leftDown4{"mouseDown:", Platform::Cocoa::NSEventTypeLeftMouseDown, 4};
    Step const leftUp4{"mouseUp:", Platform::Cocoa::NSEventTypeLeftMouseUp, 4};
    // A drag carries no click count; the call it leads to names the button held instead.
    Step const leftDrag{"mouseDragged:", Platform::Cocoa::NSEventTypeLeftMouseDragged, 0};
    Step const rightDown1{"rightMouseDown:", Platform::Cocoa::NSEventTypeRightMouseDown, 1};
    Step const rightUp1{"rightMouseUp:", Platform::Cocoa::NSEventTypeRightMouseUp, 1};
    Step const rightDown2{"rightMouseDown:", Platform::Cocoa::NSEventTypeRightMouseDown, 2};
    Step const rightUp2{"rightMouseUp:", Platform::Cocoa::NSEventTypeRightMouseUp, 2};
    Step const rightDown4{"rightMouseDown:", Platform::Cocoa::NSEventTypeRightMouseDown, 4};
    Step const rightUp4{"rightMouseUp:", Platform::Cocoa::NSEventTypeRightMouseUp, 4};
    struct Case
    {
        char const* name;
        Steps steps;
        Log calls;
    };
    // A left press with an odd count starts a new click: a down, then up and click on release.
    // With an even count there is no down, and the release gives up and double click. The right
    // button gives its double click only for a count of 2, so a count of 4 leaves just the up.
    Case const cases[] = {
        {"left double click",
         {leftDown1, leftUp1, leftDown2, leftUp2},
         {"left down", "left up", "left click", "left up", "left double click"}},
        {"left triple click",
         {leftDown1, leftUp1, leftDown2, leftUp2, leftDown3, leftUp3},
         {"left down", "left up", "left click", "left up", "left double click", "left down", "left up", "left click"}},
        {"left press with count 4", {leftDown4, leftUp4}, {"left up", "left double click"}},
        {"right double click",
         {rightDown1, rightUp1, rightDown2, rightUp2},
         {"right down", "right up", "right click", "right up", "right double click"}},
        {"right press with count 4", {rightDown4, rightUp4}, {"right up"}},
        // Pressed over another view, released over this one.
        {"left release alone", {leftUp1}, {"left up"}},
        {"right release alone", {rightUp2}, {"right up"}},
        {"drag", {leftDown1, leftDrag, leftUp1}, {"left down", "drag, left held", "left up", "left click"}},
    };
    // The cases share one widget, so each ends with its button released and leaves no press behind
    // for the next.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (Step const& step : c.steps)
            Send(m_Widget.GetNativeView(), step.selector, MakeEvent(step.type, step.clicks));
        EXPECT_EQ(c.calls, m_Widget.m_Targets.Take());
    }
    // The buttons went to the widget's targets, not on to the superclass.
    EXPECT_EQ(Log(), m_ParentLog);
}

// NSView hands a key event it does not handle to the next responder, so an entry in m_ParentLog
// means that the widget called its superclass.
TEST_F(CWidgetTest, ShiftAndOptionChangesBecomeModifierKeysWhileOtherKeysAndDeclinedOnesReachTheSuperclass)
{
    std::uint64_t const shift = Platform::Cocoa::NSEventModifierFlagShift;
    std::uint64_t const option = Platform::Cocoa::NSEventModifierFlagOption;
    std::uint64_t const command = Platform::Cocoa::NSEventModifierFlagCommand;
    struct Step
    {
        std::int64_t type;
        std::uint64_t flags;
    };
    struct Case
    {
        char const* name;
        bool wants;
        std::vector<Step> steps;
        Log calls;
        Log superclass;
    };
    Step const keyDown{Platform::Cocoa::NSEventTypeKeyDown, 0};
    Step const keyUp{Platform::Cocoa::NSEventTypeKeyUp, 0};
    std::int64_t const flagsChanged = Platform::Cocoa::NSEventTypeFlagsChanged;
    // The widget compares the new flags with those held before. Going from shift to shift and
    // option reports only key 6, and dropping both at once reports 6 up and then 5 up. Flag
    // changes reach the superclass even when the target took the key, while key downs and ups do
    // so only when it declined.
    Case const cases[] = {
        {"shift pressed and released",
         true,
         {{flagsChanged, shift}, {flagsChanged, 0}},
         {"key down 5", "key up 5"},
         {"flagsChanged:", "flagsChanged:"}},
        {"option with shift held, both released at once",
         true,
         {{flagsChanged, shift}, {flagsChanged, shift | option}, {flagsChanged, 0}},
         {"key down 5", "key down 6", "key up 6", "key up 5"},
         {"flagsChanged:", "flagsChanged:", "flagsChanged:"}},
        {"command alone", true, {{flagsChanged, command}, {flagsChanged, 0}}, {}, {"flagsChanged:", "flagsChanged:"}},
        {"shift declined", false, {{flagsChanged, shift}, {flagsChanged, 0}}, {}, {"flagsChanged:", "flagsChanged:"}},
        {"key wanted", true, {keyDown, keyUp}, {"key down 0", "key up 0"}, {}},
        {"key declined", false, {keyDown, keyUp}, {}, {"keyDown:", "keyUp:"}},
    };
    // Each flag sequence ends with no flags set, so the next case starts with no modifier
    // remembered as held.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Widget.m_Targets.m_WantsKeys = c.wants;
        m_ParentLog.clear();
        for (Step const& step : c.steps)
        {
            char const* const selector = step.type == flagsChanged                          ? "flagsChanged:"
                                         : step.type == Platform::Cocoa::NSEventTypeKeyDown ? "keyDown:"
                                                                                            : "keyUp:";
            Send(m_Widget.GetNativeView(), selector, MakeEvent(step.type, 0, step.flags, "a"));
        }
        EXPECT_EQ(c.calls, m_Widget.m_Targets.Take());
        EXPECT_EQ(c.superclass, m_ParentLog);
    }
}

TEST_F(CWidgetTest, WithItsDefaultTargetsAWidgetLeavesButtonsAndKeysToTheCocoaSuperclass)
{
    // A widget with no test targets, to show what the defaults do; the using declaration lets the
    // test call the creation method.
    class CPlainWidget : public CWidget
    {
    public:
        using CWidget::CreatePlainViewInNativeParent;

    protected:
        bool DoCreateInWidget(IWidget& parent) override { return CreatePlainViewInWidget(parent); }
    } widget;
    widget.SetSize({40, 40});
    ASSERT_TRUE(widget.CreatePlainViewInNativeParent(m_Parent));
    Object* const view = widget.GetNativeView();
    // Without graphics to ask, a point inside the widget counts as hit.
    EXPECT_TRUE(widget.HitTestPoint({1, 1}));
    // NSView's answer: it takes no focus.
    EXPECT_EQ(Platform::ObjC::kNo, SendTo<Platform::ObjC::Bool>(view, "acceptsFirstResponder"));
    // The click that activates the window is thus also handed to the view.
    EXPECT_EQ(Platform::ObjC::kYes,
              SendTo<Platform::ObjC::Bool>(view, "acceptsFirstMouse:", static_cast<Object*>(nullptr)));
    Send(view, "mouseDown:", MakeEvent(Platform::Cocoa::NSEventTypeLeftMouseDown, 1));
    Send(view, "keyDown:", MakeEvent(Platform::Cocoa::NSEventTypeKeyDown, 0, 0, "a"));
    Send(view, "flagsChanged:",
         MakeEvent(Platform::Cocoa::NSEventTypeFlagsChanged, 0, Platform::Cocoa::NSEventModifierFlagShift));
    // The defaults decline all three events, so each goes through NSView to the parent and is
    // written down there.
    EXPECT_EQ((Log{"mouseDown:", "keyDown:", "flagsChanged:"}), m_ParentLog);
}

TEST_F(CWidgetTest, AHalfTransparentWidgetIsNotOpaqueAndLetsClicksOnItsTransparentPartThrough)
{
    // The focus change expected from the first press needs a window that has the keyboard.
    SendTo<void>(m_Window.Get(), "makeKeyWindow");
    EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(m_Widget.GetNativeView(), "isOpaque"));
    // Below full alpha the view must stop calling itself opaque, or Cocoa need not draw what lies
    // behind it.
    m_Widget.SetAlpha(0.5f);
    EXPECT_EQ(Platform::ObjC::kNo, SendTo<Platform::ObjC::Bool>(m_Widget.GetNativeView(), "isOpaque"));
    struct Case
    {
        int x;
        Log widget;
        Log behind;
    };
    // The graphics take the widget's left half, window pixels 10 to 109.
    Case const cases[] = {
        // The first press also makes the widget, whose targets are its own, first responder.
        {20, {"focus gained", "left down", "left up", "left click"}, {}},
        {109, {"left down", "left up", "left click"}, {}},
        {110, {}, {"mouseDown:"}},
        {200, {}, {"mouseDown:"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.x);
        m_ParentLog.clear();
        // The hit test takes widget coordinates, so pixel 109 is column 99, the last one of the
        // graphics, and pixel 110 is column 100, the first one outside.
        EXPECT_EQ(c.x < 110, m_Widget.HitTestPoint({c.x - 10, 50}));
        // Goes through the window system, so the hit test decides which view gets the press,
        // unlike an event sent straight to a view.
        Deliver(InputKind::PointerPress, c.x, 50);
        Deliver(InputKind::PointerRelease, c.x, 50);
        // Puts more time between this release and the next press, as each case expects a single
        // click.
        m_Time += 1.0;
        EXPECT_EQ(c.widget, m_Widget.m_Targets.Take());
        // The release leaves no entry, because the recording view has no method for mouseUp:.
        EXPECT_EQ(c.behind, m_ParentLog);
    }
}

TEST_F(CWidgetTest, HitTestsAnswerByBehaviourFlagThenOpacityThenGraphics)
{
    struct Case
    {
        char const* name;
        bool behaviour;
        float alpha;
        bool transparentGraphics;
        bool left;
        bool right;
    };
    // With the behaviour flag off nothing is hit, whatever the rest says. An opaque widget over
    // opaque graphics is hit everywhere. If either is transparent the graphics decide, and they
    // take only the left half.
    Case const cases[] = {
        {"opaque", true, 1.0f, false, true, true},
        {"transparent graphics", true, 1.0f, true, true, false},
        {"half transparent", true, 0.5f, false, true, false},
        {"behaviour off", false, 1.0f, false, false, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All three settings are made anew in every case, since the widget and its graphics keep
        // them from the case before.
        m_Widget.SetBehaviorFlag(c.behaviour);
        m_Widget.SetAlpha(c.alpha);
        m_Graphics.m_Transparent = c.transparentGraphics;
        EXPECT_EQ(c.left, m_Widget.HitTestPoint({10, 10}));
        EXPECT_EQ(c.right, m_Widget.HitTestPoint({150, 10}));
    }
}

TEST_F(CWidgetTest, ANewViewSitsAtTheWidgetsPlaceInItsParentWithTheWidgetsStateAndTheParentsOnlyReference)
{
    CTestGraphicsWidget widget;
    widget.SetPosition({20, 30});
    widget.SetSize({40, 50});
    // Hidden before there is a view, so the creation has to carry the state over to isHidden.
    widget.Show(false);
    ASSERT_TRUE(widget.CreatePlainViewInNativeParent(m_Parent));
    Object* const view = widget.GetNativeView();
    // From the bottom of the unflipped 300 high parent.
    EXPECT_DOUBLE_EQ(300.0 - 30.0 - 50.0, SendTo<Rect>(view, "frame").m_Origin.m_Y);
    EXPECT_EQ(C2DPoint(20, 30), widget.GetPosition());
    EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(view, "isHidden"));
    EXPECT_EQ(m_Parent, SendTo<Object*>(view, "superview"));
    // The enabled state reaches the view through its setEnabled:, then the frame is read back.
    EXPECT_EQ((Log{"enabled", "size 40x50", "moved"}), widget.m_Targets.Take());

    Vela::Testing::CNotificationCounter const destroyed(widget.GetDestroyEvent());
    // The parent held the only reference, so this removal deallocates the view and must end the
    // widget's side as well, without a call to Destroy.
    SendTo<void>(view, "removeFromSuperview");
    EXPECT_EQ(1, destroyed.GetCount());
    EXPECT_FALSE(widget.IsCreated());
    EXPECT_EQ(Log{"notify"}, widget.m_Targets.Take());
}

TEST_F(CWidgetTest, FrameAndEnableChangesOfTheViewReachTheEventsTarget)
{
    // The widget keeps its top edge, so in the 300 high unflipped parent the Cocoa origin goes
    // from 300 - 10 - 100 = 190 to 300 - 10 - 60 = 230. One resize is therefore reported as a size
    // and a move.
    m_Widget.SetSize({150, 60});
    EXPECT_EQ((Log{"size 150x60", "moved"}), m_Widget.m_Targets.Take());
    m_Widget.SetEnabled(false);
    // Sent to the view behind the widget's back; the widget has to take the state over and report
    // it just as it does for its own SetEnabled.
    SendTo<void>(m_Widget.GetNativeView(), "setEnabled:", true);
    EXPECT_EQ((Log{"disabled", "enabled"}), m_Widget.m_Targets.Take());
    EXPECT_TRUE(m_Widget.IsEnabled());
}

TEST_F(CWidgetTest, CreatingAgainDestroysTheOldViewFirst)
{
    // Held here, so that the allocator cannot give its address to the new view.
    Object* const old = SendTo<Object*>(m_Widget.GetNativeView(), "retain");
    Vela::Testing::CNotificationCounter const destroyed(m_Widget.GetDestroyEvent());
    // Uses another parent than before, so that the old one can be checked for a view left behind.
    ASSERT_TRUE(m_Widget.CreatePlainViewInNativeParent(m_Window.GetContentView()));
    EXPECT_EQ(1, destroyed.GetCount());
    EXPECT_NE(old, m_Widget.GetNativeView());
    // The test's reference keeps the old view alive, yet it must already be out of its parent.
    EXPECT_EQ(nullptr, SendTo<Object*>(old, "superview"));
    SendTo<void>(old, "release");
    EXPECT_EQ(0, SendTo<std::int64_t>(SendTo<Object*>(m_Parent, "subviews"), "count"));
    EXPECT_EQ(m_Window.GetContentView(), SendTo<Object*>(m_Widget.GetNativeView(), "superview"));
}

TEST_F(CWidgetTest, CreationFailsWithoutAParentViewOrWhenTheEventsTargetRefuses)
{
    CTestGraphicsWidget widget;
    widget.SetSize({40, 50});
    // An object that is not a view has to be refused just like null, before anything is created.
    Object* const notAView = Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSObject"));
    EXPECT_FALSE(widget.CreatePlainViewInNativeParent(notAView));
    EXPECT_FALSE(widget.CreatePlainViewInNativeParent(nullptr));
    EXPECT_FALSE(widget.IsCreated());
    SendTo<void>(notAView, "release");

    Vela::Testing::CNotificationCounter const destroyed(widget.GetDestroyEvent());
    widget.m_Targets.m_AllowsCreation = false;
    EXPECT_FALSE(widget.CreatePlainViewInNativeParent(m_Parent));
    EXPECT_FALSE(widget.IsCreated());
    // Here the parent was good and the target refused, so a view had been made and its removal
    // sends the destroy event. The two failures above came before this counter was registered.
    EXPECT_EQ(1, destroyed.GetCount());
    // Only the test widget's view is left in the parent.
    EXPECT_EQ(1, SendTo<std::int64_t>(SendTo<Object*>(m_Parent, "subviews"), "count"));
}

TEST_F(CWidgetTest, InALightWidgetTheViewGoesIntoTheHostMovedByTheLightWidgetsPlace)
{
    ::testing::NiceMock<CMockLightWidget> light;
    CTestGraphicsWidget widget;
    widget.SetPosition({1, 2});
    widget.SetSize({30, 20});
    // A light widget without a host offers no view to go into, so the creation fails.
    ON_CALL(light, GetHostWidget()).WillByDefault(::testing::Return(nullptr));
    EXPECT_FALSE(widget.CreateInLightWidget(light));
    EXPECT_FALSE(widget.IsCreated());

    // A later ON_CALL takes precedence over the earlier one, so from here the light widget has a
    // host.
    ON_CALL(light, GetHostWidget()).WillByDefault(::testing::Return(&m_Widget));
    ON_CALL(light, GetPositionInWindow()).WillByDefault(::testing::Return(C2DPoint(10, 20)));
    ASSERT_TRUE(widget.CreateInLightWidget(light));
    EXPECT_EQ(m_Widget.GetNativeView(), SendTo<Object*>(widget.GetNativeView(), "superview"));
    // The widget's own (1, 2) counts from the light widget, but its view lies in the host. Adding
    // the light widget's (10, 20) gives (11, 22).
    EXPECT_EQ(C2DPoint(11, 22), widget.GetPosition());
}

TEST_F(CWidgetTest, InAWindowTheViewGoesIntoTheContentWidgetWhichItThenReplaces)
{
    ::testing::NiceMock<CMockWindow> window;
    CTestGraphicsWidget widget;
    widget.SetSize({30, 20});
    ON_CALL(window, GetContentWidget()).WillByDefault(::testing::Return(&m_Widget));
    // Set before the call it expects; without a stated count the mock wants exactly one call.
    EXPECT_CALL(window, SetContentWidget(static_cast<IWidget*>(&widget), false));
    ASSERT_TRUE(widget.CreateInWindow(window));
    // The window is a mock and moves nothing, so the view is still where the creation put it,
    // inside the old content widget.
    EXPECT_EQ(m_Widget.GetNativeView(), SendTo<Object*>(widget.GetNativeView(), "superview"));

    ::testing::NiceMock<CMockWindow> empty;
    CTestGraphicsWidget other;
    ON_CALL(empty, GetContentWidget()).WillByDefault(::testing::Return(nullptr));
    // With no content widget there is no parent for the view, and a failed creation must not give
    // the window a new content.
    EXPECT_CALL(empty, SetContentWidget(::testing::_, ::testing::_)).Times(0);
    EXPECT_FALSE(other.CreateInWindow(empty));
    EXPECT_FALSE(other.IsCreated());
}

TEST_F(CWidgetTest, AWidgetWhoseViewIsRefusedLeavesTheWindowsContentAlone)
{
    ::testing::NiceMock<CMockWindow> window;
    CTestGraphicsWidget refused;
    // The parent is good here and only the events target refuses, so the window may be changed
    // only after the view is known to exist.
    refused.m_Targets.m_AllowsCreation = false;
    ON_CALL(window, GetContentWidget()).WillByDefault(::testing::Return(&m_Widget));
    EXPECT_CALL(window, SetContentWidget(::testing::_, ::testing::_)).Times(0);
    EXPECT_FALSE(refused.CreateInWindow(window));
    EXPECT_FALSE(refused.IsCreated());
}

TEST_F(CWidgetTest, GraphicsDrawTopDownInUnflippedAndFlippedViews)
{
    struct Case
    {
        char const* name;
        bool flipped;
        int mode;
    };
    // Mode 1 draws straight into the view's context and mode 2 goes through a buffer; both must
    // give the same picture in either orientation.
    Case const cases[] = {
        {"unflipped", false, 1},
        {"flipped", true, 1},
        {"unflipped, buffered", false, 2},
        {"flipped, buffered", true, 2},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestGraphicsWidget widget(&m_Graphics);
        // Below the fixture's widget, which ends at row 109, so the two do not cover each other.
        widget.SetPosition({50, 150});
        widget.SetSize({200, 100});
        widget.SetDrawBufferMode(c.mode);
        ASSERT_TRUE(widget.CreateView(m_Parent, CRecordingView::GetClass(c.flipped), "TestRecordingWidget"));
        // Drawn after the widget, in the same context.
        Log afterLog;
        Object* const after = CRecordingView::Add(m_Parent, MakeRect(0, 0, 5, 5), &afterLog);
        Display();
        // An entry here would mean that the widget left the text matrix flipped for the views
        // drawn after it.
        EXPECT_EQ(Log(), afterLog);
        SendTo<void>(after, "removeFromSuperview");
        // The widget covers columns 50 to 249 and rows 150 to 249, red down to row 199 and blue
        // from row 200. The corners checked would swap colours if the picture were upside down,
        // and the last two points lie just outside.
        ExpectPixels(*m_Surface, {{50, 150, kRed},
                                  {249, 199, kRed},
                                  {50, 200, kBlue},
                                  {249, 249, kBlue},
                                  // The parent shows around it.
                                  {49, 150, kGreen},
                                  {50, 250, kGreen}});
    }
}

TEST_F(CWidgetTest, WithoutGraphicsTheCocoaClassDraws)
{
    // The parent is green as well and would hide whether the widget's view drew anything.
    SendTo<void>(m_Parent, "setHidden:", Platform::ObjC::kYes);
    CTestGraphicsWidget widget;
    widget.SetPosition({50, 150});
    widget.SetSize({20, 20});
    ASSERT_TRUE(widget.CreateView(m_Window.GetContentView(), CRecordingView::GetClass(false), "TestRecordingWidget"));
    Display();
    // The view's 20 pixels end at 69, so column 70 already shows the window's background.
    ExpectPixels(*m_Surface, {{50, 150, kGreen}, {69, 169, kGreen}, {70, 150, kBackground}});
}

TEST_F(CWidgetTest, TheRectanglesBeingDrawnMakeTheRegionInWidgetCoordinates)
{
    // Performs the drawing due from the creation; otherwise its full rectangle would join the two
    // small ones below.
    Display();
    int const draws = m_Graphics.m_Draws;
    m_Widget.InvalidateRect({0, 0, 10, 10});
    m_Widget.InvalidateRect({50, 30, 10, 10});
    Display();
    // Both invalidations are answered by one drawing, whose region holds the two rectangles.
    EXPECT_EQ(draws + 1, m_Graphics.m_Draws);
    ASSERT_NE(nullptr, m_Graphics.m_LastRegion);
    // The bounds reach to 50 + 10 = 60 across and 30 + 10 = 40 down.
    EXPECT_EQ(C2DRectangle(0, 0, 60, 40), m_Graphics.m_LastRegion->GetBounds());
    // Asking about part of the region shows that it keeps its separate rectangles and not just the
    // box around them.
    EXPECT_EQ(C2DRectangle(0, 0, 10, 10), m_Graphics.m_LastRegion->GetIntersectionBounds({0, 0, 20, 20}));
    // Between the two rectangles the region is empty.
    EXPECT_EQ(C2DRectangle(), m_Graphics.m_LastRegion->GetIntersectionBounds({20, 15, 20, 10}));
}

TEST_F(CWidgetTest, BufferedDrawingShowsOnlyTheDirtyRectanglesAndFollowsTheWidgetsSize)
{
    m_Widget.SetDrawBufferMode(2);
    m_Widget.Invalidate();
    Display();
    ASSERT_EQ(kRed, Pixel(10, 10));

    // Larger than the widget, so that it also fills the rows added further down in this test.
    m_Graphics.m_Fills = {{{0, 0, 400, 400}, kBlueColor}};
    m_Widget.InvalidateRect({0, 0, 10, 10});
    m_Widget.InvalidateRect({50, 30, 10, 10});
    Display();
    // Pixel (69, 49) is the last one of the second rectangle. Pixel (40, 30) lies between the two
    // and must stay red although the graphics are now blue everywhere.
    ExpectPixels(*m_Surface, {{10, 10, kBlue}, {69, 49, kBlue}, {40, 30, kRed}});

    // A taller widget gets a taller buffer: its new rows show the graphics too.
    m_Widget.SetSize({200, 150});
    m_Widget.Invalidate();
    Display();
    // Pixel (209, 159) is the last corner of the 200 by 150 widget; a buffer still 100 high would
    // end at row 109.
    ExpectPixels(*m_Surface, {{10, 10, kBlue}, {209, 159, kBlue}});
}

TEST_F(CWidgetTest, ATransparentBufferedWidgetStartsEachDrawingFromAClearBuffer)
{
    m_Widget.SetDrawBufferMode(2);
    m_Graphics.m_Transparent = true;
    m_Graphics.m_Fills = {{{0, 0, 100, 100}, kRedColor}};
    m_Widget.Invalidate();
    Display();
    ASSERT_EQ(kRed, Pixel(10, 10));

    // The second drawing leaves out the left half, which the first one painted red.
    m_Graphics.m_Fills = {{{100, 0, 100, 100}, kBlueColor}};
    m_Widget.Invalidate();
    Display();
    // The parent's green has to show through on the left; red there would be left over from the
    // previous drawing in the buffer. Pixel 110 is the widget's column 100, where the blue begins.
    ExpectPixels(*m_Surface, {{10, 10, kGreen}, {110, 10, kBlue}});
}

TEST_F(CWidgetTest, EnterMovesAndLeaveArriveOnceEachInOrderWithTheHoverEventAtEnterAndLeave)
{
    Vela::Testing::CNotificationCounter hover(m_Widget.GetHoverEvent());
    // A child over the widget's right half, window pixels 110 to 209.
    AddSubview(m_Widget.GetNativeView(), CreatePlainView(MakeRect(100, 0, 100, 100)));
    struct Step
    {
        int x;
        int y;
        Log calls;
        int hovers;
    };
    // Entering is told by the move that crosses into the widget, which also moves over it.
    Step const steps[] = {
        {5, 50, {}, 0},
        {20, 50, {"enter 10,40", "move 10,40"}, 1},
        {30, 60, {"move 20,50"}, 0},
        {35, 60, {"move 25,50"}, 0},
        {250, 60, {"leave"}, 1},
        {40, 60, {"enter 30,50", "move 30,50"}, 1},
        {45, 60, {"move 35,50"}, 0},
        // Over the child the widget is left, although its graphics would take the point.
        {150, 60, {"leave"}, 1},
        {160, 60, {}, 0},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.x << ", " << step.y);
        Deliver(InputKind::PointerMotion, step.x, step.y);
        EXPECT_EQ(step.calls, m_Widget.m_Targets.Take());
        // Taking the count resets it, so each step sees only its own hover events: one at each
        // enter or leave and none for a plain move.
        EXPECT_EQ(step.hovers, hover.Take());
    }
    // The last position is over the child, which counts as outside the widget.
    EXPECT_FALSE(m_Widget.IsMouseOver());
}

// Uses the base fixture directly, because the widget lives in a host window made here and not in
// the window of CWidgetTest.
TEST_F(CCocoaTest, AWidgetInTheUpperPartOfAnEditorsFlippedHostViewIsEnteredMovedAndLeftExactlyAtItsEdges)
{
    Platform::Cocoa::CMemoryHostWindow& host = m_WindowSystem->CreateHostWindow({100, 50, 400, 300});
    Object* const window = Platform::Cocoa::CreateEmbeddingWindow(host.GetHandle());
    ASSERT_NE(nullptr, window);
    {
        // Rows 30 to 89 of the host's 300: a mirror about its middle would put them at 210 to 269.
        CTestGraphicsWidget widget;
        widget.SetPosition({20, 30});
        widget.SetSize({200, 60});
        ASSERT_TRUE(widget.CreatePlainViewInNativeParent(SendTo<Object*>(window, "contentView")));
        // The embedded widget has a surface of its own, and the positions delivered below count
        // from that surface's corner.
        ASSERT_EQ(1U, host.GetChildren().size());
        widget.m_Targets.Take();
        struct Step
        {
            InputKind kind;
            int y; // in the widget's own surface
            Log calls;
        };
        // A pointer enter by itself reports nothing; the first motion after it gives both the
        // enter and the move. Rows 0 and 59 are the first and last of the widget's 60, so a
        // mapping that is off by one row or mirrored would lose one of them.
        Step const steps[] = {
            {InputKind::PointerEnter, 0, {}},
            {InputKind::PointerMotion, 0, {"enter 10,0", "move 10,0"}},
            {InputKind::PointerMotion, 30, {"move 10,30"}},
            {InputKind::PointerMotion, 59, {"move 10,59"}},
            {InputKind::PointerLeave, 60, {"leave"}},
            {InputKind::PointerEnter, 59, {}},
            {InputKind::PointerMotion, 58, {"enter 10,58", "move 10,58"}},
        };
        double time = 0.0;
        for (Step const& step : steps)
        {
            SCOPED_TRACE(step.y);
            InputRecord record;
            record.m_Kind = step.kind;
            record.m_Position = {10, step.y};
            record.m_Time = (time += 1.0);
            // Fetches the surface anew for every record instead of keeping a pointer to it across
            // the steps.
            host.GetChildren().back()->Deliver(record);
            EXPECT_EQ(step.calls, widget.m_Targets.Take());
        }
    }
    // The block above has ended the widget by now, so the window closes without it.
    SendTo<void>(window, "close");
}
}
}
}
