#pragma once

#include "CHostedWidgetTest.h"
#include "Platform/Cocoa/WindowSystem.h"
#include "Vela/GUI/MacOSX/Widgets/CTextEditBoxBase.h"

#include <string>

// The native parameter widgets' and dialogs' tests: the user's clicks and keys reach the
// windows' surfaces of the in-memory window system, as a display would deliver them.
namespace Vela::DataModel::GUIWidgets::Testing
{
class CNativeWidgetTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        m_MainSurface = m_WindowSystem->GetTopLevelSurfaces().back();
    }

    // The newest window's surface: a dialog just opened.
    Platform::Cocoa::CMemorySurface& Newest() const { return *m_WindowSystem->GetTopLevelSurfaces().back(); }
    Platform::Cocoa::CMemorySurface& Main() const { return *m_MainSurface; }

    // A second after the last record, or a fiftieth with soon: a press soon after a click
    // makes a double click.
    static void Deliver(Platform::Cocoa::CMemorySurface& surface, Platform::Cocoa::InputKind kind, C2DPoint point,
                        int button = Platform::Cocoa::kLeftButton, bool soon = false)
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Position = {point.GetX(), point.GetY()};
        record.m_Button = button;
        record.m_Time = (s_Time += soon ? 0.02 : 1.0);
        surface.Deliver(record);
    }

    // A press and a release of the button at the point of the surface's content.
    static void ClickOn(Platform::Cocoa::CMemorySurface& surface, C2DPoint point,
                        int button = Platform::Cocoa::kLeftButton)
    {
        Deliver(surface, Platform::Cocoa::InputKind::PointerPress, point, button);
        Deliver(surface, Platform::Cocoa::InputKind::PointerRelease, point, button, true);
    }

    static void DoubleClickOn(Platform::Cocoa::CMemorySurface& surface, C2DPoint point)
    {
        ClickOn(surface, point);
        Deliver(surface, Platform::Cocoa::InputKind::PointerPress, point, Platform::Cocoa::kLeftButton, true);
        Deliver(surface, Platform::Cocoa::InputKind::PointerRelease, point, Platform::Cocoa::kLeftButton, true);
    }

    static void Key(Platform::Cocoa::CMemorySurface& surface, Platform::Cocoa::SpecialKey key, std::string const& text,
                    Platform::Cocoa::InputKind kind)
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Key = key;
        record.m_Text = text;
        record.m_Time = (s_Time += 0.01);
        surface.Deliver(record);
    }

    // Each character pressed and released.
    static void Type(Platform::Cocoa::CMemorySurface& surface, std::string const& text)
    {
        for (char const character : text)
        {
            Key(surface, Platform::Cocoa::SpecialKey::None, std::string(1, character),
                Platform::Cocoa::InputKind::KeyPress);
            Key(surface, Platform::Cocoa::SpecialKey::None, std::string(1, character),
                Platform::Cocoa::InputKind::KeyRelease);
        }
    }

    static void Press(Platform::Cocoa::CMemorySurface& surface, Platform::Cocoa::SpecialKey key)
    {
        Key(surface, key, "", Platform::Cocoa::InputKind::KeyPress);
        Key(surface, key, "", Platform::Cocoa::InputKind::KeyRelease);
    }

    static std::string FieldText(GUI::Widgets::CTextEditBoxBase const& box)
    {
        return SendTo<char const*>(SendTo<Platform::ObjC::Object*>(box.GetNativeView(), "stringValue"), "UTF8String");
    }

    // One pass of the GUI run loop: posted commands run, windows draw.
    static void Pump() { Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode); }

    Platform::Cocoa::CMemorySurface* m_MainSurface = nullptr;
    // Never going back between tests, so that no press counts as a repeat of an earlier one.
    static inline double s_Time = 5000.0;
};
}
