#pragma once

#include "Vela/Core/Containers/I2WaysIterator.h"
#include "Vela/GUI/ISystemObject.h"
#include "Vela/GUI/IWidgetBase.h"

#include <memory>

namespace Vela::GUI
{
// A widget that owns a native view (an NSView): parent, children and stacking follow the
// views'.
// Thread: GUI.
class IWidget : public IWidgetBase, public virtual ISystemObject
{
public:
    // Null until the view is created, and after it went.
    virtual Platform::ObjC::Object* GetNativeView() const = 0;
    // The widget behind the view's superview; null for a window's content view and without a
    // superview.
    virtual IWidget* GetParent() = 0;
    virtual void SetParent(IWidget& parent) = 0;
    // The widgets behind the view's subviews, back to front.
    virtual std::unique_ptr<Vela::Containers::I2WaysIterator<IWidget>> CreateChildIterator() = 0;
    // Puts the view right above the sibling's.
    virtual void PlaceAbove(IWidget& sibling) = 0;
    // Whether the view takes the keyboard focus by Tab.
    virtual bool AcceptsFocus() const = 0;
    virtual void SetAcceptsFocus(bool acceptsFocus) = 0;
    virtual Vela::Core::C2DPoint GetPositionInParentView() const = 0;
    // The top-left corner on the screen.
    virtual Vela::Core::C2DPoint GetScreenPosition() const = 0;
    // Fires when the view moves to another window.
    virtual Vela::Core::IEventProvider& GetWindowChangedEvent() = 0;
    // 2 keeps an off-screen buffer of the drawing; any other mode draws directly.
    virtual void SetDrawBufferMode(int mode) = 0;
    // Redraws at once on the GUI thread after each invalidation instead of at the next display
    // pass.
    virtual void SetDeferredRedraw(bool deferredRedraw) = 0;
    // Fires as the widget object is deleted, while it can still be asked.
    virtual Vela::Core::IEventProvider& GetDeletingEvent() = 0;
};
}
