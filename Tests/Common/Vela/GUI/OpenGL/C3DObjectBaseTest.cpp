/*
 * Checks how a tree of 3D objects draws, passes change events upwards and owns its children, using
 * probes that log their drawing and count their deletion. The fixture owns only the root and
 * reaches the other objects through raw pointers into the tree. Draw replays the tree into a fresh
 * recording, while TakeChanges empties the event counters, so a test discards the events of its
 * own preparation before it measures.
 */
#include "Vela/GUI/OpenGL/C3DObjectBase.h"

#include "C3DProbeObject.h"
#include "Support/NotificationCounter.h"
#include "Vela/GUI/OpenGL/C3DCompositeObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Vela::GUI::OpenGL::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Strings = std::vector<std::string>;

// root > parent > child, with a sibling of the parent after it; each object's change events
// are counted.
class C3DObjectBaseTest : public ::testing::Test
{
protected:
    C3DObjectBaseTest()
    {
        m_Root = std::make_unique<C3DProbeObject>("root", m_Deleted);
        auto parent = std::make_unique<C3DProbeObject>("parent", m_Deleted);
        auto child = std::make_unique<C3DProbeObject>("child", m_Deleted);
        auto sibling = std::make_unique<C3DProbeObject>("sibling", m_Deleted);
        // The raw pointers are taken before the moves below, which leave the unique_ptrs empty;
        // they stay valid as long as the root keeps the tree.
        m_Parent = parent.get();
        m_Child = child.get();
        m_Sibling = sibling.get();
        m_Parent->AddChild(std::move(child));
        m_Root->AddChild(std::move(parent));
        m_Root->AddChild(std::move(sibling));
        // Attached once the tree is complete, so the AddChild calls above are not counted. The
        // sibling has no counter, hence three counts for four objects.
        for (C3DProbeObject* object : {m_Root.get(), m_Parent, m_Child})
            m_Changes.push_back(std::make_unique<Vela::Testing::CNotificationCounter>(object->GetChangedEvent()));
    }

    Strings Draw()
    {
        Vela::Testing::C3DRecordingDrawing drawing;
        m_Root->Draw(drawing);
        return drawing.m_Calls;
    }

    // The change events since the last call: root, parent, child.
    std::vector<int> TakeChanges()
    {
        std::vector<int> counts;
        for (std::unique_ptr<Vela::Testing::CNotificationCounter> const& counter : m_Changes)
            counts.push_back(counter->Take());
        return counts;
    }

    // Declared before the root, so it outlives the probes, whose destructors increment it through
    // a reference.
    int m_Deleted = 0;
    std::unique_ptr<C3DProbeObject> m_Root;
    C3DProbeObject* m_Parent = nullptr;
    C3DProbeObject* m_Child = nullptr;
    C3DProbeObject* m_Sibling = nullptr;
    // Before the tree goes.
    std::vector<std::unique_ptr<Vela::Testing::CNotificationCounter>> m_Changes;
};

TEST_F(C3DObjectBaseTest, DrawingTranslatesAndDrawsTheContentThenTheVisibleChildrenInTheOrderAdded)
{
    m_Root->SetPosition(1.0f, 2.0f, 3.0f);
    m_Sibling->SetPosition(0.5f, 0.0f, -1.0f);
    EXPECT_EQ(
        (Strings{"push", "translate 1 2 3", "root 1", "push", "translate 0 0 0", "parent 1", "push", "translate 0 0 0",
                 "child 1", "pop", "pop", "push", "translate 0.5 0 -1", "sibling 1", "pop", "pop"}),
        Draw());
    // A hidden object draws nothing, its children included, whatever their own flags.
    m_Parent->SetVisible(false);
    EXPECT_EQ((Strings{"push", "translate 1 2 3", "root 1", "push", "translate 0.5 0 -1", "sibling 1", "pop", "pop"}),
              Draw());
}

TEST_F(C3DObjectBaseTest, ChangesReachTheRootOnlyThroughVisibleObjects)
{
    struct Step
    {
        char const* name;
        std::function<void()> change;
        std::vector<int> changes; // root, parent, child
    };
    // The steps build on each other, so their order matters. With the parent hidden, showing the
    // child gives {0, 0, 1}: the child's own event fires but goes no further up. Hiding an object
    // is itself still reported to the root. Setting the same position counts as a change, setting
    // the same opacity does not.
    Step const steps[] = {
        {"hiding the child", [&] { m_Child->SetVisible(false); }, {1, 1, 1}},
        {"the same flag again", [&] { m_Child->SetVisible(false); }, {0, 0, 0}},
        {"the opacity of the hidden child", [&] { m_Child->SetOpacity(0.5f); }, {0, 0, 0}},
        {"the same opacity on the root", [&] { m_Root->SetOpacity(1.0f); }, {0, 0, 0}},
        {"a NaN opacity", [&] { m_Root->SetOpacity(std::numeric_limits<float>::quiet_NaN()); }, {0, 0, 0}},
        {"hiding the parent", [&] { m_Parent->SetVisible(false); }, {1, 1, 0}},
        {"showing the child under the hidden parent", [&] { m_Child->SetVisible(true); }, {0, 0, 1}},
        {"the child's same position", [&] { m_Child->SetPosition(0.0f, 0.0f, 0.0f); }, {0, 0, 1}},
        {"showing the parent", [&] { m_Parent->SetVisible(true); }, {1, 1, 0}},
        {"the child's same position again", [&] { m_Child->SetPosition(0.0f, 0.0f, 0.0f); }, {1, 1, 1}},
        {"the opacity of the visible parent", [&] { m_Parent->SetOpacity(0.25f); }, {1, 1, 0}},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(step.changes, TakeChanges());
    }
    // The opacity set while hidden is the one drawn.
    Strings const calls = Draw();
    // The child can be drawn here because later steps showed it and its parent again. Its entry
    // has its own opacity, 0.5, not multiplied by the parent's 0.25.
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "child 0.5"));
    // The NaN step left the root's opacity as it was.
    EXPECT_EQ(1.0f, m_Root->GetOpacity());
}

TEST_F(C3DObjectBaseTest, AddingAChildFiresTheChangeEventAndANullChildIsIgnored)
{
    m_Root->SetVisible(false);
    // Drops the event from hiding the root, so that the count of 1 below comes from the added
    // child alone; a null child that fired too would make it 2.
    TakeChanges();
    // Fired even while hidden: the view redraws once the root shows again anyway.
    m_Root->AddChild(std::make_unique<C3DCompositeObject>());
    m_Root->AddChild(nullptr);
    EXPECT_EQ((std::vector<int>{1, 0, 0}), TakeChanges());
}

TEST_F(C3DObjectBaseTest, DeletingTheRootDeletesEveryObjectOnce)
{
    // The counters are attached to the objects' events, so they go first.
    m_Changes.clear();
    m_Root.reset();
    // One for each probe: root, parent, child and sibling.
    EXPECT_EQ(4, m_Deleted);
}
}
}
}
