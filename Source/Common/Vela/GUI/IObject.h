#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DVector.h"
#include "Vela/Core/IEnable.h"
#include "Vela/Core/TArgEventProvider.h"
#include "Vela/Graphics/I2DSize.h"

namespace Vela::GUI
{
class IEvent;

// What every GUI object of the framework answers: native widgets, light widgets and windows.
// Setters fire their change events only on a real change, after the new state is stored.
// Thread: GUI.
class IObject : public Vela::Core::IEnable, public virtual Vela::Graphics::I2DSize
{
public:
    // The NSWindow that holds the object; null without one.
    virtual Platform::ObjC::Object* GetOwningWindow() const = 0;
    virtual void Show(bool show) = 0;
    // The object's own shown flag.
    virtual bool IsShown() const = 0;
    // Shown, and nothing around it hidden.
    virtual bool IsVisible() const = 0;
    virtual Vela::Core::IEventProvider& GetShowChangedEvent() = 0;
    // True when the object moved.
    virtual bool SetPosition(Vela::Core::C2DPoint const& position) = 0;
    // x to the right, y downwards.
    virtual void Move(Vela::Core::C2DVector const& offset) = 0;
    // In the parent, from its top left.
    virtual Vela::Core::C2DPoint GetPosition() const = 0;
    virtual void BringToFront() = 0;
    virtual bool IsTransparent() const = 0;
    virtual void SetFocus(bool focus) = 0;
    virtual bool HasFocus() const = 0;
    virtual Vela::Core::IEventProvider& GetFocusEvent() = 0;
    // 0 (invisible) to 1 (opaque).
    virtual void SetAlpha(float alpha) = 0;
    virtual float GetAlpha() const = 0;
    virtual Vela::Core::IEventProvider& GetAlphaChangedEvent() = 0;
    // Every native event the object receives.
    virtual Vela::Core::TArgEventProvider<IEvent const&>& GetEventReceivedEvent() = 0;
};
}
