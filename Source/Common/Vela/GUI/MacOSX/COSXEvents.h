#pragma once

#include "Vela/Core/C2DRectangle.h"
#include "Vela/GUI/IEnableEvent.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"
#include "Vela/GUI/IPositionEvent.h"
#include "Vela/GUI/ISizeEvent.h"
#include "Vela/GUI/IWindowCreateEvent.h"
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"

// The portable kinds of event over a native one: what a widget's mouse, keyboard and events
// targets read, converted from Cocoa's values. Each lives in the frame of the method
// implementation, beside the native event it wraps (which outlives it).
// Thread: GUI.
namespace Vela::GUI::Private
{
// A mouse button, move or drag; the buttons held are the widget's own record of them.
class COSXMouseEvent : public IMouseEvent
{
public:
    COSXMouseEvent(INativeEvent* event, bool leftButtonDown, bool rightButtonDown, bool otherButtonDown);

    INativeEvent* GetNativeEvent() const override { return m_Event; }
    // The NSEvent's point in the sender view, its top-left pixel (0, 0); (0, 0) without an
    // NSEvent or a view.
    Vela::Core::C2DPoint GetPosition() const override;
    bool IsModifierDown(int modifier) const override;
    // False without an NSEvent.
    bool IsButtonDown(int button) const override;
    bool IsAnyButtonDown() const override;

private:
    INativeEvent* m_Event;
    bool m_RightButtonDown;
    bool m_LeftButtonDown;
    bool m_OtherButtonDown;
};

class COSXMouseWheelEvent : public IMouseWheelEvent
{
public:
    explicit COSXMouseWheelEvent(INativeEvent* event)
        : m_Event(event)
    {
    }

    INativeEvent* GetNativeEvent() const override { return m_Event; }
    // deltaY truncated toward zero, unscaled: a scroll below one line gives 0.
    int GetWheelDelta() const override;
    bool IsModifierDown(int modifier) const override;

private:
    INativeEvent* m_Event;
};

class COSXKeyEvent : public IKeyEvent
{
public:
    explicit COSXKeyEvent(INativeEvent* event)
        : m_Event(event)
    {
    }

    INativeEvent* GetNativeEvent() const override { return m_Event; }
    int GetKeyCode() const override;
    // Codes 128 and above come out negative or wrapped, as the framework has always read them.
    int GetCharacter() const override;
    bool IsModifierDown(int modifier) const override;
    int GetRepeatCount() const override { return 1; }

private:
    INativeEvent* m_Event;
};

// A modifier key's change (Option or Shift), with the key code the widget chose; it hands its
// handlers an empty native event, so that passing it on reaches nothing.
class COSXModifierKeyEvent : public IKeyEvent
{
public:
    COSXModifierKeyEvent(INativeEvent* event, int keyCode)
        : m_Event(event)
        , m_KeyCode(keyCode)
    {
    }

    INativeEvent* GetNativeEvent() const override { return m_Empty.GetNativeEvent(); }
    int GetKeyCode() const override { return m_KeyCode; }
    int GetCharacter() const override { return -1; }
    // On the wrapped event's NSEvent.
    bool IsModifierDown(int modifier) const override;
    int GetRepeatCount() const override { return 1; }

private:
    INativeEvent* m_Event;
    CDummyEvent m_Empty;
    int m_KeyCode;
};

class COSXSizeEvent : public ISizeEvent
{
public:
    explicit COSXSizeEvent(Vela::Core::C2DSize const& size)
        : m_Size(size)
    {
    }

    INativeEvent* GetNativeEvent() const override { return m_Empty.GetNativeEvent(); }
    Vela::Core::C2DSize GetSize() const override { return m_Size; }

private:
    CDummyEvent m_Empty;
    Vela::Core::C2DSize m_Size;
};

// A frame change's move, made with the view's Cocoa frame origin (bottom-left based, in the
// superview). Its position is (0, 0): move handlers read the widget's position from the widget,
// or the Cocoa origin from here.
class COSXPositionEvent : public IPositionEvent
{
public:
    COSXPositionEvent(double x, double y)
        : m_X(x)
        , m_Y(y)
    {
    }

    INativeEvent* GetNativeEvent() const override { return m_Empty.GetNativeEvent(); }
    Vela::Core::C2DPoint GetPosition() const override { return {}; }
    Platform::ObjC::Point GetCocoaOrigin() const { return {m_X, m_Y}; }

private:
    CDummyEvent m_Empty;
    double m_X;
    double m_Y;
};

class COSXOpenEvent : public IWindowCreateEvent
{
public:
    explicit COSXOpenEvent(Vela::Core::C2DRectangle const& rect)
        : m_Rect(rect)
    {
    }

    INativeEvent* GetNativeEvent() const override { return m_Empty.GetNativeEvent(); }
    Vela::Core::C2DRectangle const& GetRect() const { return m_Rect; }

private:
    CDummyEvent m_Empty;
    Vela::Core::C2DRectangle m_Rect;
};

class COSXEnableEvent : public IEnableEvent
{
public:
    explicit COSXEnableEvent(COSXNativeBoolEvent* event)
        : m_Event(event)
    {
    }

    INativeEvent* GetNativeEvent() const override { return m_Event; }
    bool IsEnabled() const override { return m_Event->GetFlag() != 0; }

private:
    COSXNativeBoolEvent* m_Event;
};
}
