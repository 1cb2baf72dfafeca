#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TArgEventProvider.h"

namespace Vela::GUI
{
class IEvent;

// The state that the roots of native widgets and of windows both keep before and after their
// Cocoa object exists: the shown and enabled flags, the cached position and size, the opacity,
// and the events that every native object fires. It answers the queries of those; the root
// that derives from it does the rest. Interface: IWidget or IWindow, inherited virtually as
// the framework's widget and window kinds inherit it.
// Thread: GUI.
template <class Interface>
class TObjectRoot : public virtual Interface
{
public:
    bool IsEnabled() const override { return m_Enabled; }
    Vela::Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChangedEvent; }
    bool IsShown() const override { return m_Shown; }
    Vela::Core::IEventProvider& GetShowChangedEvent() override { return m_ShowChangedEvent; }
    Vela::Core::IEventProvider& GetFocusEvent() override { return m_FocusEvent; }
    float GetAlpha() const override { return m_Alpha; }
    Vela::Core::IEventProvider& GetAlphaChangedEvent() override { return m_AlphaChangedEvent; }
    Vela::Core::TArgEventProvider<IEvent const&>& GetEventReceivedEvent() override { return m_EventReceivedEvent; }
    Vela::Core::IEventProvider& GetDestroyEvent() override { return m_DestroyEvent; }

protected:
    // The state the Cocoa side reads and writes as its object's messages arrive.
    Vela::Core::CEventProvider m_DeletingEvent;
    Vela::Core::CEventProvider m_DestroyEvent;
    Vela::Core::CEventProvider m_FocusEvent;
    Vela::Core::CEventProvider m_AlphaChangedEvent;
    Vela::Core::CEventProvider m_EnableChangedEvent;
    Vela::Core::CEventProvider m_ShowChangedEvent;
    Vela::Core::TArgEventProvider<IEvent const&> m_EventReceivedEvent;
    bool m_Enabled = true;
    mutable Vela::Core::C2DSize m_Size;
    bool m_Shown = true;
    mutable Vela::Core::C2DPoint m_Position;
    float m_Alpha = 1.0f;
};
}
