#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/GUI/IEvent.h"
#include "Vela/GUI/INativeEvent.h"

// The native events: one per kind of Cocoa message that the framework's run-time classes
// receive, made on the stack of the method implementation (sender and selector as received,
// then the message's arguments) and handed to the widget's handlers. Each is its own native
// event. The answers of hit tests and queries are written by the handlers, or by CallSuper,
// and read back by the implementation when the handlers return.
// Thread: GUI.
namespace Vela::GUI::Private
{
// A message without arguments and without an answer (dealloc, viewDidHide...).
class COSXNativeEvent : public IEvent, public INativeEvent
{
public:
    COSXNativeEvent(Platform::ObjC::Object* sender, Platform::ObjC::Selector selector);

    INativeEvent* GetNativeEvent() const override;
    void CallSuper(Platform::ObjC::Class* superclass) override;
    Platform::ObjC::Object* GetSender() const override { return m_Sender; }
    Platform::ObjC::Selector GetSelector() const override { return m_Selector; }
    Platform::ObjC::Object* GetNSEvent() const override { return nullptr; }
    void* GetData() override { return nullptr; }

protected:
    // Whether the superclass answers the message: a selector and a class that has it.
    bool CanCallSuper(Platform::ObjC::Class* superclass) const;

private:
    Platform::ObjC::Object* m_Sender;
    Platform::ObjC::Selector m_Selector;
};

// An event message (mouseDown:, keyDown:, scrollWheel:...) and its NSEvent.
class COSXNativeNSEvent : public COSXNativeEvent
{
public:
    // The argument counts only when it is an NSEvent.
    COSXNativeNSEvent(Platform::ObjC::Object* sender, Platform::ObjC::Selector selector, Platform::ObjC::Object* event);

    // Passes the event on; nothing without one.
    void CallSuper(Platform::ObjC::Class* superclass) override;
    Platform::ObjC::Object* GetNSEvent() const override { return m_Event; }

private:
    Platform::ObjC::Object* m_Event;
};

// drawRect: with the rectangle being drawn, in the view's Cocoa coordinates.
class COSXNativeDrawEvent : public COSXNativeEvent
{
public:
    COSXNativeDrawEvent(Platform::ObjC::Object* sender, Platform::ObjC::Selector selector,
                        Platform::ObjC::Rect const& rect);

    void CallSuper(Platform::ObjC::Class* superclass) override;
    // The Platform::ObjC::Rect.
    void* GetData() override { return &m_Rect; }

private:
    Platform::ObjC::Rect m_Rect;
};

// hitTest: with its point; the answer, nil at first, is the view hit.
class COSXNativeHitTestEvent : public COSXNativeEvent
{
public:
    // The point, then the answer: what GetData points to.
    struct CData
    {
        Platform::ObjC::Point m_Point;
        Platform::ObjC::Object* m_Answer = nullptr;
    };

    COSXNativeHitTestEvent(Platform::ObjC::Object* sender, Platform::ObjC::Selector selector,
                           Platform::ObjC::Point const& point);

    // Keeps the superclass's answer.
    void CallSuper(Platform::ObjC::Class* superclass) override;
    // The CData.
    void* GetData() override { return &m_Data; }
    Platform::ObjC::Object* GetAnswer() const { return m_Data.m_Answer; }

private:
    CData m_Data;
};

// A message with one BOOL argument (setEnabled: of the framework's views...).
class COSXNativeBoolEvent : public COSXNativeEvent
{
public:
    COSXNativeBoolEvent(Platform::ObjC::Object* sender, Platform::ObjC::Selector selector, Platform::ObjC::Bool flag);

    void CallSuper(Platform::ObjC::Class* superclass) override;
    Platform::ObjC::Bool GetFlag() const { return m_Flag; }

private:
    Platform::ObjC::Bool m_Flag;
};

// setEnabled: of the framework's views and of the AppKit controls, whose flag is a C++ bool
// ("v@:B"), not a BOOL byte.
class COSXNativeEnableEvent : public COSXNativeBoolEvent
{
public:
    using COSXNativeBoolEvent::COSXNativeBoolEvent;

    void CallSuper(Platform::ObjC::Class* superclass) override;
};

// A query without arguments answering a BOOL (acceptsFirstResponder, isOpaque...); NO at
// first.
class COSXNativeBoolReturnEvent : public COSXNativeEvent
{
public:
    COSXNativeBoolReturnEvent(Platform::ObjC::Object* sender, Platform::ObjC::Selector selector);

    // Keeps the superclass's answer.
    void CallSuper(Platform::ObjC::Class* superclass) override;
    Platform::ObjC::Bool GetAnswer() const { return m_Answer; }
    void SetAnswer(Platform::ObjC::Bool answer) { m_Answer = answer; }

private:
    Platform::ObjC::Bool m_Answer = Platform::ObjC::kNo;
};

// windowShouldClose: with the window; YES at first. The window's handlers decide: the
// superclass's answer is not kept.
class COSXNativeShouldCloseEvent : public COSXNativeEvent
{
public:
    COSXNativeShouldCloseEvent(Platform::ObjC::Object* sender, Platform::ObjC::Selector selector,
                               Platform::ObjC::Object* window);

    void CallSuper(Platform::ObjC::Class* superclass) override;
    Platform::ObjC::Bool GetAnswer() const { return m_Answer; }
    void SetAnswer(Platform::ObjC::Bool answer) { m_Answer = answer; }

private:
    Platform::ObjC::Object* m_Window;
    Platform::ObjC::Bool m_Answer = Platform::ObjC::kYes;
};

// A notification target's message with its NSNotification.
class COSXNativeNotificationEvent : public COSXNativeEvent
{
public:
    COSXNativeNotificationEvent(Platform::ObjC::Object* sender, Platform::ObjC::Selector selector,
                                Platform::ObjC::Object* notification);

    void CallSuper(Platform::ObjC::Class* superclass) override;

private:
    Platform::ObjC::Object* m_Notification;
};

// An event without a Cocoa message, for handlers that run on the framework's own account
// (frame changes, detaching): every native operation does nothing and answers nil.
class CDummyEvent : public IEvent, public INativeEvent
{
public:
    INativeEvent* GetNativeEvent() const override;
    void CallSuper(Platform::ObjC::Class*) override {}
    Platform::ObjC::Object* GetSender() const override { return nullptr; }
    Platform::ObjC::Selector GetSelector() const override { return nullptr; }
    Platform::ObjC::Object* GetNSEvent() const override { return nullptr; }
    void* GetData() override { return nullptr; }
};

// A native event handed to a handler as a plain event (mouse exit, a move to another window).
class CEvent : public IEvent
{
public:
    explicit CEvent(INativeEvent* event)
        : m_Event(event)
    {
    }

    INativeEvent* GetNativeEvent() const override { return m_Event; }

private:
    INativeEvent* m_Event;
};
}
