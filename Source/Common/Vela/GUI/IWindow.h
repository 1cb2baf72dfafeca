#pragma once

#include "Vela/GUI/IObject.h"
#include "Vela/GUI/ISystemObject.h"

namespace Vela::GUI
{
class CDefaultButtonManager;
class IWidget;

// A top-level window: dialogs, the hosted plug-in's editor window, the about box. Positions are
// on the screen, from the first screen's top left.
// Thread: GUI.
class IWindow : public IObject, public virtual ISystemObject
{
public:
    // Null until the NSWindow is created.
    virtual Platform::ObjC::Object* GetNativeWindow() const = 0;
    virtual void BringToTopmost() = 0;
    // Fires when the window goes after the user asked to close it.
    virtual Vela::Core::IEventProvider& GetUserClosedEvent() = 0;
    // Fires when the window moves or is resized.
    virtual Vela::Core::IEventProvider& GetWindowFrameEvent() = 0;
    // Null unsets the title.
    virtual void SetTitle(char const* title) = 0;
    virtual char const* GetTitle() = 0;
    virtual IWidget* GetContentWidget() = 0;
    // With owned the window deletes the widget when it ends or gets another.
    virtual void SetContentWidget(IWidget* widget, bool owned) = 0;
    virtual CDefaultButtonManager& GetDefaultButtonManager() = 0;
    // True closes the window on Escape.
    virtual void SetWindowMode(bool closeOnEscape) = 0;
    // The window stays above its owner and closes with it.
    virtual void SetOwnerWindow(Platform::ObjC::Object* owner) = 0;
};
}
