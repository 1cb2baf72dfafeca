#pragma once

#include "Vela/Core/C2DVector.h"
#include "Vela/GUI/IMouseEvent.h"

namespace Vela::GUI::Private
{
// A mouse event handed down a light-widget tree: the wrapped event (not owned, outliving this
// one) with its position moved into the receiving widget's coordinates.
// Thread: GUI.
class CTranslatedMouseEvent : public IMouseEvent
{
public:
    explicit CTranslatedMouseEvent(IMouseEvent const& event, Vela::Core::C2DVector const& offset = {});

    // The wrapped event's position plus the offset.
    Vela::Core::C2DPoint GetPosition() const override;
    INativeEvent* GetNativeEvent() const override { return m_Event.GetNativeEvent(); }
    bool IsModifierDown(int modifier) const override { return m_Event.IsModifierDown(modifier); }
    bool IsButtonDown(int button) const override { return m_Event.IsButtonDown(button); }
    bool IsAnyButtonDown() const override { return m_Event.IsAnyButtonDown(); }

    Vela::Core::C2DVector const& GetOffset() const { return m_Offset; }
    void SetOffset(Vela::Core::C2DVector const& offset) { m_Offset = offset; }

private:
    Vela::Core::C2DVector m_Offset;
    IMouseEvent const& m_Event;
};
}
