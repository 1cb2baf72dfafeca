/*
 * Checks the view tree by sending messages to real view objects: lifetime and ownership, subview
 * order, hit testing, hiding, moves into and out of windows, the responder chain and frame
 * notifications. Probe views count the calls they receive in a ViewProbe on the test's stack, so a
 * count can still be read after its view is gone. Each test holds one reference to every view it
 * creates and gives it back with ReleaseObject; a superview holds another, and the expected
 * deallocation counts rest on this balance.
 */
#include "AppKitTestViews.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
class ViewTest : public ::testing::Test
{
protected:
    // Called for its effect alone, before a test creates any view or window; the result is not
    // used.
    void SetUp() override { GetTestWindowSystem(); }
};

TEST_F(ViewTest, RunTimeSubclassIsDeallocatedOnceInsideRemoveFromSuperview)
{
    Object* const parent = CreatePlainView(MakeRect(0, 0, 100, 100));
    ViewProbe probe;
    Object* const child = CreateProbeView(probe, MakeRect(0, 0, 10, 10));
    Send<void>(parent, Sel("addSubview:"), child);
    // Gives up the test's reference, which leaves the superview's as the last one.
    ReleaseObject(child);
    EXPECT_EQ(0, probe.m_Deallocs);
    // Drops the last reference, so the view is deallocated during this very message and the
    // pointer must not be used afterwards. Only the probe is read from here on.
    Send<void>(child, Sel("removeFromSuperview"));
    EXPECT_EQ(1, probe.m_Deallocs);
    ReleaseObject(parent);
    // The parent no longer lists the child, so its own end must not release the child a second
    // time.
    EXPECT_EQ(1, probe.m_Deallocs);
}

TEST_F(ViewTest, ViewRetainedElsewhereLivesUntilItsLastRelease)
{
    Object* const parent = CreatePlainView(MakeRect(0, 0, 100, 100));
    ViewProbe probe;
    Object* const child = CreateProbeView(probe, MakeRect(0, 0, 10, 10));
    Send<void>(parent, Sel("addSubview:"), child);
    // The test still holds its reference here, so leaving the superview does not end the view.
    Send<void>(child, Sel("removeFromSuperview"));
    EXPECT_EQ(0, probe.m_Deallocs);
    EXPECT_EQ(nullptr, Send<Object*>(child, Sel("superview")));
    // Moving between superviews keeps it alive too.
    Send<void>(parent, Sel("addSubview:"), child);
    Object* const other = CreatePlainView(MakeRect(0, 0, 100, 100));
    // There is no removal first: adding to another superview takes the view out of the old one. A
    // reference must be held across the change, or the view would end halfway.
    Send<void>(other, Sel("addSubview:"), child);
    EXPECT_EQ(other, Send<Object*>(child, Sel("superview")));
    ReleaseObject(child);
    EXPECT_EQ(0, probe.m_Deallocs);
    // The former superview has no claim left on the child; the new one holds the only reference.
    ReleaseObject(parent);
    EXPECT_EQ(0, probe.m_Deallocs);
    ReleaseObject(other);
    EXPECT_EQ(1, probe.m_Deallocs);
}

TEST_F(ViewTest, SubviewsKeepTheirOrderAndRefuseCycles)
{
    Object* const parent = CreatePlainView(MakeRect(0, 0, 100, 100));
    ViewProbe probes[4];
    Object* views[4];
    for (int index = 0; index < 4; ++index)
        views[index] = CreateProbeView(probes[index], MakeRect(0, 0, 10, 10));
    // 0, then 1 above all, 2 above 0, 3 below 1.
    Send<void>(parent, Sel("addSubview:"), views[0]);
    // With no sibling named, above means in front of all: the order is now 0, 1.
    Send<void>(parent, Sel("addSubview:positioned:relativeTo:"), views[1], Platform::Cocoa::NSWindowAbove,
               static_cast<Object*>(nullptr));
    // Goes directly in front of 0, not to the very front: 0, 2, 1.
    Send<void>(parent, Sel("addSubview:positioned:relativeTo:"), views[2], Platform::Cocoa::NSWindowAbove, views[0]);
    // Goes directly behind 1: 0, 2, 3, 1. Adding 0 again below then moves it rather than listing
    // it twice: 2, 3, 1, 0.
    Send<void>(parent, Sel("addSubview:positioned:relativeTo:"), views[3], Platform::Cocoa::NSWindowBelow, views[1]);
    // 0 again, above all.
    Send<void>(parent, Sel("addSubview:positioned:relativeTo:"), views[0], Platform::Cocoa::NSWindowAbove,
               static_cast<Object*>(nullptr));
    // A view cannot go into itself or into its own subview.
    Send<void>(views[0], Sel("addSubview:"), parent);
    // Both requests must leave the tree as it was. A cycle would keep its views alive through each
    // other and give walks along the superviews no end.
    Send<void>(views[0], Sel("addSubview:"), views[0]);

    // Back to front, in step with the probes in the next array.
    Object* const expected[] = {views[2], views[3], views[1], views[0]};
    ViewProbe* const hitProbes[] = {&probes[2], &probes[3], &probes[1], &probes[0]};
    // The frontmost wins the hit test; making each answer nil in turn shows the order.
    for (std::size_t index = 4; index-- > 0;)
    {
        // The index is unsigned, so the loop compares before it decrements; the body runs for 3,
        // 2, 1 and 0, from the front to the back.
        SCOPED_TRACE(index);
        EXPECT_EQ(expected[index], Send<Object*>(parent, Sel("hitTest:"), Point{5.0, 5.0}));
        hitProbes[index]->m_HitsNothing = true;
    }
    // With all four silent, the point still lies in the parent, which answers itself.
    EXPECT_EQ(parent, Send<Object*>(parent, Sel("hitTest:"), Point{5.0, 5.0}));
    EXPECT_EQ(parent, Send<Object*>(views[0], Sel("superview")));
    for (Object* view : views)
        ReleaseObject(view);
    ReleaseObject(parent);
    // Exactly one each: an extra reference kept for the view that was added twice would leave its
    // count at 0.
    for (ViewProbe const& probe : probes)
        EXPECT_EQ(1, probe.m_Deallocs);
}

