/*
 * Tests the tie between a widget and its Cocoa view, mostly by sending the view or the widget's
 * tracker the messages that Cocoa would send and then reading the widget's state, events and log.
 * The fixture creates the widget in a window before each test; MakeEvent builds an event and
 * SendEvent delivers and releases it. Window pixels count rows from the top while Cocoa counts
 * from the bottom, which matters to the event locations and to the resizing test. Redraws wait for
 * the run loop, so the redraw test runs a pass before it counts.
 */
#include "Vela/GUI/MacOSX/CWidgetBase.h"

#include "CTestWidget.h"
#include "CocoaTestObjects.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/NotificationCounter.h"
#include "Vela/GUI/CCursor.h"
#include "Vela/GUI/IEvent.h"

#include <gtest/gtest.h>

#include <limits>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A window 300 by 300 at Cocoa (100, 100) with a widget at (10, 10), 200 by 100, in its
// unflipped content view.
class CWidgetBaseTest : public CCocoaTest
{
protected:
    void SetUp() override
    {
        CCocoaTest::SetUp();
        // A failed assertion in SetUp makes the test framework skip the test body, so the tests
        // can rely on a created widget.
        ASSERT_TRUE(m_Widget.Create(m_Window.GetContentView(), {10, 10, 200, 100}));
    }

    // An NSEvent at the window pixel (x, y) from the window's top left.
    Object* MakeEvent(std::int64_t type, int x, int y) const
    {
        Platform::Cocoa::EventFields fields;
        fields.m_Type = type;
        // Turns the row upside down: row 0 becomes y 299, and row 50 becomes 300 - 1 - 50 = 249.
        fields.m_LocationInWindow = {double(x), double(300 - 1 - y)};
        fields.m_Window = m_Window.Get();
        fields.m_ClickCount = 1;
        return Platform::Cocoa::CreateEvent(fields);
    }

    // Uses up the event: it is released after the message, so each event can be sent only once.
    void SendEvent(Object* receiver, char const* selector, Object* event) const
    {
        SendTo<void>(receiver, selector, event);
        SendTo<void>(event, "release");
    }

    // Declared before the widget and so destroyed after it: the widget's view still has its window
    // when the widget goes.
    CTestWindow m_Window{MakeRect(100, 100, 300, 300)};
    CTestWidget m_Widget;
};

TEST_F(CWidgetBaseTest, MessagesToAViewWhoseWidgetIsGoneGetFixedAnswers)
{
    Object* view = nullptr;
    {
        CTestWidget widget;
        ASSERT_TRUE(widget.Create(m_Window.GetContentView(), {0, 0, 50, 50}));
        // The extra reference keeps the view alive after the widget's destructor has taken it out
        // of the window.
        view = SendTo<Object*>(widget.GetNativeView(), "retain");
    }
    EXPECT_EQ(nullptr, SendTo<Object*>(view, "superview"));
    struct Case
    {
        char const* selector;
        Platform::ObjC::Bool answer;
    };
    // With no widget to ask, the view refuses to take the focus but does not block a change of
    // responder that is already under way.
    Case const cases[] = {
        {"acceptsFirstResponder", Platform::ObjC::kNo},           {"becomeFirstResponder", Platform::ObjC::kYes},
        {"resignFirstResponder", Platform::ObjC::kYes},           {"canBecomeKeyView", Platform::ObjC::kYes},
        {"hwaExtShouldNotMoveWhileResize", Platform::ObjC::kYes},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(c.answer, SendTo<Platform::ObjC::Bool>(view, c.selector));
    }
    EXPECT_EQ(nullptr, SendTo<Object*>(view, "hitTest:", Point{1, 1}));
    // Nothing is checked after this: the message must simply return although no widget is there to
    // handle it.
    SendEvent(view, "mouseDown:", MakeEvent(Platform::Cocoa::NSEventTypeLeftMouseDown, 1, 1));
    // Its dealloc goes straight to NSView's.
    SendTo<void>(view, "release");
}

TEST_F(CWidgetBaseTest, AMoveOverAChildLeavesTheWidgetOnceAndEnteringOverAChildDoesNothing)
{
    Vela::Testing::CNotificationCounter const hover(m_Widget.GetHoverEvent());
    // The child covers the widget's left half, at window pixels 10..109.
    AddSubview(m_Widget.GetNativeView(), CreatePlainView(MakeRect(0, 0, 100, 100)));
    // Puts the widget in the state after an enter. Setting the flag sends no hover event itself,
    // so the single one counted below comes from the leave.
    m_Widget.SetMouseOver(true);
    // Pixel 50 lies in the child's columns, so for the widget this move is a leave.
    SendEvent(m_Widget.GetTracker(), "mouseMoved:", MakeEvent(Platform::Cocoa::NSEventTypeMouseMoved, 50, 50));
    EXPECT_EQ(1, m_Widget.m_TrackingEvents);
    EXPECT_EQ(1, hover.GetCount());
    EXPECT_FALSE(m_Widget.IsMouseOver());

    // The widget already counts as left, so neither another move nor an enter over the child may
    // report anything.
    SendEvent(m_Widget.GetTracker(), "mouseMoved:", MakeEvent(Platform::Cocoa::NSEventTypeMouseMoved, 50, 50));
    SendEvent(m_Widget.GetTracker(), "mouseEntered:", MakeEvent(Platform::Cocoa::NSEventTypeMouseEntered, 50, 50));
    EXPECT_EQ(1, m_Widget.m_TrackingEvents);
    EXPECT_EQ(1, hover.GetCount());
}

