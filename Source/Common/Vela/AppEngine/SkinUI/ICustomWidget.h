#pragma once

#include "Vela/AppEngine/SkinUI/IAppGuiConnect.h"
#include "Vela/AppEngine/SkinUI/ICustomWidgetGraphics.h"
#include "Vela/AppEngine/SkinUI/ICustomWidgetKeyboardHandler.h"
#include "Vela/AppEngine/SkinUI/ICustomWidgetMouseHandler.h"
#include "Vela/Core/IMessageLog.h"

namespace Vela::AppEngine
{
// A widget of a tag registered from code: it draws itself, answers hit tests and input, and
// finds the model objects it names in Link. The skin puts it in its widget tree as a light
// widget; that light widget owns it.
// Thread: the one that loads the skin for SetMessageLog, Link and Unlink; GUI for the rest.
class ICustomWidget
{
public:
    // The log that receives the resolution errors, or null; returns the previous one.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // True when everything the widget needs was found. The connection lives for this call;
    // its notifier, invoker and timers may be kept until Unlink.
    virtual bool Link(IAppGuiConnect& connection) = 0;
    // Forgets every object Link found.
    virtual void Unlink() = 0;
    // Each may be null: without graphics the widget draws nothing, is never hit and counts as
    // transparent; without a handler it takes input like a plain light widget.
    virtual ICustomWidgetGraphics* GetGraphics() = 0;
    virtual ICustomWidgetKeyboardHandler* GetKeyboardHandler() = 0;
    virtual ICustomWidgetMouseHandler* GetMouseHandler() = 0;
    virtual ~ICustomWidget() = default;
};
}
