#include "Vela/GUI/OpenGL/CGUI3DObjectViewer.h"

#include "C3DProbeObject.h"
#include "GLCallCounter.h"
#include "OpenGLTestObjects.h"
#include "ShownViewTest.h"
#include "Vela/GUI/OpenGL/C3DCompositeObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Vela::GUI::OpenGL::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A viewer of root > child in a shown window of the in-memory window system, which has no
// OpenGL: the viewer's passes run, and the scene's OpenGL calls reach the counting stand-in
// only when the test draws it.
class CGUI3DObjectViewerTest : public ShownViewTest
{
protected:
    void SetUp() override
    {
        ShownViewTest::SetUp();
        if (HasFatalFailure())
            return;
        auto root = std::make_unique<C3DProbeObject>("root", m_Deleted);
        auto child = std::make_unique<C3DProbeObject>("child", m_Deleted);
        m_Root = root.get();
        m_Child = child.get();
        m_Root->AddChild(std::move(child));
        m_Viewer = std::make_unique<CCountingViewer>(std::move(root));
        m_Viewer->SetSize({200, 100});
        ASSERT_TRUE(m_Viewer->CreateInWidget(*m_Parent));
        Display();
        m_Viewer->m_Draws = 0;
    }

    void TearDown() override
    {
        m_Viewer.reset();
        m_Window.reset();
    }

    int m_Deleted = 0;
    C3DProbeObject* m_Root = nullptr;
    C3DProbeObject* m_Child = nullptr;
    std::unique_ptr<CCountingViewer> m_Viewer;
};

TEST_F(CGUI3DObjectViewerTest, ChangesThatReachTheRootRedrawTheViewOnce)
{
    struct Case
    {
        char const* name;
        std::function<void()> change;
        int draws;
    };
    auto grandchild = std::make_unique<C3DCompositeObject>();
    C3DCompositeObject* const added = grandchild.get();
    Case const cases[] = {
        {"the child's opacity", [&] { m_Child->SetOpacity(0.5f); }, 1},
        {"a grandchild added", [&] { m_Child->AddChild(std::move(grandchild)); }, 1},
        {"hiding the child", [&] { m_Child->SetVisible(false); }, 1},
        {"the position of a grandchild under the hidden child", [&] { added->SetPosition(1.0f, 0.0f, 0.0f); }, 0},
        {"hiding the root", [&] { m_Root->SetVisible(false); }, 1},
        {"nothing", [] {}, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.change();
        Display();
        EXPECT_EQ(c.draws, m_Viewer->m_Draws);
        m_Viewer->m_Draws = 0;
    }
}

TEST_F(CGUI3DObjectViewerTest, TheSceneDrawsTheRootOnlyWhileItIsVisible)
{
    ResetGLCallCount();
    m_Viewer->DrawScene();
    // The root's and the child's push, translation and pop.
    EXPECT_EQ(6, GetGLCallCount());
    m_Root->SetVisible(false);
    ResetGLCallCount();
    m_Viewer->DrawScene();
    EXPECT_EQ(0, GetGLCallCount());
}

TEST_F(CGUI3DObjectViewerTest, DeletingTheViewerDeletesEveryObjectOnce)
{
    m_Viewer.reset();
    EXPECT_EQ(2, m_Deleted);
    // A viewer given no root draws an empty group.
    CCountingViewer viewer(nullptr);
    EXPECT_TRUE(viewer.GetObject().IsVisible());
}
}
}
}
