#pragma once

#include "Platform/Cocoa/RunLoop.h"
#include "Support/CShownWindow.h"
#include "Support/TestWindowSystem.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vela::GUI::OpenGL::Testing
{
// A shown window of the in-memory window system, which has no OpenGL, whose content widget is
// the parent of the views tested. A fixture that adds to SetUp returns when this one failed.
class ShownViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
        m_Window = std::make_unique<Vela::Testing::CShownWindow>();
        m_Parent = CWidgetAdapter::GetWidgetForView(m_Window->GetContentView());
        ASSERT_NE(nullptr, m_Parent);
    }

    // A pass of the GUI thread's run loop, which draws what was invalidated.
    static void Display() { Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode); }

    OSXGUIUtils::CAutoreleasePool const m_Pool;
    std::unique_ptr<Vela::Testing::CShownWindow> m_Window;
    IWidget* m_Parent = nullptr;
};
}
