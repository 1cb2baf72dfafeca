#include "Vela/GUI/OpenGL/CGUI3DObjectViewer.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/TestWindowSystem.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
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
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;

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
    Object* const window = SendNamed<Object*>(
        Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow")),
        "initWithContentRect:styleMask:backing:defer:", Platform::ObjC::Rect{{100.0, 100.0}, {300.0, 200.0}},
        Platform::Cocoa::NSWindowStyleMaskTitled, Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
    SendNamed<void>(window, "orderFront:", static_cast<Object*>(nullptr));
    IWidget* const parent = CWidgetAdapter::GetWidgetForView(SendNamed<Object*>(window, "contentView"));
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
    SendNamed<void>(window, "close");
}
}
}
}
