/*
 * Drives a small tree of light widgets and compares what reaches the host, the input manager and
 * the widgets' listeners. The fixture hosts m_Root, and an invalidation in the tree travels up
 * from parent to parent until it lands as a rectangle in the host's m_Invalidated list. A typical
 * test builds children on its stack, adds them as borrowed, empties that list with
 * TakeInvalidated, does one thing and compares the rectangles that arrived. Adding, removing,
 * showing and hiding invalidate too, so what the set-up left must be drained before the step under
 * test. Expected rectangles are in root coordinates, without the root's own (50, 50).
 */
#include "Vela/GUI/CLightWidget.h"

#include "LightWidgetTestObjects.h"
#include "Support/NotificationCounter.h"
#include "Vela/GUI/CCursor.h"
#include "Vela/GUI/GUIServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::Testing::CNotificationCounter;
using CRectangles = std::vector<C2DRectangle>;

// Writes down the rectangles of an invalidated-rectangle event.
class CRectangleRecorder : public Vela::Core::TIArgNotify<C2DRectangle const&>
{
public:
    // Listens from construction on, so rectangles invalidated earlier are not in the record.
    explicit CRectangleRecorder(Vela::Core::TArgEventProvider<C2DRectangle const&>& provider)
        : m_Provider(provider)
    {
        m_Provider.AddListener(this);
    }
    ~CRectangleRecorder() override
    {
        // The provider is held by reference and used again here, so it must outlive the recorder:
        // declare the recorder after the widget it listens to.
        Vela::Core::TIArgNotify<C2DRectangle const&>* self = this;
        m_Provider.RemoveListener(self, false);
    }
    void OnNotify(C2DRectangle const& rectangle) override { m_Rectangles.push_back(rectangle); }

    CRectangles m_Rectangles;

private:
    Vela::Core::TArgEventProvider<C2DRectangle const&>& m_Provider;
};

// A hosted root of 100 by 100 at (50, 50) in the host.
class CLightWidgetTest : public CLightWidgetTestBase
{
protected:
    void SetUp() override
    {
        CLightWidgetTestBase::SetUp();
        // A widget without a host is invisible and its invalidations reach nothing, so the root
        // gets its host before a test body starts.
        Host(m_Root);
    }

    // The rectangles the host received since the last call.
    CRectangles TakeInvalidated()
    {
        // Swapping with an empty list hands the rectangles over and empties the host's list in one
        // step, so the next call returns only what came after this one.
        CRectangles taken;
        taken.swap(m_Host.m_Invalidated);
        return taken;
    }

    // Children on a test's stack die before this member, and the member dies before the m_Host and
    // m_InputManager inherited from the base fixture.
    CTestLightWidget m_Root{{50, 50, 100, 100}};
};

TEST_F(CLightWidgetTest, StartsShownEnabledOpaqueNormalWithTheNormalCursorAndInvisibleWithoutHost)
{
    CTestLightWidget const widget({0, 0, 10, 10});
    EXPECT_TRUE(widget.IsShown());
    EXPECT_TRUE(widget.IsEnabled());
    EXPECT_TRUE(widget.GetBehaviorFlag());
    EXPECT_EQ(C2DPoint(), widget.GetPosition());
    EXPECT_EQ(1.0f, widget.GetAlpha());
    // The widget is const to show that the other getters work on a const object; GetState is
    // reached through a cast and only read.
    EXPECT_EQ(IWidgetBase::kNormal, const_cast<CTestLightWidget&>(widget).GetState().GetValue());
    ASSERT_NE(nullptr, widget.GetCursor());
    // A second request for the same cursor number is expected to give the same native object, so
    // comparing pointers is enough. The test gives its own reference back after the check.
    Object* const arrow = CreateSystemNativeCursor(0);
    EXPECT_EQ(arrow, widget.GetCursor()->GetNativeCursor());
    SendTo<void>(arrow, "release");
    EXPECT_FALSE(widget.IsVisible());
    // This widget was never passed to Host, so what it would look up through a host is null.
    EXPECT_EQ(nullptr, widget.GetHostWidget());
    EXPECT_EQ(nullptr, widget.GetInputManager());
    EXPECT_EQ(nullptr, widget.GetOwningWindow());
    EXPECT_FALSE(widget.HasFocus());
    EXPECT_FALSE(widget.IsLayerCaching());
}

TEST_F(CLightWidgetTest, AlphaIsStoredUnclampedAndChangesFireOnce)
{
    CNotificationCounter alphaChanged(m_Root.GetAlphaChangedEvent());
    // Alpha starts at 1, so the first 1.5 is a change, the second is none, and -0.25 and 0 are
    // changes again: 1, 0, 1, 1 notifications. Values beyond 0 to 1 come back exactly as given.
    float const alphas[] = {1.5f, 1.5f, -0.25f, 0.0f};
    int const notifications[] = {1, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(alphas[i]);
        m_Root.SetAlpha(alphas[i]);
        EXPECT_EQ(alphas[i], m_Root.GetAlpha());
        // Take also resets the counter, so the next round counts its own notifications only.
        EXPECT_EQ(notifications[i], alphaChanged.Take());
    }
}

TEST_F(CLightWidgetTest, AddingTheSameChildTwiceKeepsOneRecordChangesOnlyItsOwnedFlagAndInvalidatesNothing)
{
    CTestLightWidget child({10, 10, 20, 20});
    m_Root.AddChild(&child, false);
    EXPECT_EQ(CRectangles{C2DRectangle(10, 10, 20, 20)}, TakeInvalidated());

    // The child is on the stack while the root now counts as its owner, so it has to be taken out
    // again before the test ends.
    m_Root.AddChild(&child, true);
    EXPECT_EQ(CRectangles{}, TakeInvalidated());
    EXPECT_EQ(std::vector<ILightWidget*>{&child}, GetChildren(m_Root));
    // The second call made the record owning: taking the child out hands the ownership back.
    EXPECT_TRUE(m_Root.RemoveChild(&child));
}

