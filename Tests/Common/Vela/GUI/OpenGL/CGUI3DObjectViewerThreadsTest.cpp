#include "Vela/GUI/OpenGL/CGUI3DObjectViewer.h"

#include "OpenGLTestObjects.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/TestWindowSystem.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/OpenGL/C3DCompositeObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace Vela::GUI::OpenGL::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
class CCountingViewer : public CGUI3DObjectViewer
{
public:
    using CGUI3DObjectViewer::CGUI3DObjectViewer;

    int m_Draws = 0;

protected:
    void Draw(Private::COSXNativeDrawEvent& event) override
    {
        ++m_Draws;
        CGUI3DObjectViewer::Draw(event);
    }
};

TEST(CGUI3DObjectViewerThreadsTest, AChangeOnAWorkerRedrawsOnceOnTheGUIThreadWhenItsRunLoopRuns)
{
    ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
    OSXGUIUtils::CAutoreleasePool const pool;
    CShownWindow const window;
    IWidget* const parent = window.GetContentWidget();
    ASSERT_NE(nullptr, parent);
    {
        CCountingViewer viewer(std::make_unique<C3DCompositeObject>());
        viewer.SetSize({200, 100});
        ASSERT_TRUE(viewer.CreateInWidget(*parent));
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        int const drawn = viewer.m_Draws;

        // The published opacity written by another thread: the redraw waits for the GUI thread.
        std::thread worker([&viewer] { viewer.GetObject().SetOpacity(0.5f); });
        worker.join();
        EXPECT_EQ(drawn, viewer.m_Draws);
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_EQ(drawn + 1, viewer.m_Draws);
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_EQ(drawn + 1, viewer.m_Draws);
    }
}
}
}
}
