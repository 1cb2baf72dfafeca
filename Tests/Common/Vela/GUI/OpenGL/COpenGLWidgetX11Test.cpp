#include "Vela/GUI/OpenGL/COpenGLWidget.h"

#include "OpenGLTestObjects.h"
#include "Platform/Cocoa/OpenGL.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11HostGLContext.h"

#include <memory>

namespace Vela::GUI::OpenGL::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa::Testing;
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;
using Strings = std::vector<std::string>;

std::uint32_t constexpr kRed = 0xFF0000U;
std::uint32_t constexpr kBlack = 0x000000U;

// An editor open in the test host's parent window, whose host view gets a 3D view of 300 by
// 200 at (20, 30).
class COpenGLWidgetX11Test : public Platform::Cocoa::Testing::X11EditorTest
{
protected:
    void SetUp() override
    {
        X11EditorTest::SetUp();
        if (!IsReady())
            return;
        m_Parent = CWidgetAdapter::GetWidgetForView(m_HostView);
        ASSERT_NE(nullptr, m_Parent);
        m_View->SetPosition({20, 30});
        m_View->SetSize({300, 200});
    }

    void TearDown() override
    {
        Platform::Cocoa::Testing::KeepOpenGLDriversLoaded();
        Platform::Cocoa::RefuseOpenGLPixelFormats(0);
        m_Log.reset();
        m_View.reset();
        X11EditorTest::TearDown();
    }

    // Creates the view and waits for its first frame.
    void CreateAndShow()
    {
        ASSERT_TRUE(m_View->CreateInWidget(*m_Parent));
        ASSERT_TRUE(RunUntilTrue([&] { return m_View->m_Draws > 0; }));
    }

    // Waits for the next frame after the call.
    bool RendersAfter(std::function<void()> const& change)
    {
        int const draws = m_View->m_Draws;
        change();
        return RunUntilTrue([&] { return m_View->m_Draws > draws; });
    }

    OSXGUIUtils::CAutoreleasePool const m_Pool;
    IWidget* m_Parent = nullptr;
    std::unique_ptr<CProbeView> m_View = std::make_unique<CProbeView>();
    std::unique_ptr<CViewLog> m_Log = std::make_unique<CViewLog>(*m_View);
};

TEST_F(COpenGLWidgetX11Test, FirstPassReshapesBeforeRenderingLaterPassesRenderAndFrameChangesReshape)
{
    if (!IsReady())
        return;
    CreateAndShow();
    EXPECT_EQ((Strings{"Reshape", "Render"}), m_View->TakeCalls());
    ASSERT_TRUE(RendersAfter([&] { m_View->Invalidate(); }));
    EXPECT_EQ((Strings{"Render"}), m_View->TakeCalls());
    ASSERT_TRUE(RendersAfter([&] { m_View->SetSize({250, 150}); }));
    EXPECT_EQ((Strings{"Reshape", "Render"}), m_View->TakeCalls());
    EXPECT_STRNE("", m_View->GetGLVendor());
    EXPECT_STRNE("", m_View->GetGLRenderer());
    EXPECT_STRNE("", m_View->GetGLVersion());
}

TEST_F(COpenGLWidgetX11Test, ViewNeverShownNeverRendersAndReshapesOnlyForAFrameChange)
{
    if (!IsReady())
        return;
    m_View->Show(false);
    ASSERT_TRUE(m_View->CreateInWidget(*m_Parent));
    m_View->Invalidate();
    RunPasses(5);
    EXPECT_TRUE(m_View->TakeCalls().empty());
    EXPECT_STRNE("", m_View->GetGLVendor());
    // Before the first drawing the frame change still sets the projection up.
    m_View->SetSize({250, 150});
    RunPasses(5);
    EXPECT_EQ((Strings{"Reshape"}), m_View->TakeCalls());
    EXPECT_EQ(0, m_View->m_Draws);
}

TEST_F(COpenGLWidgetX11Test, RenderThatClearsToRedReadsBackRedAndShowsRedInTheEditor)
{
    if (!IsReady())
        return;
    m_View->m_ClearToRed = true;
    CreateAndShow();
    EXPECT_EQ(255, m_View->m_Middle[0]);
    EXPECT_EQ(0, m_View->m_Middle[1]);
    EXPECT_EQ(0, m_View->m_Middle[2]);
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(170, 130) == kRed; }));
    // The view covers (20, 30) to (319, 229) of the editor.
    EXPECT_EQ(kRed, ParentPixel(20, 30));
    EXPECT_EQ(kRed, ParentPixel(319, 229));
    EXPECT_NE(kRed, ParentPixel(19, 30));
    EXPECT_NE(kRed, ParentPixel(320, 229));
}

