/*
 * Carries a received Cocoa message to the handlers and, when CallSuper is called, repeats it to
 * the given superclass with the same sender, selector and stored arguments. The overrides differ
 * in the argument and return types they send, which have to match the method's real signature
 * because the Objective-C runtime does not check them. They share one test, CanCallSuper; where it
 * fails, nothing is sent and a stored answer keeps its earlier value.
 */
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"

namespace Vela::GUI::Private
{
using Platform::ObjC::Bool;
using Platform::ObjC::Class;
using Platform::ObjC::Object;
using Platform::ObjC::SendSuper;

COSXNativeEvent::COSXNativeEvent(Object* sender, Platform::ObjC::Selector selector)
    : m_Sender(sender)
    , m_Selector(selector)
{
}

INativeEvent* COSXNativeEvent::GetNativeEvent() const
{
    // Handlers answer through the native event of an event they were given as const.
    return const_cast<COSXNativeEvent*>(this);
}

// Sends no argument, so message kinds that carry one override this; otherwise the superclass
// method would read an argument that was never passed.
void COSXNativeEvent::CallSuper(Class* superclass)
{
    if (CanCallSuper(superclass))
        SendSuper<void>(GetSender(), superclass, GetSelector());
}

// A superclass may lack the selector, as when the run-time class introduced the method itself;
// sending it anyway would end in an unrecognized selector error.
bool COSXNativeEvent::CanCallSuper(Class* superclass) const
{
    return m_Selector != nullptr && superclass != nullptr &&
           Platform::ObjC::ClassRespondsToSelector(superclass, m_Selector);
}

COSXNativeNSEvent::COSXNativeNSEvent(Object* sender, Platform::ObjC::Selector selector, Object* event)
    : COSXNativeEvent(sender, selector)
    , m_Event(Vela::GUI::OSXGUIUtils::CastToEvent(event))
{
}

void COSXNativeNSEvent::CallSuper(Class* superclass)
{
    if (m_Event != nullptr && CanCallSuper(superclass))
        SendSuper<void>(GetSender(), superclass, GetSelector(), m_Event);
}

COSXNativeDrawEvent::COSXNativeDrawEvent(Object* sender, Platform::ObjC::Selector selector,
                                         Platform::ObjC::Rect const& rect)
    : COSXNativeEvent(sender, selector)
    , m_Rect(rect)
{
}

void COSXNativeDrawEvent::CallSuper(Class* superclass)
{
    // The rectangle is read at this point, so a handler that changed it through GetData changes
    // what the superclass receives.
    if (CanCallSuper(superclass))
        SendSuper<void>(GetSender(), superclass, GetSelector(), m_Rect);
}

COSXNativeHitTestEvent::COSXNativeHitTestEvent(Object* sender, Platform::ObjC::Selector selector,
                                               Platform::ObjC::Point const& point)
    : COSXNativeEvent(sender, selector)
{
    m_Data.m_Point = point;
}

void COSXNativeHitTestEvent::CallSuper(Class* superclass)
{
    // The point comes from m_Data, so a handler's change to it counts here too; the view returned
    // replaces an answer written earlier.
    if (CanCallSuper(superclass))
        m_Data.m_Answer = SendSuper<Object*>(GetSender(), superclass, GetSelector(), m_Data.m_Point);
}

COSXNativeBoolEvent::COSXNativeBoolEvent(Object* sender, Platform::ObjC::Selector selector, Bool flag)
    : COSXNativeEvent(sender, selector)
    , m_Flag(flag)
{
}

void COSXNativeBoolEvent::CallSuper(Class* superclass)
{
    if (CanCallSuper(superclass))
        SendSuper<void>(GetSender(), superclass, GetSelector(), m_Flag);
}

void COSXNativeEnableEvent::CallSuper(Class* superclass)
{
    // The comparison yields a C++ bool, so a flag byte of 2 is sent as true.
    if (CanCallSuper(superclass))
        SendSuper<void>(GetSender(), superclass, GetSelector(), GetFlag() != Platform::ObjC::kNo);
}

COSXNativeBoolReturnEvent::COSXNativeBoolReturnEvent(Object* sender, Platform::ObjC::Selector selector)
    : COSXNativeEvent(sender, selector)
{
}

void COSXNativeBoolReturnEvent::CallSuper(Class* superclass)
{
    // Overwrites whatever SetAnswer stored, so a handler that wants its own answer to stand sets
    // it after this call.
    if (CanCallSuper(superclass))
        m_Answer = SendSuper<Bool>(GetSender(), superclass, GetSelector());
}

COSXNativeShouldCloseEvent::COSXNativeShouldCloseEvent(Object* sender, Platform::ObjC::Selector selector,
                                                       Object* window)
    : COSXNativeEvent(sender, selector)
    , m_Window(window)
{
}

void COSXNativeShouldCloseEvent::CallSuper(Class* superclass)
{
    if (CanCallSuper(superclass))
        SendSuper<Bool>(GetSender(), superclass, GetSelector(), m_Window);
}

COSXNativeNotificationEvent::COSXNativeNotificationEvent(Object* sender, Platform::ObjC::Selector selector,
                                                         Object* notification)
    : COSXNativeEvent(sender, selector)
    , m_Notification(notification)
{
}

void COSXNativeNotificationEvent::CallSuper(Class* superclass)
{
    if (CanCallSuper(superclass))
        SendSuper<void>(GetSender(), superclass, GetSelector(), m_Notification);
}

INativeEvent* CDummyEvent::GetNativeEvent() const
{
    return const_cast<CDummyEvent*>(this);
}
}