TEST_F(CWidgetBaseTest, AMoveOverTheWidgetMakesTheCursorItAnswersCurrent)
{
    Object* const iBeam = Platform::Cocoa::GetSystemCursor(Platform::Cocoa::CursorShape::IBeam);
    CCursor cursor(SendTo<Object*>(iBeam, "retain"));
    // The widget now points at a local cursor, so the pointer is set back to null before the test
    // ends.
    m_Widget.m_OwnCursor = &cursor;
    int notified = 0;
    Vela::Core::TArgEventProvider<IEvent const&>& received = m_Widget.GetEventReceivedEvent();
    class CCount : public Vela::Core::TIArgNotify<IEvent const&>
    {
    public:
        explicit CCount(int& count)
            : m_Count(count)
        {
        }
        void OnNotify(IEvent const&) override { ++m_Count; }

    private:
        int& m_Count;
    } count(notified);
    received.AddListener(&count);
    SendEvent(m_Widget.GetTracker(), "mouseMoved:", MakeEvent(Platform::Cocoa::NSEventTypeMouseMoved, 150, 50));
    EXPECT_EQ(iBeam, Platform::Cocoa::GetCurrentCursor());
    EXPECT_EQ(1, m_Widget.m_TrackingEvents);
    EXPECT_EQ(1, notified);

    // Without a cursor of its own, the arrow.
    m_Widget.m_OwnCursor = nullptr;
    SendEvent(m_Widget.GetTracker(), "mouseMoved:", MakeEvent(Platform::Cocoa::NSEventTypeMouseMoved, 150, 50));
    EXPECT_EQ(Platform::Cocoa::GetSystemCursor(Platform::Cocoa::CursorShape::Arrow),
              Platform::Cocoa::GetCurrentCursor());
    Vela::Core::TIArgNotify<IEvent const&>* listener = &count;
    // The listener is a local while the widget belongs to the fixture and lives longer, so it has
    // to be taken off here.
    received.RemoveListener(listener, false);
}

TEST_F(CWidgetBaseTest, NativeEventListenersSeeAMouseDownAfterTheWidgetHandledIt)
{
    class CLog : public Vela::Core::TIArgNotify<IEvent const&>
    {
    public:
        explicit CLog(std::vector<std::string>& log)
            : m_Log(log)
        {
        }
        void OnNotify(IEvent const&) override { m_Log.push_back("listener"); }

    private:
        // Refers to the widget's own log, so that one list shows the order in which widget and
        // listener ran.
        std::vector<std::string>& m_Log;
    } log(m_Widget.m_Log);
    m_Widget.GetEventReceivedEvent().AddListener(&log);
    SendEvent(m_Widget.GetNativeView(), "mouseDown:", MakeEvent(Platform::Cocoa::NSEventTypeLeftMouseDown, 20, 20));
    EXPECT_EQ((std::vector<std::string>{"dispatch", "listener"}), m_Widget.m_Log);
    Vela::Core::TIArgNotify<IEvent const&>* listener = &log;
    m_Widget.GetEventReceivedEvent().RemoveListener(listener, false);
}

TEST_F(CWidgetBaseTest, HidingTheViewThroughCocoaFiresTheShowEventOnce)
{
    Vela::Testing::CNotificationCounter const shown(m_Widget.GetShowChangedEvent());
    SendTo<void>(m_Widget.GetNativeView(), "setHidden:", Platform::ObjC::kYes);
    // Hiding a hidden view is no change and must not fire again; the count stays at 1 until the
    // view is shown.
    SendTo<void>(m_Widget.GetNativeView(), "setHidden:", Platform::ObjC::kYes);
    EXPECT_FALSE(m_Widget.IsShown());
    EXPECT_EQ(1, shown.GetCount());
    SendTo<void>(m_Widget.GetNativeView(), "setHidden:", Platform::ObjC::kNo);
    EXPECT_TRUE(m_Widget.IsShown());
    EXPECT_EQ(2, shown.GetCount());
}

TEST_F(CWidgetBaseTest, SetAlphaClampsAndTakesNotANumberAsZero)
{
    struct Case
    {
        float alpha;
        float stored;
    };
    // Not-a-number compares false with everything, so a clamp made of comparisons alone might let
    // it through.
    Case const cases[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        // Starts each case from 0.5. The last two cases both expect 0, and without this the third
        // could pass on the value left by the second.
        m_Widget.SetAlpha(0.5f);
        m_Widget.SetAlpha(c.alpha);
        EXPECT_EQ(c.stored, m_Widget.GetAlpha());
        EXPECT_DOUBLE_EQ(c.stored, SendTo<double>(m_Widget.GetNativeView(), "alphaValue"));
    }
}