TEST_F(COpenGLWidgetX11Test, DefaultSceneShowsThePyramidLeftAndTheCubeRightOnBlack)
{
    if (!IsReady())
        return;
    m_View->SetDefaultTz(-7.0f);
    m_View->ResetView();
    CreateAndShow();
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(20 + 5, 30 + 5) == kBlack; }));
    // At a depth of 7 (the cube's front face 6 away) the cube's red front face lies about 0.4
    // of the half width right of the middle, the pyramid as far left.
    std::uint32_t const cube = ParentPixel(20 + 210, 30 + 100);
    std::uint32_t const pyramid = ParentPixel(20 + 90, 30 + 110);
    EXPECT_EQ(kRed, cube);
    EXPECT_NE(kBlack, pyramid);
    EXPECT_NE(kRed, pyramid);
    EXPECT_EQ(kBlack, ParentPixel(20 + 150, 30 + 100));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-opengl-scene.png"));
}

TEST_F(COpenGLWidgetX11Test, HostsOwnContextIsCurrentAgainAfterTheDrawingPass)
{
    if (!IsReady())
        return;
    Platform::Cocoa::Testing::CX11HostGLContext const hostContext(m_Display);
    ASSERT_TRUE(hostContext.IsMade());
    CreateAndShow();
    EXPECT_TRUE(hostContext.IsCurrent());
}

TEST_F(COpenGLWidgetX11Test, WhenTheFirstPixelFormatFailsTheNextListsAreTaken)
{
    if (!IsReady())
        return;
    struct Case
    {
        int refused;
        int sampleBuffers;
    };
    // The second list still multisamples; the third does not.
    Case const cases[] = {{1, 1}, {2, 0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.refused);
        CProbeView view;
        view.m_ClearToRed = true;
        view.SetSize({40, 30});
        Platform::Cocoa::RefuseOpenGLPixelFormats(c.refused);
        ASSERT_TRUE(view.CreateInWidget(*m_Parent));
        ASSERT_TRUE(RunUntilTrue([&] { return view.m_Draws > 0; }));
        EXPECT_STRNE("", view.GetGLVendor());
        EXPECT_EQ(c.sampleBuffers, view.m_SampleBuffers);
        EXPECT_EQ(255, view.m_Middle[0]);
    }
}

TEST_F(COpenGLWidgetX11Test, LeftDragTurnsTheSceneAsOneGestureAndControlDragPans)
{
    if (!IsReady())
        return;
    m_View->SetDefaultTz(-5.0f);
    m_View->ResetView();
    CreateAndShow();
    m_Log->Take();
    IMouseTarget& mouse = m_View->GetMouseTarget();
    // From the middle to the right: a turn about the vertical axis, to the right, which the
    // view's angles (turning the other way from OpenGL's) give as a negative y.
    mouse.OnLeftButtonDown(CTestMouseEvent({150, 100}));
    ASSERT_TRUE(RendersAfter([&] { mouse.OnMouseDrag(CTestMouseEvent({200, 100})); }));
    EXPECT_EQ((Strings{"begin", "rx", "ry", "rz"}), m_Log->Take());
    EXPECT_NEAR(0.0f, m_View->GetRx(), 1e-3f);
    EXPECT_LT(m_View->GetRy(), -10.0f);
    EXPECT_NEAR(0.0f, m_View->GetRz(), 1e-3f);
    // With Control: the scene follows the mouse in its plane, right and up.
    ASSERT_TRUE(RendersAfter([&] { mouse.OnMouseDrag(CTestMouseEvent({230, 80}, {kControl})); }));
    mouse.OnLeftButtonUp(CTestMouseEvent({230, 80}));
    EXPECT_EQ((Strings{"tx", "ty", "end"}), m_Log->Take());
    EXPECT_GT(m_View->GetTx(), 0.0f);
    EXPECT_GT(m_View->GetTy(), 0.0f);
}

TEST_F(COpenGLWidgetX11Test, DragsThatCannotTurnChangeNothing)
{
    if (!IsReady())
        return;
    struct Case
    {
        char const* name;
        Vela::Core::C2DSize size;
        Vela::Core::C2DPoint from;
        Vela::Core::C2DPoint to;
    };
    Case const cases[] = {
        {"a view one pixel wide", {1, 50}, {0, 10}, {0, 40}},
        {"a move that stays on the same trackball point", {300, 200}, {100, 100}, {100, 100}},
    };
    m_View->SetDefaultTz(-5.0f);
    m_View->ResetView();
    CreateAndShow();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_View->SetSize(c.size);
        RunPasses(2);
        m_Log->Take();
        IMouseTarget& mouse = m_View->GetMouseTarget();
        mouse.OnLeftButtonDown(CTestMouseEvent(c.from));
        mouse.OnMouseDrag(CTestMouseEvent(c.to));
        mouse.OnLeftButtonUp(CTestMouseEvent(c.to));
        EXPECT_EQ((Strings{"begin", "end"}), m_Log->Take());
        EXPECT_EQ(0.0f, m_View->GetRy());
    }
}
}
}
}