TEST_F(ViewTest, HitTestFindsTheDeepestVisibleViewFrontmostFirst)
{
    // A 300 by 200 container; a at (0, 0, 100, 100) with c inside at (10, 10, 20, 20); b at
    // (50, 50, 100, 100) over a; a hidden view over everything at the front. Cocoa coordinates.
    Object* const container = CreatePlainView(MakeRect(0, 0, 300, 200));
    ViewProbe aProbe;
    ViewProbe bProbe;
    ViewProbe cProbe;
    ViewProbe hiddenProbe;
    Object* const a = CreateProbeView(aProbe, MakeRect(0, 0, 100, 100));
    Object* const b = CreateProbeView(bProbe, MakeRect(50, 50, 100, 100));
    Object* const c = CreateProbeView(cProbe, MakeRect(10, 10, 20, 20));
    Object* const hidden = CreateProbeView(hiddenProbe, MakeRect(0, 0, 300, 200));
    // The frame of c is in a's coordinates; as a starts at (0, 0), the same numbers hold in the
    // container.
    Send<void>(a, Sel("addSubview:"), c);
    Send<void>(container, Sel("addSubview:"), a);
    Send<void>(container, Sel("addSubview:"), b);
    Send<void>(container, Sel("addSubview:"), hidden);
    // It lies in front of everything and covers the whole container, so it would win every case
    // below if hidden views took part.
    Send<void>(hidden, Sel("setHidden:"), kYes);
    struct Case
    {
        Point m_Point;
        Object* m_Expected;
    };
    // (15, 15) is in a and in its subview c, so the deeper one wins; (9, 9) just misses c. (60,
    // 60) and (99, 99) are in both a and b, and b is in front. (200, 20) is in no subview, which
    // leaves the container.
    Case const cases[] = {
        {{15.0, 15.0}, c},          {{60.0, 60.0}, b}, {{5.0, 95.0}, a},         {{99.0, 99.0}, b},
        {{200.0, 20.0}, container}, {{9.0, 9.0}, a},   {{300.0, 20.0}, nullptr}, // the container's own frame is half open
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(testing::Message() << current.m_Point.m_X << "," << current.m_Point.m_Y);
        EXPECT_EQ(current.m_Expected, Send<Object*>(container, Sel("hitTest:"), current.m_Point));
    }
    // b answering nil lets the point reach a behind it.
    bProbe.m_HitsNothing = true;
    // The point is inside a but outside c, which ends at 30, so a itself answers.
    EXPECT_EQ(a, Send<Object*>(container, Sel("hitTest:"), Point{60.0, 60.0}));
    for (Object* view : {a, b, c, hidden, container})
        ReleaseObject(view);
}

