#pragma once

#include "CHostedWidgetTest.h"
#include "Platform/Cocoa/WindowSystem.h"
#include "Support/SurfaceInput.h"
#include "Vela/GUI/MacOSX/Widgets/CTextEditBoxBase.h"

#include <string>

// The native parameter widgets' and dialogs' tests: the user's clicks and keys reach the
// windows' surfaces of the in-memory window system, as a display would deliver them.
namespace Vela::DataModel::GUIWidgets::Testing
{
class CNativeWidgetTest : public CHostedWidgetTest, protected Vela::Testing::CSurfaceInput
{
protected:
    // A key on a surface, rather than the host's key event.
    using Vela::Testing::CSurfaceInput::Press;

    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        m_MainSurface = m_WindowSystem->GetTopLevelSurfaces().back();
    }

    // The newest window's surface: a dialog just opened.
    Platform::Cocoa::CMemorySurface& Newest() const { return *m_WindowSystem->GetTopLevelSurfaces().back(); }
    Platform::Cocoa::CMemorySurface& Main() const { return *m_MainSurface; }

    static std::string FieldText(GUI::Widgets::CTextEditBoxBase const& box)
    {
        return SendTo<char const*>(SendTo<Platform::ObjC::Object*>(box.GetNativeView(), "stringValue"), "UTF8String");
    }

    // One pass of the GUI run loop: posted commands run, windows draw.
    static void Pump() { Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode); }

    Platform::Cocoa::CMemorySurface* m_MainSurface = nullptr;
};
}
