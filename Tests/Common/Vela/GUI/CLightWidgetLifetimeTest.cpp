/*
 * Deletes, removes and moves light widgets while they hold the focus, capture and hover, and
 * checks that the input manager and the child lists keep no pointer to a widget that is gone. A
 * typical test builds a small tree under the hosted m_Root, turns one widget into the holder with
 * MakeHolder, takes it or an ancestor away, then calls ExpectNoHolder and RouteEverything. The
 * order matters: the routed events come after the removal, so that a stale pointer would be used
 * and noticed.
 */
#include "Vela/GUI/CLightWidget.h"

#include "LightWidgetTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Widgets that go while they hold the focus, the capture or the hover, or while they are in a
// list: run under AddressSanitizer, a routed event or an invalidation that reached freed memory
// fails the test.
namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
class CLightWidgetLifetimeTest : public CLightWidgetTestBase
{
protected:
    void SetUp() override
    {
        CLightWidgetTestBase::SetUp();
        Host(m_Root);
    }

    // Gives the widget the focus, then the hover and the capture by a press.
    void MakeHolder(ILightWidget& widget)
    {
        // The focus is set on its own because the press is only relied on for the hover and the
        // capture.
        widget.SetFocus(true);
        m_InputManager.EnterAndPress(widget, m_Mouse);
        ASSERT_EQ(&widget, m_InputManager.GetFocus());
    }

    void ExpectNoHolder() const
    {
        EXPECT_EQ(nullptr, m_InputManager.GetFocus());
        EXPECT_EQ(nullptr, m_InputManager.GetCapture());
        EXPECT_EQ(nullptr, m_InputManager.GetHover());
    }

    // Every event that goes to a holder, as the host routes them.
    void RouteEverything()
    {
        m_InputManager.RouteButtonUp(m_Mouse);
        m_InputManager.RouteMouseLeave(m_Leave);
        m_InputManager.RouteKey(m_Key);
        m_InputManager.RouteWheel(m_Wheel);
    }

    // A member of the derived class, so it is destroyed before the host and input manager of the
    // base, which it is still linked to.
    CTestLightWidget m_Root{{0, 0, 100, 100}};
    CTestMouseEvent const m_Mouse{{5, 5}};
    Private::CDummyEvent const m_Leave{};
    CTestKeyEvent const m_Key{};
    CTestWheelEvent const m_Wheel{};
};

TEST_F(CLightWidgetLifetimeTest, ADeletedHolderLeavesItsListAndTheInputManagerAndLaterEventsReachNoFreedMemory)
{
    // A direct delete must take the widget off its parent's list in both cases; an owned entry
    // left behind would be deleted again by the parent.
    for (bool const owned : {true, false})
    {
        SCOPED_TRACE(owned);
        CTestLightWidget below({0, 0, 50, 50});
        auto* const holder = new CTestLightWidget({10, 10, 20, 20});
        m_Root.AddChild(&below, false);
        m_Root.AddChild(holder, owned);
        MakeHolder(*holder);
        // Drops what building the tree and pressing caused, so that only the deletion's own
        // repaint is compared below.
        m_Host.m_Invalidated.clear();

        delete holder;
        ExpectNoHolder();
        EXPECT_EQ(std::vector<ILightWidget*>{&below}, GetChildren(m_Root));
        EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(10, 10, 20, 20)}, m_Host.m_Invalidated);
        RouteEverything();
        // Climbs past the place where the deleted widget lay above it.
        m_Host.m_Invalidated.clear();
        below.Invalidate();
        EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 50, 50)}, m_Host.m_Invalidated);
        // Leaves the root empty for the second pass, which again expects one child after the
        // deletion.
        m_Root.RemoveChild(&below);
    }
}

