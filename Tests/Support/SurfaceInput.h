#pragma once

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/WindowSystem.h"
#include "Vela/Core/C2DPoint.h"

#include <string>

namespace Vela::Testing
{
// The user's pointer and keys on a surface of the in-memory window system, in the surface's
// content coordinates, as a display would deliver them.
class CSurfaceInput
{
public:
    // A second after the last record, or a fiftieth with soon: a press soon after a click
    // makes a double click.
    static void Deliver(Platform::Cocoa::CMemorySurface& surface, Platform::Cocoa::InputKind kind, Core::C2DPoint point,
                        int button = Platform::Cocoa::kLeftButton, bool soon = false)
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Position = {point.GetX(), point.GetY()};
        record.m_Button = button;
        record.m_Time = (s_Time += soon ? 0.02 : 1.0);
        surface.Deliver(record);
    }

    // A press and a release of the button at the point.
    static void ClickOn(Platform::Cocoa::CMemorySurface& surface, Core::C2DPoint point,
                        int button = Platform::Cocoa::kLeftButton)
    {
        Deliver(surface, Platform::Cocoa::InputKind::PointerPress, point, button);
        Deliver(surface, Platform::Cocoa::InputKind::PointerRelease, point, button, true);
    }

    static void DoubleClickOn(Platform::Cocoa::CMemorySurface& surface, Core::C2DPoint point)
    {
        ClickOn(surface, point);
        Deliver(surface, Platform::Cocoa::InputKind::PointerPress, point, Platform::Cocoa::kLeftButton, true);
        Deliver(surface, Platform::Cocoa::InputKind::PointerRelease, point, Platform::Cocoa::kLeftButton, true);
    }

    // Pressed at the point, moved by dy and released there.
    static void DragBy(Platform::Cocoa::CMemorySurface& surface, Core::C2DPoint point, int dy)
    {
        Deliver(surface, Platform::Cocoa::InputKind::PointerPress, point);
        Core::C2DPoint const end(point.GetX(), point.GetY() + dy);
        Deliver(surface, Platform::Cocoa::InputKind::PointerMotion, end);
        Deliver(surface, Platform::Cocoa::InputKind::PointerRelease, end);
    }

    // One key record of the kind, with the modifiers held.
    static void Key(Platform::Cocoa::CMemorySurface& surface, Platform::Cocoa::SpecialKey key, std::string const& text,
                    Platform::Cocoa::InputKind kind, Platform::Cocoa::ModifierSet modifiers = 0)
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Key = key;
        record.m_Text = text;
        record.m_Modifiers = modifiers;
        record.m_Time = (s_Time += 0.01);
        surface.Deliver(record);
    }

    // Pressed and released; only pressed for a key that closes the surface's window.
    static void Key(Platform::Cocoa::CMemorySurface& surface, Platform::Cocoa::SpecialKey key, std::string const& text,
                    bool release = true)
    {
        Key(surface, key, text, Platform::Cocoa::InputKind::KeyPress);
        if (release)
            Key(surface, key, text, Platform::Cocoa::InputKind::KeyRelease);
    }

    // Each character pressed and released.
    static void Type(Platform::Cocoa::CMemorySurface& surface, std::string const& text)
    {
        for (char const character : text)
            Key(surface, Platform::Cocoa::SpecialKey::None, std::string(1, character));
    }

    static void Press(Platform::Cocoa::CMemorySurface& surface, Platform::Cocoa::SpecialKey key)
    {
        Key(surface, key, "");
    }

private:
    // Never going back between tests, so that no press counts as a repeat of an earlier one.
    static inline double s_Time = 5000.0;
};
}