TEST_F(CLightWidgetTest, AddChildAndSetParentGiveTheSameResultFromEitherSide)
{
    for (bool const fromParent : {true, false})
    {
        for (bool const owned : {true, false})
        {
            SCOPED_TRACE(std::string(fromParent ? "AddChild" : "SetParent") + (owned ? " owned" : " borrowed"));
            // Drops the rectangle that RemoveChild left behind in the previous round.
            TakeInvalidated();
            CTestLightWidget child({5, 6, 7, 8});
            if (fromParent)
                m_Root.AddChild(&child, owned);
            else
                child.SetParent(&m_Root, owned);
            EXPECT_EQ(&m_Root, child.GetParent());
            EXPECT_EQ(std::vector<ILightWidget*>{&child}, GetChildren(m_Root));
            EXPECT_EQ(CRectangles{C2DRectangle(5, 6, 7, 8)}, TakeInvalidated());
            // The child was given no host or input manager itself; it finds both through its new
            // parent.
            EXPECT_EQ(&m_Host, child.GetHostWidget());
            EXPECT_EQ(&m_InputManager, child.GetInputManager());
            // The answer is the flag given when the child was added, so the owned and the borrowed
            // rounds differ only here. It also takes the stack object out before it dies.
            EXPECT_EQ(owned, m_Root.RemoveChild(&child));
            EXPECT_EQ(nullptr, child.GetParent());
        }
    }
}

TEST_F(CLightWidgetTest, RemoveChildAnswersTheOwnedFlagNeverDeletesAndIgnoresStrangers)
{
    auto* const owned = new CTestLightWidget({0, 0, 10, 10});
    CTestLightWidget borrowed({20, 0, 10, 10});
    CTestLightWidget stranger({40, 0, 10, 10});
    m_Root.AddChild(owned, true);
    m_Root.AddChild(&borrowed, false);
    TakeInvalidated();
    // Counted after the four widgets exist, so a deletion inside RemoveChild would show as a lower
    // number.
    int const live = CTestLightWidget::s_Live;

    struct Case
    {
        ILightWidget* child;
        bool answer;
        // A removed child leaves a hole, so its former area is repainted; a widget that is no
        // child here leaves none.
        CRectangles invalidated;
    };
    Case const cases[] = {
        {owned, true, {{0, 0, 10, 10}}},
        {&borrowed, false, {{20, 0, 10, 10}}},
        {&stranger, false, {}},
        {owned, false, {}}, // already out
    };
    // The rows run in order on the same tree: the last one relies on the first having taken the
    // owned child out.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.child->GetPosition().GetX());
        EXPECT_EQ(c.answer, m_Root.RemoveChild(c.child));
        EXPECT_EQ(c.invalidated, TakeInvalidated());
        EXPECT_EQ(live, CTestLightWidget::s_Live);
    }
    EXPECT_EQ(std::vector<ILightWidget*>{}, GetChildren(m_Root));
    // RemoveChild handed the ownership back, so the test deletes it, and only now, because the
    // last row and its trace still use the pointer.
    delete owned;
}

TEST_F(CLightWidgetTest, SetParentMovesAChildOutOfItsOldParentAndRepaintsItsAreaThere)
{
    CTestLightWidget a({0, 0, 50, 50});
    CTestLightWidget b({50, 50, 50, 50});
    m_Root.AddChild(&a, false);
    m_Root.AddChild(&b, false);
    CTestLightWidget child({5, 5, 10, 10});
    a.AddChild(&child, false);
    TakeInvalidated();

    // The child keeps its own position (5, 5), which in B, at (50, 50), means (55, 55) in the
    // root. The flag given here replaces the borrowed one it had in A.
    child.SetParent(&b, true);
    EXPECT_EQ(std::vector<ILightWidget*>{}, GetChildren(a));
    EXPECT_EQ(std::vector<ILightWidget*>{&child}, GetChildren(b));
    EXPECT_EQ(&b, child.GetParent());
    // Its area in A, then in B, both in root coordinates.
    EXPECT_EQ((CRectangles{{5, 5, 10, 10}, {55, 55, 10, 10}}), TakeInvalidated());
    // True is the flag from SetParent. Taking the child out also keeps B from owning a stack
    // object.
    EXPECT_TRUE(b.RemoveChild(&child));
}

TEST_F(CLightWidgetTest, BringToFrontMovesTheChildToTheEndWithItsOwnedFlagAndRepaintsIt)
{
    auto* const first = new CTestLightWidget({0, 0, 10, 10});
    CTestLightWidget second({20, 0, 10, 10});
    m_Root.AddChild(first, true);
    m_Root.AddChild(&second, false);
    TakeInvalidated();

    // The end of the child list is the top of the drawing order, so the first of the two has to
    // change places with the second.
    first->BringToFront();
    EXPECT_EQ((std::vector<ILightWidget*>{&second, first}), GetChildren(m_Root));
    // Only the last rectangle is compared, which leaves open whether the reordering repaints more
    // than once on the way.
    CRectangles const invalidated = TakeInvalidated();
    ASSERT_FALSE(invalidated.empty());
    EXPECT_EQ(C2DRectangle(0, 0, 10, 10), invalidated.back());
    // True shows that the record kept its owned flag while it moved, so the caller has to delete
    // the child.
    EXPECT_TRUE(m_Root.RemoveChild(first));
    delete first;
    TakeInvalidated();

    // A root has no siblings to pass, so the call changes nothing and repaints nothing.
    m_Root.BringToFront();
    EXPECT_EQ(CRectangles{}, TakeInvalidated());
    EXPECT_EQ(nullptr, m_Root.GetParent());
}

