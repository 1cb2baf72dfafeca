#pragma once

#include "Platform/ObjC/Types.h"

namespace Vela::GUI
{
// The Cocoa side of an event: the message a view or window of the framework received, which
// the handlers may pass on to the Cocoa superclass. Made on the stack of the method
// implementation and gone when it returns: handlers must not keep it.
// Thread: GUI.
class INativeEvent
{
public:
    // Sends the message, with its arguments, to the sender as an instance of the superclass;
    // nothing when that class does not answer it. Answers the superclass gives are kept as the
    // event's answer where the event has one.
    virtual void CallSuper(Platform::ObjC::Class* superclass) = 0;
    // The view or window that received the message.
    virtual Platform::ObjC::Object* GetSender() const = 0;
    virtual Platform::ObjC::Selector GetSelector() const = 0;
    // The NSEvent argument; nil for messages without one.
    virtual Platform::ObjC::Object* GetNSEvent() const = 0;
    // The further arguments (and the answer that follows them) of the message; null for none.
    virtual void* GetData() = 0;
    virtual ~INativeEvent() = default;
};
}
