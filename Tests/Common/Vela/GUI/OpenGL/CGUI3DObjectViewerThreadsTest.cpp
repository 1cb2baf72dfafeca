#include "Vela/GUI/OpenGL/CGUI3DObjectViewer.h"

#include "OpenGLTestObjects.h"
#include "ShownViewTest.h"
#include "Vela/GUI/OpenGL/C3DCompositeObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace Vela::GUI::OpenGL::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A viewer of 200 x 100 made in a shown window of the test window system.
class CGUI3DObjectViewerThreadsTest : public ShownViewTest
{
protected:
    void SetUp() override
    {
        ShownViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Viewer = std::make_unique<CCountingViewer>(std::make_unique<C3DCompositeObject>());
        m_Viewer->SetSize({200, 100});
        ASSERT_TRUE(m_Viewer->CreateInWidget(*m_Parent));
    }

    // Goes before the window it lies in.
    std::unique_ptr<CCountingViewer> m_Viewer;
};

TEST_F(CGUI3DObjectViewerThreadsTest, AChangeOnAWorkerRedrawsOnceOnTheGUIThreadWhenItsRunLoopRuns)
{
    CCountingViewer& viewer = *m_Viewer;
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

// The published viewpoint and ratios written by the skin model's writer on another thread while
// the GUI thread draws and reads them: each value arrives whole, the last one stays.
TEST_F(CGUI3DObjectViewerThreadsTest, TheViewpointWrittenOnAWorkerWhileTheGUIThreadDrawsEndsAtTheLastValues)
{
    CCountingViewer& viewer = *m_Viewer;
    constexpr int kWrites = 200;
    std::atomic<bool> written{false};
    std::thread worker(
        [&]
        {
            for (int i = 1; i <= kWrites; ++i)
            {
                float const value = static_cast<float>(i % 10);
                viewer.SetRx(value);
                viewer.SetTz(-value);
                viewer.SetXRatio(1.0f + value);
            }
            written = true;
        });
    while (!written.load())
    {
        viewer.Invalidate();
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_LE(viewer.GetRx(), 9.0f + 1e-3f);
    }
    worker.join();
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_NEAR(static_cast<float>(kWrites % 10), viewer.GetRx(), 1e-3f);
    EXPECT_EQ(-static_cast<float>(kWrites % 10), viewer.GetTz());
    EXPECT_EQ(1.0f + static_cast<float>(kWrites % 10), viewer.GetXRatio());
}
}
}
}