TEST_F(CLightWidgetTest, BringToFrontKeepsTheFocus)
{
    CTestLightWidget child({0, 0, 10, 10});
    CTestLightWidget other({20, 0, 10, 10});
    m_Root.AddChild(&child, false);
    m_Root.AddChild(&other, false);
    child.SetFocus(true);

    // The new order must not cost the child its focus, even if it leaves the list for a moment and
    // is put back.
    child.BringToFront();
    EXPECT_TRUE(child.HasFocus());
}

TEST_F(CLightWidgetTest, SetHostTakesTheRootOutOfItsParentAndTheTreeFindsHostAndInputManagerThere)
{
    CTestLightWidget root({0, 0, 40, 40});
    CTestLightWidget child({0, 0, 10, 10});
    m_Root.AddChild(&root, false);
    root.AddChild(&child, false);
    // Declared after the local root, so it is destroyed before that root.
    CFakeInputManager other;

    // The root is still a child of m_Root here. Becoming hosted has to end that, or the tree would
    // have two ways up to a host.
    root.SetHost(&m_Host, &other);
    EXPECT_EQ(nullptr, root.GetParent());
    EXPECT_EQ(std::vector<ILightWidget*>{}, GetChildren(m_Root));
    EXPECT_EQ(&m_Host, child.GetHostWidget());
    EXPECT_EQ(&other, child.GetInputManager());
    // Lets go of the input manager while it still exists, since it dies before the root that would
    // go on pointing to it.
    root.SetHost(nullptr, nullptr);
}

TEST_F(CLightWidgetTest, AWidgetCannotBecomeItsOwnAncestor)
{
    CTestLightWidget child({0, 0, 10, 10});
    CTestLightWidget grandchild({0, 0, 5, 5});
    m_Root.AddChild(&child, false);
    child.AddChild(&grandchild, false);

    struct Case
    {
        char const* name;
        std::function<void()> call;
    };
    // The first two would close a loop between child and grandchild, the third a loop of one
    // widget; walking up to the host would then never end.
    Case const cases[] = {
        {"AddChild of the parent", [&] { grandchild.AddChild(&child, false); }},
        {"SetParent below itself", [&] { child.SetParent(&grandchild, false); }},
        {"AddChild of itself", [&] { child.AddChild(&child, false); }},
        {"AddChild of null", [&] { child.AddChild(nullptr, false); }},
    };
    // Each refused call must leave the tree as it was, which is also what lets the rows share one
    // tree.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.call();
        EXPECT_EQ(&m_Root, child.GetParent());
        EXPECT_EQ(&child, grandchild.GetParent());
        EXPECT_EQ(std::vector<ILightWidget*>{&grandchild}, GetChildren(child));
        EXPECT_EQ(std::vector<ILightWidget*>{}, GetChildren(grandchild));
    }
}

TEST_F(CLightWidgetTest, PositionsAddUpThroughTheAncestorsAndTheHostsViewGivesTheScreenPosition)
{
    // Across, 50 of the root, 10 of the child and 3 of the grandchild make 63; down, 50, 20 and 4
    // make 74.
    CTestLightWidget child({10, 20, 30, 30});
    CTestLightWidget grandchild({3, 4, 5, 5});
    m_Root.AddChild(&child, false);
    child.AddChild(&grandchild, false);

    // The root's own position counts: it is the position in the host.
    EXPECT_EQ(C2DPoint(63, 74), grandchild.GetPositionInWindow());
    // The host is asked for its place on the screen, so the expected point does not depend on
    // where the window stands.
    C2DPoint expected = m_Host.GetScreenPosition();
    expected += C2DVector(63, 74);
    EXPECT_EQ(expected, grandchild.GetScreenPosition());
    EXPECT_EQ(m_Window.Get(), grandchild.GetOwningWindow());
}

TEST_F(CLightWidgetTest, VisibleIsTheOwnFlagAndAVisibleHostWhateverTheParentsSay)
{
    CTestLightWidget parent({0, 0, 50, 50});
    CTestLightWidget child({0, 0, 10, 10});
    m_Root.AddChild(&parent, false);
    parent.AddChild(&child, false);

    EXPECT_TRUE(child.IsVisible());
    // Hiding a parent leaves the child's own answer at true. Code that needs to know whether a
    // widget can be seen on screen has to look at its ancestors as well.
    parent.Show(false);
    EXPECT_TRUE(child.IsVisible());
    child.Show(false);
    EXPECT_FALSE(child.IsVisible());
    // Sets the child's own flag back, so that the last check depends on the host alone.
    child.Show(true);
    m_Host.Show(false);
    EXPECT_FALSE(child.IsVisible());
}

TEST_F(CLightWidgetTest, AnInvalidationReachesTheHostInRootCoordinatesClippedAtEachLevel)
{
    CTestLightWidget child({10, 20, 50, 50});
    // Reaches from 30 to 70 in a child that is 50 wide and high, so only its first 20 by 20 can
    // show.
    CTestLightWidget grandchild({30, 30, 40, 40});
    m_Root.AddChild(&child, false);
    child.AddChild(&grandchild, false);
    TakeInvalidated();
    CRectangleRecorder rectangles(grandchild.GetInvalidatedRectEvent());
    CNotificationCounter invalidated(grandchild.GetInvalidatedEvent());

    grandchild.InvalidateRect({0, 0, 40, 40});
    // Clipped to the child (30, 30, 20, 20), moved into the root, not moved by the root's (50, 50).
    EXPECT_EQ((CRectangles{{40, 50, 20, 20}}), TakeInvalidated());
    // The widget's own event carries the rectangle as it was asked for: in its own coordinates and
    // not yet clipped by the parent.
    EXPECT_EQ((CRectangles{{0, 0, 40, 40}}), rectangles.m_Rectangles);
    EXPECT_EQ(1, invalidated.GetCount());
}

