#pragma once

#include "Platform/ObjC/Runtime.h"
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"

// The steps the Cocoa methods of the framework's view and window classes share: each finds the
// framework object (the owner) behind the receiver, hands it the message as a native event made
// on its stack, and reads back what the owner decided. An NSView or NSWindow whose owner let go
// of it still gets its messages: the method then answers a fixed value or lets the receiver's
// Cocoa superclass handle the message.
// Thread: GUI, where Cocoa's messages arrive.
namespace Vela::GUI::OSXGUIUtils
{
// The Cocoa superclass of the receiver's own class: where a message goes without an owner.
inline Platform::ObjC::Class* GetReceiverSuperclass(Platform::ObjC::Object* receiver)
{
    return Platform::ObjC::GetSuperclass(Platform::ObjC::GetObjectClass(receiver));
}

// Hands the message, with its arguments, to the owner's handler as a native event of that kind;
// false (nothing done) without an owner. Handler: a member function of Owner taking Event&.
template <class Event, class Owner, class Handler, class... Arguments>
bool DeliverToOwner(Owner* owner, Handler handler, Platform::ObjC::Object* self, Platform::ObjC::Selector selector,
                    Arguments... arguments)
{
    if (owner == nullptr)
        return false;
    Event native(self, selector, arguments...);
    (owner->*handler)(native);
    return true;
}

// A message without arguments or answer (dealloc, lockFocus) that the owner handles, or else the
// receiver's superclass.
template <class Owner, class Handler>
void DeliverOrSendSuper(Owner* owner, Handler handler, Platform::ObjC::Object* self, Platform::ObjC::Selector selector)
{
    if (!DeliverToOwner<Private::COSXNativeEvent>(owner, handler, self, selector))
        Platform::ObjC::SendSuper<void>(self, GetReceiverSuperclass(self), selector);
}

// A YES-or-NO question that the owner's handler answers; the fallback answers without an owner.
template <class Owner, class Handler>
Platform::ObjC::Bool AskOwner(Owner* owner, Handler handler, Platform::ObjC::Object* self,
                              Platform::ObjC::Selector selector, Platform::ObjC::Bool fallback)
{
    if (owner == nullptr)
        return fallback;
    Private::COSXNativeBoolReturnEvent native(self, selector);
    (owner->*handler)(native);
    return native.GetAnswer();
}
}
