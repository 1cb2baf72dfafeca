#pragma once

#include "InputTestViews.h"

// Xlib after the framework's headers.
#include "Support/X11TestHost.h"

namespace Platform::Cocoa::Testing
{
// An editor open in the test host's parent window with an input view of 200 by 100 at
// (20, 30), whose child window is on the screen. A fixture sets the probe's answers before
// this SetUp and returns after it when it skipped or failed.
class X11InputViewTest : public X11EditorTest
{
protected:
    void SetUp() override
    {
        X11EditorTest::SetUp();
        if (!IsReady())
            return;
        m_View = CreateInputView(m_Probe, MakeRect(20, 30, 200, 100));
        Platform::ObjC::Send<void>(m_HostView, Sel("addSubview:"), m_View);
        ReleaseObject(m_View);
        m_Child = WaitForOneChild();
        ASSERT_NE(None, m_Child);
    }

    // The probe outlives the view, which goes with the window in TearDown.
    InputProbe m_Probe;
    Object* m_View = nullptr;
    Window m_Child = None;
};
}
