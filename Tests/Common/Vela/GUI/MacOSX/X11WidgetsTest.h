#pragma once

#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11TestHost.h"

namespace Vela::GUI::Testing
{
// An editor open in the test host's parent window for the framework's widgets and windows, with
// the autorelease pool that their messages fill.
class X11WidgetsTest : public Platform::Cocoa::Testing::X11EditorTest
{
protected:
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
};
}