TEST_F(CLightWidgetTest, EmptyRectanglesAndInvisibleWidgetsInvalidateNothing)
{
    CTestLightWidget child({0, 0, 50, 50});
    m_Root.AddChild(&child, false);
    TakeInvalidated();
    CNotificationCounter invalidated(child.GetInvalidatedEvent());

    child.InvalidateRect({5, 5, 0, 10});
    child.InvalidateRect({5, 5, 10, 0});
    CTestLightWidget unhosted({0, 0, 10, 10});
    unhosted.InvalidateRect({0, 0, 10, 10});
    // Hiding is a change that repaints by itself, so the list and the counter are emptied before
    // the call on the hidden child.
    child.Show(false);
    TakeInvalidated();
    invalidated.Take();
    child.InvalidateRect({0, 0, 10, 10});
    EXPECT_EQ(CRectangles{}, TakeInvalidated());
    EXPECT_EQ(0, invalidated.GetCount());
}

TEST_F(CLightWidgetTest, SiblingsAboveCutWhatTheyHideFromAnInvalidation)
{
    // Only an opaque sibling hides what lies under it; a transparent one can still do so through
    // an opaque child of its own.
    enum class ESibling
    {
        Opaque,
        Transparent,
        Hidden,
        TransparentWithOpaqueChild,
    };
    struct Case
    {
        char const* name;
        C2DRectangle sibling;
        ESibling kind;
        // True puts the sibling over the invalidated child, false under it, where it can hide
        // nothing.
        bool above;
        // What is left must be one rectangle. The top band hides 10 to 20 of the child's height
        // and leaves (10, 20, 40, 30); the right band starts at 30 and leaves a width of 20. A
        // cover in the middle would leave a ring, so the whole area goes on.
        CRectangles reaching;
    };
    // The invalidated child covers (10, 10, 40, 40) of the root.
    Case const cases[] = {
        {"opaque above, covering", {0, 0, 100, 100}, ESibling::Opaque, true, {}},
        {"opaque below, covering", {0, 0, 100, 100}, ESibling::Opaque, false, {{10, 10, 40, 40}}},
        {"transparent above, covering", {0, 0, 100, 100}, ESibling::Transparent, true, {{10, 10, 40, 40}}},
        {"hidden above, covering", {0, 0, 100, 100}, ESibling::Hidden, true, {{10, 10, 40, 40}}},
        {"opaque top band", {0, 0, 100, 20}, ESibling::Opaque, true, {{10, 20, 40, 30}}},
        {"opaque right band", {30, 0, 70, 100}, ESibling::Opaque, true, {{10, 10, 20, 40}}},
        {"opaque in the middle", {20, 20, 10, 10}, ESibling::Opaque, true, {{10, 10, 40, 40}}},
        // Seen through: its child at (0, 0) in it covers the band from the top down to 30.
        {"transparent with an opaque child",
         {0, 0, 100, 100},
         ESibling::TransparentWithOpaqueChild,
         true,
         {{10, 30, 40, 20}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestLightWidget child({10, 10, 40, 40});
        CTestLightWidget sibling(c.sibling);
        // Relevant only in the last row: it hides the root's first 30 rows, so the child's 10 to
        // 50 shrinks to 30 to 50, a height of 20.
        CTestLightWidget siblingChild({0, 0, 100, 30});
        sibling.m_Drawer.m_Transparent = c.kind != ESibling::Opaque;
        sibling.Show(c.kind != ESibling::Hidden);
        if (c.kind == ESibling::TransparentWithOpaqueChild)
            sibling.AddChild(&siblingChild, false);
        // The one added later lies on top, so the order of these two calls decides which is above.
        m_Root.AddChild(c.above ? &child : &sibling, false);
        m_Root.AddChild(c.above ? &sibling : &child, false);
        TakeInvalidated();

        // Without a rectangle the whole area of the widget is invalidated.
        child.Invalidate();
        CRectangles const reaching = TakeInvalidated();
        EXPECT_EQ(c.reaching, reaching);
        // These widgets end with the round while m_Root lives on, so they are taken out before
        // they are destroyed.
        m_Root.RemoveAllChildren();
        sibling.RemoveAllChildren();
    }
}

// A skin of thousands of pictures laid out for seconds while each moved picture walked all of
// its siblings: only the 64 top ones are walked, and a widget under more repaints its whole
// area, which drawing in order covers as before.
TEST_F(CLightWidgetTest, OnlyAWidgetUnderAtMostSixtyFourSiblingsHasItsInvalidationCut)
{
    struct Case
    {
        // The cover counts as a sibling too: 63 between and the cover make 64, all of them walked,
        // so the child is found hidden. With 64 between, the cover is the 65th and the child
        // repaints its whole area.
        int between;
        CRectangles reaching;
    };
    // Between the child and the opaque cover on top: siblings that hide none of it.
    Case const cases[] = {{0, {}}, {63, {}}, {64, {{10, 10, 40, 40}}}, {500, {{10, 10, 40, 40}}}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.between);
        CTestLightWidget child({10, 10, 40, 40});
        // The root keeps plain pointers to these widgets, so they are allocated one by one and
        // stay in place while the vector grows.
        std::vector<std::unique_ptr<CTestLightWidget>> aside;
        CTestLightWidget cover({0, 0, 100, 100});
        m_Root.AddChild(&child, false);
        for (int i = 0; i < c.between; ++i)
        {
            // At (90, 90) they miss the child's area, which ends at 50, so only the cover can hide
            // it.
            aside.push_back(std::make_unique<CTestLightWidget>(C2DRectangle{90, 90, 5, 5}));
            m_Root.AddChild(aside.back().get(), false);
        }
        m_Root.AddChild(&cover, false);
        TakeInvalidated();

        child.Invalidate();
        EXPECT_EQ(c.reaching, TakeInvalidated());
        // Must come before the end of the round, which destroys the widgets the root still lists.
        m_Root.RemoveAllChildren();
    }
}

TEST_F(CLightWidgetTest, AHiddenAncestorStopsAnInvalidationAlthoughTheChildIsVisible)
{
    CTestLightWidget parent({0, 0, 50, 50});
    CTestLightWidget child({0, 0, 10, 10});
    m_Root.AddChild(&parent, false);
    parent.AddChild(&child, false);
    parent.Show(false);
    TakeInvalidated();

    // The child still calls itself visible, so what stops the invalidation has to be the hidden
    // parent met on the way up.
    ASSERT_TRUE(child.IsVisible());
    child.Invalidate();
    EXPECT_EQ(CRectangles{}, TakeInvalidated());
}

TEST_F(CLightWidgetTest, SetPositionFiresOnlyOnAChangeAndRepaintsOnlyWhileVisible)
{
    CTestLightWidget child({10, 10, 20, 20});
    m_Root.AddChild(&child, false);
    TakeInvalidated();
    CNotificationCounter positionChanged(child.GetPositionChangedEvent());
    CNotificationCounter moved(child.GetMovedEvent());

    // False means that nothing changed: the position given is the one the child already has, and a
    // move by (0, 0) likewise stays silent.
    EXPECT_FALSE(child.SetPosition({10, 10}));
    child.Move({0, 0});
    EXPECT_EQ(0, positionChanged.GetCount());
    EXPECT_EQ(0, moved.GetCount());
    EXPECT_EQ(CRectangles{}, TakeInvalidated());

    // The old area needs a repaint because the child left it and the new one because it arrived,
    // in that order.
    EXPECT_TRUE(child.SetPosition({30, 10}));
    EXPECT_EQ((CRectangles{{10, 10, 20, 20}, {30, 10, 20, 20}}), TakeInvalidated());
    EXPECT_EQ(1, positionChanged.Take());
    EXPECT_EQ(1, moved.Take());

    // A hidden widget still moves and still tells its listeners; only the repaint is left out.
    child.Show(false);
    TakeInvalidated();
    // Move adds to the position: (30, 10) and (5, 5) give (35, 15).
    child.Move({5, 5});
    EXPECT_EQ(C2DPoint(35, 15), child.GetPosition());
    EXPECT_EQ(CRectangles{}, TakeInvalidated());
    EXPECT_EQ(1, positionChanged.GetCount());
    EXPECT_EQ(1, moved.GetCount());
}

TEST_F(CLightWidgetTest, ShowRepaintsTheAreaOnEachRealChange)
{
    CTestLightWidget child({10, 10, 20, 20});
    m_Root.AddChild(&child, false);
    TakeInvalidated();
    CNotificationCounter showChanged(child.GetShowChangedEvent());

    struct Case
    {
        bool show;
        int notifications;
        CRectangles invalidated;
    };
    // Each row starts from the state the previous one left, and the child starts out shown. That
    // is why the first and third rows change nothing.
    Case const cases[] = {
        {true, 0, {}},
        {false, 1, {{10, 10, 20, 20}}},
        {false, 0, {}},
        {true, 1, {{10, 10, 20, 20}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.show);
        child.Show(c.show);
        EXPECT_EQ(c.notifications, showChanged.Take());
        EXPECT_EQ(c.invalidated, TakeInvalidated());
    }
}

TEST_F(CLightWidgetTest, OnMovedFiresInTheWidgetAndEveryDescendant)
{
    CTestLightWidget child({0, 0, 10, 10});
    CTestLightWidget grandchild({0, 0, 5, 5});
    m_Root.AddChild(&child, false);
    child.AddChild(&grandchild, false);
    // The direct child is not counted; the grandchild shows that the call goes down more than one
    // level.
    CNotificationCounter rootMoved(m_Root.GetMovedEvent());
    CNotificationCounter grandchildMoved(grandchild.GetMovedEvent());

    // Called directly, without a new position: a descendant's place in the window depends on its
    // ancestors, so it has to hear of their moves although its own position stays the same.
    m_Root.OnMoved();
    EXPECT_EQ(1, rootMoved.GetCount());
    EXPECT_EQ(1, grandchildMoved.GetCount());
}

TEST_F(CLightWidgetTest, TheDrawersRedrawAndResizeRepaintTheWidgetButFireNoSizeEventOfItsOwn)
{
    CTestLightWidget child({10, 10, 40, 40});
    m_Root.AddChild(&child, false);
    TakeInvalidated();
    CNotificationCounter sizeChanged(child.GetSizeChangedEvent());

    // The drawer knows nothing of the tree's coordinates. Its redraw comes back through the
    // widget, which repaints its whole area in the parent.
    child.m_Drawer.Redraw();
    EXPECT_EQ((CRectangles{{10, 10, 40, 40}}), TakeInvalidated());

    // The size goes on to the drawer, and the widget repaints around the change so that the strip
    // it gives up is drawn again.
    child.SetSize({20, 30});
    EXPECT_EQ(C2DSize(20, 30), child.m_Drawer.GetSize());
    // The old area, then the new one.
    EXPECT_EQ((CRectangles{{10, 10, 40, 40}, {10, 10, 20, 30}}), TakeInvalidated());
    // Zero is the rule here: code that waits for this event does not learn of a resize made
    // through SetSize.
    EXPECT_EQ(0, sizeChanged.GetCount());
}

TEST_F(CLightWidgetTest, ADisconnectedDrawerReachesNothingAndItsLastSizeStandsForIt)
{
    CTestLightWidget child({10, 10, 40, 40});
    m_Root.AddChild(&child, false);
    // From here on the widget no longer hears its drawer and answers from the size it last knew.
    child.DisconnectDrawer();
    TakeInvalidated();

    child.m_Drawer.Redraw();
    // The drawer really becomes 20 by 20, while the widget goes on answering 40 by 40 until it is
    // connected again.
    child.m_Drawer.SetSize({20, 20});
    EXPECT_EQ(CRectangles{}, TakeInvalidated());
    // What a parent asks of a widget whose drawer may be gone.
    EXPECT_EQ(C2DSize(40, 40), child.GetSize());

    // Connecting reads the drawer's present size. The single rectangle found below comes from the
    // redraw, so connecting repaints nothing.
    child.ConnectDrawer();
    EXPECT_EQ(C2DSize(20, 20), child.GetSize());
    child.m_Drawer.Redraw();
    EXPECT_EQ((CRectangles{{10, 10, 20, 20}}), TakeInvalidated());
}

TEST_F(CLightWidgetTest, HitTestsAskTheDrawerAndTheRecursiveGraphicsAlsoTheChildren)
{
    CTestLightWidget child({20, 20, 40, 40});
    m_Root.AddChild(&child, false);
    m_Root.m_Drawer.m_HitArea = {0, 0, 10, 10};
    child.m_Drawer.m_HitArea = {0, 0, 5, 5};
    // Hidden on purpose: the recursive hit test finds the child all the same.
    child.Show(false);

    struct Case
    {
        C2DPoint point;
        bool widget;
        bool recursive;
    };
    // The root answers for 0 to 10 and the child for 20 to 25. At (26, 20) the point is (6, 0) in
    // the child, just past its 5 by 5 hit area, so neither answers.
    Case const cases[] = {
        {{5, 5}, true, true},
        {{22, 22}, false, true}, // the hidden child's (2, 2)
        {{26, 20}, false, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.point.GetX());
        EXPECT_EQ(c.widget, m_Root.HitTest(c.point));
        EXPECT_EQ(c.recursive, m_Root.GetRecursiveGraphics().HitTest(c.point));
    }
}

TEST_F(CLightWidgetTest, DisabledWinsOverMouseOverWhichWinsOverFocus)
{
    struct Case
    {
        bool enabled;
        bool mouseOver;
        bool focused;
        IWidgetBase::EWidgetState state;
    };
    // The rows with several flags set show the order: mouse over hides the focus, and disabled
    // hides both.
    Case const cases[] = {
        {true, false, false, IWidgetBase::kNormal},   {true, false, true, IWidgetBase::kFocused},
        {true, true, false, IWidgetBase::kMouseOver}, {true, true, true, IWidgetBase::kMouseOver},
        {false, true, true, IWidgetBase::kDisabled},  {false, false, false, IWidgetBase::kDisabled},
        {false, false, true, IWidgetBase::kDisabled},
    };
    CTestMouseEvent const event;
    for (Case const& c : cases)
    {
        // The trace is three digits in the order of the fields: 101 is enabled, without the mouse
        // and focused.
        SCOPED_TRACE(std::to_string(c.enabled) + std::to_string(c.mouseOver) + std::to_string(c.focused));
        // A new child for each row, so no mouse-over or enabled flag carries over from the row
        // before.
        CTestLightWidget child({0, 0, 10, 10});
        m_Root.AddChild(&child, false);
        child.SetFocus(c.focused);
        if (c.mouseOver)
            child.GetMouseTarget().OnMouseEnter(event);
        // Disabling comes last, so the disabled rows cover a widget that had already been given
        // its focus and mouse-over.
        child.SetEnabled(c.enabled);
        EXPECT_EQ(c.state, child.GetState().GetValue());
        m_Root.RemoveChild(&child);
    }
}

TEST_F(CLightWidgetTest, TheStateFiresOnlyOnARealChange)
{
    CNotificationCounter state(m_Root.GetState().GetValueChangedEventProvider());
    CTestMouseEvent const event;
    Private::CDummyEvent const leave;

    m_Root.SetEnabled(true);
    // A move alone does not set mouse over, and the widget was enabled already, so neither call
    // fires.
    m_Root.GetMouseTarget().OnMouseMove(event);
    EXPECT_EQ(0, state.Take());
    m_Root.GetMouseTarget().OnMouseEnter(event);
    // The mouse is already over the widget after the enter, so this adds no second change.
    m_Root.GetMouseTarget().OnMousePosition(event);
    EXPECT_EQ(1, state.Take());
    // Focus under the mouse leaves the state at mouse over.
    m_Root.SetFocus(true);
    EXPECT_EQ(0, state.Take());
    // The focus taken under the mouse shows up now that mouse over no longer hides it.
    m_Root.GetMouseTarget().OnMouseLeave(leave);
    EXPECT_EQ(IWidgetBase::kFocused, m_Root.GetState().GetValue());
    m_Root.SetEnabled(false);
    // Two changes since the last Take: mouse over to focused, then focused to disabled.
    EXPECT_EQ(2, state.Take());
}

TEST_F(CLightWidgetTest, APressSetsMouseOverAndTakesTheFocusThroughTheInputManager)
{
    CTestMouseEvent const event({3, 4});
    struct Case
    {
        char const* name;
        // A pointer to the handler, so that both buttons run through the same checks.
        void (IMouseTarget::*press)(IMouseEvent const&);
    };
    Case const cases[] = {
        {"left", &IMouseTarget::OnLeftButtonDown},
        {"right", &IMouseTarget::OnRightButtonDown},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestLightWidget child({0, 0, 10, 10});
        m_Root.AddChild(&child, false);
        CNotificationCounter focus(child.GetFocusEvent());

        (child.GetMouseTarget().*c.press)(event);
        EXPECT_TRUE(child.IsMouseOver());
        // The input manager has to know of the focus as well, not only the widget's own flag.
        EXPECT_EQ(&child, m_InputManager.GetFocus());
        EXPECT_TRUE(child.HasFocus());
        EXPECT_EQ(1, focus.GetCount());
        // The child has the focus too, but mouse over wins in the state.
        EXPECT_EQ(IWidgetBase::kMouseOver, child.GetState().GetValue());
        m_Root.RemoveChild(&child);
    }
}

TEST_F(CLightWidgetTest, SetFocusFalseReleasesOnlyTheFocusThisWidgetHolds)
{
    CTestLightWidget child({0, 0, 10, 10});
    m_Root.AddChild(&child, false);
    m_Root.SetFocus(true);

    // The child does not hold the focus, so giving it up must not take it away from the root.
    child.SetFocus(false);
    EXPECT_EQ(&m_Root, m_InputManager.GetFocus());
    m_Root.SetFocus(false);
    EXPECT_EQ(nullptr, m_InputManager.GetFocus());
    EXPECT_EQ(IWidgetBase::kNormal, m_Root.GetState().GetValue());
}

TEST_F(CLightWidgetTest, EnteringWithFocusOnHoverTakesTheFocusOnlyInTheKeyWindow)
{
    // A second window that can be made key, which takes that role away from the window of the
    // root.
    CTestWindow other(MakeRect(500, 100, 100, 100));
    CTestMouseEvent const event;
    Private::CDummyEvent const leave;
    for (bool const key : {false, true})
    {
        SCOPED_TRACE(key);
        SendTo<void>(key ? m_Window.Get() : other.Get(), "makeKeyAndOrderFront:", static_cast<Object*>(nullptr));
        // Starts the round without focus, so the check below sees only what the enter did.
        m_Root.SetFocus(false);
        m_Root.SetFocusOnHover(true);
        CNotificationCounter hover(m_Root.GetHoverEvent());

        m_Root.GetMouseTarget().OnMouseEnter(event);
        EXPECT_EQ(key, m_Root.HasFocus());
        EXPECT_EQ(1, hover.GetCount());
        m_Root.GetMouseTarget().OnMouseLeave(leave);
        // GetCount does not reset the counter: the enter and the leave have each announced the
        // hover once.
        EXPECT_EQ(2, hover.GetCount());
    }
}

TEST_F(CLightWidgetTest, TurningFocusOnHoverOnWhileTheMouseIsOverTakesTheFocusAtOnce)
{
    CTestMouseEvent const event;
    // With focus on hover still off, entering takes no focus. Without this check the one at the
    // end would prove nothing.
    m_Root.GetMouseTarget().OnMouseEnter(event);
    ASSERT_FALSE(m_Root.HasFocus());

    // No further mouse event follows, so the setter itself has to look at whether the mouse is
    // already over.
    m_Root.SetFocusOnHover(true);
    EXPECT_TRUE(m_Root.GetFocusOnHover());
    EXPECT_TRUE(m_Root.HasFocus());
}

// Writes down the handlers that reach it and answers WantsKey with true.
class CRecordingHandler : public CMouseTarget, public CKeyboardTarget
{
public:
    CRecordingHandler()
        : CMouseTarget(nullptr)
        , CKeyboardTarget(nullptr)
    {
    }
    // Each method logs its own name, and the forwarding test compares these strings with its case
    // labels, so the two must stay the same.
    void OnLeftButtonDown(IMouseEvent const&) override { m_Calls.push_back("OnLeftButtonDown"); }
    void OnLeftButtonUp(IMouseEvent const&) override { m_Calls.push_back("OnLeftButtonUp"); }
    void OnLeftClick(IMouseEvent const&) override { m_Calls.push_back("OnLeftClick"); }
    void OnLeftDoubleClick(IMouseEvent const&) override { m_Calls.push_back("OnLeftDoubleClick"); }
    void OnRightButtonDown(IMouseEvent const&) override { m_Calls.push_back("OnRightButtonDown"); }
    void OnRightButtonUp(IMouseEvent const&) override { m_Calls.push_back("OnRightButtonUp"); }
    void OnRightClick(IMouseEvent const&) override { m_Calls.push_back("OnRightClick"); }
    void OnRightDoubleClick(IMouseEvent const&) override { m_Calls.push_back("OnRightDoubleClick"); }
    void OnMouseEnter(IMouseEvent const&) override { m_Calls.push_back("OnMouseEnter"); }
    void OnMouseMove(IMouseEvent const&) override { m_Calls.push_back("OnMouseMove"); }
    void OnMousePosition(IMouseEvent const&) override { m_Calls.push_back("OnMousePosition"); }
    void OnMouseLeave(IEvent const&) override { m_Calls.push_back("OnMouseLeave"); }
    void OnMouseDrag(IMouseEvent const&) override { m_Calls.push_back("OnMouseDrag"); }
    void OnMouseWheel(IMouseWheelEvent const&) override { m_Calls.push_back("OnMouseWheel"); }
    void OnKeyDown(IKeyEvent const&) override { m_Calls.push_back("OnKeyDown"); }
    void OnKeyUp(IKeyEvent const&) override { m_Calls.push_back("OnKeyUp"); }
    void OnKeyNotify(IKeyEvent const&) override { m_Calls.push_back("OnKeyNotify"); }
    bool WantsKey(IKeyEvent const&) override
    {
        m_Calls.push_back("WantsKey");
        // A widget without a handler answers false, so true can only have come from here.
        return true;
    }
    void OnFocusGained(IEvent const&) override { m_Calls.push_back("OnFocusGained"); }
    void OnFocusLost(IEvent const&) override { m_Calls.push_back("OnFocusLost"); }

    std::vector<std::string> m_Calls;
};

// Counts the events of the event-received event.
class CEventCounter : public Vela::Core::TIArgNotify<IEvent const&>
{
public:
    void OnNotify(IEvent const&) override { ++m_Count; }
    int m_Count = 0;
};

TEST_F(CLightWidgetTest, EveryHandlerReachesTheForwardersHandlerAndTheEventReceivedEvent)
{
    CTestMouseEvent const mouse({7, 8});
    CTestWheelEvent const wheel;
    CTestKeyEvent const key;
    Private::CDummyEvent const plain;
    CRecordingHandler handler;
    // One object serves both forwarders, so mouse and keyboard calls end up in one list in the
    // order they arrive.
    m_Root.GetMouseForwarder().SetHandler(&handler);
    m_Root.GetKeyboardForwarder().SetHandler(&handler);
    CEventCounter received;
    m_Root.GetEventReceivedEvent().AddListener(&received);
    IMouseTarget& mouseTarget = m_Root.GetMouseTarget();
    IKeyboardTarget& keyboardTarget = m_Root.GetKeyboardTarget();

    struct Case
    {
        char const* handler;
        std::function<void()> call;
    };
    // The label is the string the handler is expected to log first for the call beside it.
    Case const cases[] = {
        {"OnLeftButtonDown", [&] { mouseTarget.OnLeftButtonDown(mouse); }},
        {"OnLeftButtonUp", [&] { mouseTarget.OnLeftButtonUp(mouse); }},
        {"OnLeftClick", [&] { mouseTarget.OnLeftClick(mouse); }},
        {"OnLeftDoubleClick", [&] { mouseTarget.OnLeftDoubleClick(mouse); }},
        {"OnRightButtonDown", [&] { mouseTarget.OnRightButtonDown(mouse); }},
        {"OnRightButtonUp", [&] { mouseTarget.OnRightButtonUp(mouse); }},
        {"OnRightClick", [&] { mouseTarget.OnRightClick(mouse); }},
        {"OnRightDoubleClick", [&] { mouseTarget.OnRightDoubleClick(mouse); }},
        {"OnMouseEnter", [&] { mouseTarget.OnMouseEnter(mouse); }},
        {"OnMouseMove", [&] { mouseTarget.OnMouseMove(mouse); }},
        {"OnMousePosition", [&] { mouseTarget.OnMousePosition(mouse); }},
        {"OnMouseLeave", [&] { mouseTarget.OnMouseLeave(plain); }},
        {"OnMouseDrag", [&] { mouseTarget.OnMouseDrag(mouse); }},
        {"OnMouseWheel", [&] { mouseTarget.OnMouseWheel(wheel); }},
        {"OnKeyDown", [&] { keyboardTarget.OnKeyDown(key); }},
        {"OnKeyUp", [&] { keyboardTarget.OnKeyUp(key); }},
        {"OnKeyNotify", [&] { keyboardTarget.OnKeyNotify(key); }},
        {"WantsKey", [&] { EXPECT_TRUE(keyboardTarget.WantsKey(key)); }},
        {"OnFocusGained", [&] { keyboardTarget.OnFocusGained(plain); }},
        {"OnFocusLost", [&] { keyboardTarget.OnFocusLost(plain); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.handler);
        handler.m_Calls.clear();
        received.m_Count = 0;
        c.call();
        // A press also takes the focus, which the input manager announces to the keyboard side.
        ASSERT_FALSE(handler.m_Calls.empty());
        // Only the first entry has to match, since a press goes on to log the focus it gains.
        EXPECT_EQ(c.handler, handler.m_Calls.front());
        // The event fires once for each call the handler got, the additional focus calls included.
        EXPECT_EQ(int(handler.m_Calls.size()), received.m_Count);
        // Gives the focus up so that the next press can gain it again. Whatever this logs is
        // cleared at the start of the next round.
        m_InputManager.SetFocus(nullptr);
    }
    // The counter ends with this test body while m_Root lives on, so it must not stay in the
    // listener list.
    Vela::Core::TIArgNotify<IEvent const&>* listener = &received;
    m_Root.GetEventReceivedEvent().RemoveListener(listener, false);
}

TEST_F(CLightWidgetTest, WithoutAHandlerNoKeyIsWantedAndTheMousePositionIsAnnounced)
{
    CTestKeyEvent const key;
    // No handler was set in this test, so the widget answers for itself and declines the key.
    EXPECT_FALSE(m_Root.GetKeyboardTarget().WantsKey(key));

    struct CPositionRecorder : Vela::Core::TIArgNotify<C2DPoint const&>
    {
        void OnNotify(C2DPoint const& point) override { m_Points.push_back(point); }
        std::vector<C2DPoint> m_Points;
    } positions;
    m_Root.GetMousePositionEvent().AddListener(&positions);
    // No enter was sent before: a position event is enough to set mouse over, which a plain move
    // is not.
    m_Root.GetMouseTarget().OnMousePosition(CTestMouseEvent({12, 13}));
    EXPECT_EQ(std::vector<C2DPoint>{C2DPoint(12, 13)}, positions.m_Points);
    EXPECT_TRUE(m_Root.IsMouseOver());
    Vela::Core::TIArgNotify<C2DPoint const&>* listener = &positions;
    // The recorder is a local that dies before m_Root, so it is taken off the event first.
    m_Root.GetMousePositionEvent().RemoveListener(listener, false);
}

TEST_F(CLightWidgetTest, SetCursorKeepsAClone)
{
    Object* const native = CreateSystemNativeCursor(3);
    CCursor cursor(native);
    m_Root.SetCursor(&cursor);
    ASSERT_NE(nullptr, m_Root.GetCursor());
    // Another cursor object around the same native cursor: the caller's can go away without the
    // widget noticing.
    EXPECT_NE(static_cast<ICursor*>(&cursor), m_Root.GetCursor());
    EXPECT_EQ(native, m_Root.GetCursor()->GetNativeCursor());
    // The cursor held, given again, is cloned before it goes.
    m_Root.SetCursor(m_Root.GetCursor());
    EXPECT_EQ(native, m_Root.GetCursor()->GetNativeCursor());
    // Null takes the cursor away altogether; the arrow a new widget starts with does not come
    // back.
    m_Root.SetCursor(nullptr);
    EXPECT_EQ(nullptr, m_Root.GetCursor());
}
}
}
}