TEST_F(CLightWidgetLifetimeTest, AGrandchildHolderDeletedWithItsOwnedParentLeavesNoHolderBehind)
{
    struct Case
    {
        char const* name;
        std::function<void(CTestLightWidget* parent)> remove;
    };
    // The parent goes either by a direct delete or through the root that owns it; both must
    // destroy its two children as well.
    Case const cases[] = {
        {"parent deleted", [](CTestLightWidget* parent) { delete parent; }},
        {"all children of the root removed", [this](CTestLightWidget*) { m_Root.RemoveAllChildren(); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        int const live = CTestLightWidget::s_Live;
        auto* const parent = new CTestLightWidget({10, 10, 50, 50});
        m_Root.AddChild(parent, true);
        // A sibling ahead of the holder, so the parent has more than one owned child to delete.
        parent->AddChild(new CTestLightWidget({0, 0, 10, 10}), true);
        auto* const grandchild = new CTestLightWidget({20, 20, 10, 10});
        parent->AddChild(grandchild, true);
        MakeHolder(*grandchild);

        c.remove(parent);
        // Three widgets were made in this pass, so a count back at its start means that none
        // leaked.
        EXPECT_EQ(live, CTestLightWidget::s_Live);
        ExpectNoHolder();
        RouteEverything();
        EXPECT_EQ(std::vector<ILightWidget*>{}, GetChildren(m_Root));
    }
}

TEST_F(CLightWidgetLifetimeTest, DeletingAHostedRootThatHoldsTheFocusLeavesNoHolder)
{
    auto* const root = new CTestLightWidget({0, 0, 40, 40});
    Host(*root);
    auto* const child = new CTestLightWidget({0, 0, 10, 10});
    root->AddChild(child, true);
    // The holder is the owned child, so deleting the root has to clear a holder further down the
    // tree.
    MakeHolder(*child);

    delete root;
    ExpectNoHolder();
    RouteEverything();
}

TEST_F(CLightWidgetLifetimeTest, AHolderTakenOutOfTheTreeWithItsParentIsForgottenAndKeepsItsOwnLinks)
{
    // Declared outside the loop so that both outlive the parent of each pass, which is linked to
    // one of them in the last two cases.
    CTestLightWidget elsewhere({0, 0, 10, 10});
    CFakeInputManager otherManager;
    struct Case
    {
        char const* name;
        std::function<void(CTestLightWidget& parent)> takeOut;
    };
    // Three ways to leave the input manager's tree without being deleted. The last passes the same
    // host with another input manager, so a change of manager alone must make the old one let go.
    Case const cases[] = {
        {"RemoveChild", [this](CTestLightWidget& parent) { m_Root.RemoveChild(&parent); }},
        {"SetParent out of the tree", [&](CTestLightWidget& parent) { parent.SetParent(&elsewhere, false); }},
        {"SetHost of another host", [&](CTestLightWidget& parent) { parent.SetHost(&m_Host, &otherManager); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestLightWidget parent({10, 10, 50, 50});
        CTestLightWidget grandchild({0, 0, 10, 10});
        m_Root.AddChild(&parent, false);
        parent.AddChild(&grandchild, false);
        MakeHolder(grandchild);

        c.takeOut(parent);
        ExpectNoHolder();
        RouteEverything();
        // Only the link above the parent was cut; the links between the parent and its child must
        // survive.
        EXPECT_EQ(&parent, grandchild.GetParent());
        EXPECT_EQ(std::vector<ILightWidget*>{&grandchild}, GetChildren(parent));
        EXPECT_FALSE(grandchild.HasFocus());
        parent.SetHost(nullptr, nullptr);
    }
}

TEST_F(CLightWidgetLifetimeTest, MovingAHolderWithinItsTreeKeepsItAsHolder)
{
    CTestLightWidget from({0, 0, 50, 50});
    CTestLightWidget to({50, 50, 50, 50});
    CTestLightWidget holder({0, 0, 10, 10});
    m_Root.AddChild(&from, false);
    m_Root.AddChild(&to, false);
    from.AddChild(&holder, false);
    MakeHolder(holder);
    // Taken after the press, so any difference comes from SetParent. Detaching first and attaching
    // afterwards would make the manager forget the holder in between, and the count would show it.
    int const forgotten = m_InputManager.GetForgottenCount();

    holder.SetParent(&to, false);
    EXPECT_EQ(&holder, m_InputManager.GetFocus());
    EXPECT_EQ(&holder, m_InputManager.GetCapture());
    EXPECT_EQ(forgotten, m_InputManager.GetForgottenCount());
    m_Root.RemoveAllChildren();
}

TEST_F(CLightWidgetLifetimeTest, RemoveAllChildrenRepaintsEachAreaDeletesTheOwnedAndUnlinksTheBorrowed)
{
    int const live = CTestLightWidget::s_Live;
    CTestLightWidget borrowed({0, 0, 10, 10});
    CTestLightWidget borrowedChild({0, 0, 5, 5});
    borrowed.AddChild(&borrowedChild, false);
    m_Root.AddChild(new CTestLightWidget({20, 20, 10, 10}), true);
    m_Root.AddChild(&borrowed, false);
    // The holder sits below the borrowed child, so unlinking that child must also release what its
    // subtree holds.
    MakeHolder(borrowedChild);
    m_Host.m_Invalidated.clear();

    m_Root.RemoveAllChildren();
    // The areas come in the order of the list, and the nested child adds none of its own.
    EXPECT_EQ((std::vector<C2DRectangle>{{20, 20, 10, 10}, {0, 0, 10, 10}}), m_Host.m_Invalidated);
    // The two borrowed widgets were created after the count was taken and remain; the owned one is
    // gone.
    EXPECT_EQ(live + 2, CTestLightWidget::s_Live);
    EXPECT_EQ(nullptr, borrowed.GetParent());
    EXPECT_EQ(nullptr, borrowed.GetInputManager());
    ExpectNoHolder();
}

TEST_F(CLightWidgetLifetimeTest, ABorrowedChildOfADeletedWidgetHasNoParentLinkLeft)
{
    // Outlives the inner block, so its parent is destroyed first.
    CTestLightWidget borrowed({0, 0, 10, 10});
    {
        CTestLightWidget parent({10, 10, 50, 50});
        m_Root.AddChild(&parent, false);
        parent.AddChild(&borrowed, false);
    }
    EXPECT_EQ(nullptr, borrowed.GetParent());
    EXPECT_EQ(std::vector<ILightWidget*>{}, GetChildren(m_Root));
    // Invalidation climbs the parent links, so a leftover link would lead to the destroyed parent.
    borrowed.Invalidate();
    // Nothing hid the widget; it is invisible because it no longer belongs to a hosted tree.
    EXPECT_FALSE(borrowed.IsVisible());
}
}
}
}