TEST_F(CWidgetBaseTest, DeferredRedrawPostsOneRedrawForManyInvalidations)
{
    // Performs the drawing still due from the creation, so that the count taken next is settled.
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    int const drawn = m_Widget.m_Draws;
    m_Widget.SetDeferredRedraw(true);
    for (int i = 0; i < 10; ++i)
        m_Widget.InvalidateRect({i, i, 5, 5});
    EXPECT_TRUE(m_Widget.IsRedrawPending());
    // Ten invalidations have drawn nothing so far; they are only noted until the loop runs.
    EXPECT_EQ(drawn, m_Widget.m_Draws);
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_FALSE(m_Widget.IsRedrawPending());
    EXPECT_EQ(drawn + 1, m_Widget.m_Draws);
}

TEST_F(CWidgetBaseTest, AGrownParentKeepsItsFrameworkChildrenAtTheirDistanceFromTheTopUnlessFlipped)
{
    struct Case
    {
        char const* name;
        bool flipped;
        double frameworkRise;
    };
    // In the unflipped parent the framework child starts at y 100 - 10 - 20 = 70. Once the parent
    // is 120 high it must be at 90 to stay 10 below the top, a rise of 20. In a flipped parent y
    // already counts from the top and stays.
    Case const cases[] = {{"unflipped", false, 20.0}, {"flipped", true, 0.0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestWidget parent;
        ASSERT_TRUE(parent.Create(m_Window.GetContentView(), {0, 0, 100, 100},
                                  c.flipped ? GetTestViewClass(ETestView::Flipped) : nullptr));
        Vela::Testing::CNotificationCounter const frame(parent.GetFrameChangedEvent());
        CTestWidget framework;
        ASSERT_TRUE(framework.Create(parent.GetNativeView(), {10, 10, 20, 20}));
        // This view and the foreign one keep their y of 10 in both parents, since only framework
        // children without this class's mark are moved.
        Object* const flagged = CreateTestView(ETestView::KeepsOrigin, MakeRect(40, 10, 20, 20));
        Object* const foreign = CreatePlainView(MakeRect(70, 10, 20, 20));
        for (Object* child : {flagged, foreign})
            AddSubview(parent.GetNativeView(), child);
        auto const getY = [](Object* view) { return SendTo<Rect>(view, "frame").m_Origin.m_Y; };
        double const frameworkY = getY(framework.GetNativeView());
        // Resized through Cocoa and not through the widget, so the view's own message has to start
        // the adjustment.
        SendTo<void>(parent.GetNativeView(), "setFrameSize:", Platform::ObjC::Size{100, 120});
        EXPECT_EQ(1, frame.GetCount());
        EXPECT_DOUBLE_EQ(frameworkY + c.frameworkRise, getY(framework.GetNativeView()));
        EXPECT_DOUBLE_EQ(10.0, getY(flagged));
        EXPECT_DOUBLE_EQ(10.0, getY(foreign));
    }
}

TEST_F(CWidgetBaseTest, MovingTheViewIntoAWindowFiresTheWindowChangedEvent)
{
    Object* const container = CreatePlainView(MakeRect(0, 0, 100, 100));
    CTestWidget widget;
    ASSERT_TRUE(widget.Create(container, {0, 0, 20, 20}));
    Vela::Testing::CNotificationCounter const windowChanged(widget.GetWindowChangedEvent());
    // The container moves, not the widget's own view, so the widget must notice a window change
    // that comes from a view above it.
    AddSubview(m_Window.GetContentView(), container);
    EXPECT_EQ(1, windowChanged.GetCount());
    EXPECT_EQ(m_Window.Get(), widget.GetOwningWindow());
}

TEST_F(CWidgetBaseTest, DestroyDetachesTheViewAlsoWhenSomebodyElseKeepsItAlive)
{
    Vela::Testing::CNotificationCounter const destroyed(m_Widget.GetDestroyEvent());
    // With this reference the removal does not deallocate the view, so Destroy itself has to cut
    // the tie.
    Object* const view = SendTo<Object*>(m_Widget.GetNativeView(), "retain");
    m_Widget.Destroy();
    EXPECT_EQ(1, destroyed.GetCount());
    EXPECT_FALSE(m_Widget.IsCreated());
    EXPECT_EQ(nullptr, OSXGUIUtils::GetWidgetFromView(view));
    SendTo<void>(view, "release");

    // A view that only its superview held goes at once, through its dealloc.
    ASSERT_TRUE(m_Widget.Create(m_Window.GetContentView(), {0, 0, 10, 10}));
    m_Widget.Destroy();
    EXPECT_EQ(2, destroyed.GetCount());
    EXPECT_FALSE(m_Widget.IsCreated());
}
}
}
}
