#pragma once

#include "AppKitTestViews.h"

// Xlib after the framework's headers.
#include "Support/X11TestHost.h"

namespace Platform::Cocoa::Testing
{
// An editor open in the test host's parent window holding a plain panel of 400 by 300, which
// the tests fill.
class X11PanelTest : public X11EditorTest
{
protected:
    void SetUp() override
    {
        X11EditorTest::SetUp();
        if (!IsReady())
            return;
        m_Panel = CreatePlainView(MakeRect(0, 0, 400, 300));
        Platform::ObjC::Send<void>(m_HostView, Sel("addSubview:"), m_Panel);
        ReleaseObject(m_Panel);
    }

    Object* m_Panel = nullptr;
};
}