TEST_F(ViewTest, HideAndUnhideAreAnnouncedOncePerChange)
{
    Object* const parent = CreatePlainView(MakeRect(0, 0, 100, 100));
    ViewProbe probe;
    Object* const view = CreateProbeView(probe, MakeRect(0, 0, 10, 10));
    Send<void>(parent, Sel("addSubview:"), view);
    Platform::ObjC::Bool const steps[] = {kYes, kYes, kNo, kNo, kYes};
    // Totals after each step, not changes. Steps 1 and 3 repeat the state before them and must add
    // nothing.
    int const hides[] = {1, 1, 1, 1, 2};
    int const unhides[] = {0, 0, 1, 1, 1};
    for (int index = 0; index < 5; ++index)
    {
        SCOPED_TRACE(index);
        Send<void>(view, Sel("setHidden:"), steps[index]);
        EXPECT_EQ(hides[index], probe.m_Hides);
        EXPECT_EQ(unhides[index], probe.m_Unhides);
        EXPECT_EQ(steps[index], Send<Platform::ObjC::Bool>(view, Sel("isHidden")));
    }
    // Clears the view's own flag, which the last step left set, so that only the parent can hide
    // it in the checks below.
    Send<void>(view, Sel("setHidden:"), kNo);
    Send<void>(parent, Sel("setHidden:"), kYes);
    // The view's own flag does not follow the parent's; the second question also looks at the
    // ancestors.
    EXPECT_EQ(kNo, Send<Platform::ObjC::Bool>(view, Sel("isHidden")));
    EXPECT_EQ(kYes, Send<Platform::ObjC::Bool>(view, Sel("isHiddenOrHasHiddenAncestor")));
    ReleaseObject(view);
    ReleaseObject(parent);
}

TEST_F(ViewTest, EveryViewOfASubtreeAddedToAWindowIsToldOnce)
{
    Object* const window = CreateWindow(MakeRect(0, 0, 200, 200));
    ViewProbe probes[3];
    Object* const top = CreateProbeView(probes[0], MakeRect(0, 0, 100, 100));
    Object* const middle = CreateProbeView(probes[1], MakeRect(0, 0, 50, 50));
    Object* const bottom = CreateProbeView(probes[2], MakeRect(0, 0, 10, 10));
    // The subtree is put together outside any window, so these additions must not count as moves
    // to one.
    Send<void>(middle, Sel("addSubview:"), bottom);
    Send<void>(top, Sel("addSubview:"), middle);
    for (ViewProbe const& probe : probes)
        EXPECT_EQ(0, probe.m_MovesToWindow);
    // Only the top view is added by name; the two below must hear of it through the subtree.
    Send<void>(Send<Object*>(window, Sel("contentView")), Sel("addSubview:"), top);
    for (ViewProbe const& probe : probes)
        EXPECT_EQ(1, probe.m_MovesToWindow);
    EXPECT_EQ(window, Send<Object*>(bottom, Sel("window")));
    Send<void>(top, Sel("removeFromSuperview"));
    // Leaving counts as well: the first call came with the window, the second with none.
    for (ViewProbe const& probe : probes)
        EXPECT_EQ(2, probe.m_MovesToWindow);
    EXPECT_EQ(nullptr, Send<Object*>(bottom, Sel("window")));
    for (Object* view : {top, middle, bottom})
        ReleaseObject(view);
    Send<void>(window, Sel("close"));
}

TEST_F(ViewTest, PlainViewAnswersTheResponderDefaultsAndNoEnabling)
{
    // Uses plain init instead of the helper with a frame, to show that the frame then has no size.
    Object* const view =
        Send<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSView")), Sel("init"));
    Rect const frame = Send<Rect>(view, Sel("frame"));
    EXPECT_EQ(0.0, frame.m_Size.m_Width);
    EXPECT_EQ(0.0, frame.m_Size.m_Height);
    struct Case
    {
        char const* m_Selector;
        Platform::ObjC::Bool m_Answer;
    };
    Case const cases[] = {
        {"isFlipped", kNo},
        {"isOpaque", kNo},
        {"acceptsFirstResponder", kNo},
        {"becomeFirstResponder", kYes},
        {"resignFirstResponder", kYes},
        {"canBecomeKeyView", kNo},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Selector);
        EXPECT_EQ(c.m_Answer, Send<Platform::ObjC::Bool>(view, Sel(c.m_Selector)));
    }
    // Enabling belongs to controls, so code that asks before sending must get a no from a plain
    // view. The mouse handler is there because a view inherits it from the responder.
    EXPECT_EQ(kNo, Send<Platform::ObjC::Bool>(view, Sel("respondsToSelector:"), Sel("setEnabled:")));
    EXPECT_EQ(kYes, Send<Platform::ObjC::Bool>(view, Sel("respondsToSelector:"), Sel("mouseDown:")));
    ReleaseObject(view);
}

TEST_F(ViewTest, EventsGoUpToTheSuperviewThenTheWindow)
{
    Object* const window = CreateWindow(MakeRect(0, 0, 200, 200));
    ViewProbe probe;
    Object* const handler = CreateProbeView(probe, MakeRect(0, 0, 100, 100));
    Object* const middle = CreatePlainView(MakeRect(0, 0, 50, 50));
    Object* const leaf = CreatePlainView(MakeRect(0, 0, 10, 10));
    Send<void>(middle, Sel("addSubview:"), leaf);
    Send<void>(handler, Sel("addSubview:"), middle);
    Send<void>(Send<Object*>(window, Sel("contentView")), Sel("addSubview:"), handler);
    // Sent straight to the leaf with no event object, so only the way up is tested: leaf and
    // middle are plain and pass it on to the handler.
    Send<void>(leaf, Sel("mouseDown:"), static_cast<Object*>(nullptr));
    EXPECT_EQ(1, probe.m_MouseDowns);
    EXPECT_EQ(middle, Send<Object*>(leaf, Sel("nextResponder")));
    Object* const content = Send<Object*>(window, Sel("contentView"));
    // The content view is the top of the tree, so its next responder is the window rather than
    // another view.
    EXPECT_EQ(window, Send<Object*>(content, Sel("nextResponder")));
    // Past the handler the event reaches the window, which drops it.
    Send<void>(content, Sel("mouseDown:"), static_cast<Object*>(nullptr));
    // The content view lies above the handler, so an event starting there must not come down to
    // it.
    EXPECT_EQ(1, probe.m_MouseDowns);
    for (Object* view : {handler, middle, leaf})
        ReleaseObject(view);
    Send<void>(window, Sel("close"));
}

TEST_F(ViewTest, FrameNotificationComesOncePerRealChange)
{
    Object* const view = CreatePlainView(MakeRect(0, 0, 10, 10));
    // Watches this view only, and is in place before the first change.
    CNoticeObserver const observer(Platform::Cocoa::NSViewFrameDidChangeNotification(), view);
    struct Case
    {
        char const* m_What;
        void (*m_Change)(Object*);
        int m_Notices;
    };
    // The cases build on each other: each starts from the frame the last one left, and the counts
    // are totals. After the new origin the size is still 10 by 10, so setting that size adds
    // nothing. Reordering the rows would change the expected numbers.
    Case const cases[] = {
        {"equal frame", [](Object* v) { Send<void>(v, Sel("setFrame:"), MakeRect(0, 0, 10, 10)); }, 0},
        {"new origin",
         [](Object* v) {
             Send<void>(v, Sel("setFrameOrigin:"), Point{5.0, 0.0});
         },
         1},
        {"equal size",
         [](Object* v) {
             Send<void>(v, Sel("setFrameSize:"), Size{10.0, 10.0});
         },
         1},
        {"new size",
         [](Object* v) {
             Send<void>(v, Sel("setFrameSize:"), Size{10.0, 20.0});
         },
         2},
        {"new frame", [](Object* v) { Send<void>(v, Sel("setFrame:"), MakeRect(1, 2, 3, 4)); }, 3},
        {"turned off",
         [](Object* v)
         {
             Send<void>(v, Sel("setPostsFrameChangedNotifications:"), kNo);
             // The frame really changes, from (1, 2, 3, 4) to (0, 0, 3, 4), so the unchanged total
             // comes from the switch and not from an equal frame.
             Send<void>(v, Sel("setFrame:"), MakeRect(0, 0, 3, 4));
         },
         3},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        c.m_Change(view);
        EXPECT_EQ(c.m_Notices, observer.Get().m_Count);
    }
    EXPECT_EQ(view, observer.Get().m_LastObject);
    ReleaseObject(view);
}

TEST_F(ViewTest, SubviewsAnswerBackToFront)
{
    // Collects what is autoreleased during the test, such as a list of subviews handed out that
    // way. It is released last, after the list's final use.
    Object* const pool = Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool"));
    Send<Object*>(pool, Sel("init"));
    Object* const parent = CreatePlainView(MakeRect(0, 0, 100, 100));
    Object* const first = CreatePlainView(MakeRect(0, 0, 10, 10));
    Object* const second = CreatePlainView(MakeRect(0, 0, 10, 10));
    Send<void>(parent, Sel("addSubview:"), first);
    // Added second but placed behind the first, so the expected order differs from the order of
    // adding.
    Send<void>(parent, Sel("addSubview:positioned:relativeTo:"), second, Platform::Cocoa::NSWindowBelow, first);
    Object* const subviews = Send<Object*>(parent, Sel("subviews"));
    // Stops the test on a wrong count, since asking an array for an index past its end raises an
    // exception.
    ASSERT_EQ(2, Send<std::int64_t>(subviews, Sel("count")));
    EXPECT_EQ(second, Send<Object*>(subviews, Sel("objectAtIndex:"), std::int64_t{0}));
    EXPECT_EQ(first, Send<Object*>(subviews, Sel("objectAtIndex:"), std::int64_t{1}));
    for (Object* view : {first, second, parent})
        ReleaseObject(view);
    ReleaseObject(pool);
}
}
}
}
