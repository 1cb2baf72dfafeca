#pragma once

#include "Vela/GUI/CNativeKeyboardTarget.h"
#include "Vela/GUI/CNativeMouseTarget.h"
#include "Vela/GUI/CNativeWidgetEventsHandler.h"
#include "Vela/GUI/ICreatableWidget.h"
#include "Vela/GUI/MacOSX/CWidgetBase.h"

#include <cstdint>
#include <memory>

namespace Vela::Graphics
{
class CDIBBitmap;
class I2DGraphics;
class IDrawSurface;
class ISimple2DRegion;
}

namespace Vela::GUI
{
class IWindowCreateEvent;

// The widget that makes its own view: an instance of a run-time subclass of a Cocoa view
// class, whose messages reach the widget. It draws its graphics into the view through the
// framework's surfaces (directly, or through an off-screen buffer in drawing mode 2) and turns
// the view's mouse, keyboard, tracking and responder messages into calls on its mouse,
// keyboard and events targets. The light-widget host, the skin window and the native controls
// derive from it and supply their view (DoCreateInWidget), graphics and targets; until they
// do, the embedded default targets hand everything back to the Cocoa superclass. The view is
// its superview's (see CWidgetBase).
// Thread: GUI, where Cocoa's messages arrive.
class CWidget : public CWidgetBase, public virtual ICreatableWidget
{
public:
    // The invoker's execution lock has that row of the lock table (a view's, or an editor's).
    explicit CWidget(Platform::Locks::ELock executionRank = Platform::Locks::ELock::ViewInvokerExecution);
    // The buffer bitmap goes before the widget base lets the view go.
    ~CWidget() override;

    bool CreateInLightWidget(ILightWidget& parent) override { return DoCreateInLightWidget(parent); }
    bool CreateInWindow(IWindow& parent) override { return DoCreateInWindow(parent); }
    bool CreateInWidget(IWidget& parent) override { return DoCreateInWidget(parent); }

protected:
    // Inside the light widget's host, moved by the light widget's place in the window; false
    // while the light widget is not hosted.
    virtual bool DoCreateInLightWidget(ILightWidget& parent);
    // Inside the window's content widget, then this widget becomes the window's content widget
    // (not owned); false, the content left as it is, without a content widget or a view.
    virtual bool DoCreateInWindow(IWindow& parent);
    // Each kind of widget makes its view here, mostly with CreateView.
    virtual bool DoCreateInWidget(IWidget& parent) = 0;

public:
    // Whether the point (in widget coordinates) belongs to the widget: never with the
    // behaviour flag off; always where the widget is opaque or has no graphics; else as the
    // graphics' hit test says.
    virtual bool HitTestPoint(Vela::Core::C2DPoint const& point);

protected:
    // Asked once the new view is in its parent: false destroys it. Asks the events target.
    virtual bool OnViewCreated(IWindowCreateEvent const& event);
    // The view's drawRect:.
    virtual void Draw(Private::COSXNativeDrawEvent& event);

public:
    // What the view shows; null lets the Cocoa superclass draw.
    virtual Vela::Graphics::I2DGraphics* GetGraphics() const { return nullptr; }
    virtual IWidgetEventsTarget& GetEventsTarget() { return m_DefaultEventsTarget; }
    virtual IMouseTarget& GetMouseTarget() { return m_DefaultMouseTarget; }
    virtual IKeyboardTarget& GetKeyboardTarget() { return m_DefaultKeyboardTarget; }

    // Alpha below 1, else the graphics' transparency, else the Cocoa superclass's isOpaque
    // negated.
    bool IsTransparent() const override;
    // 2 draws through a buffer bitmap of the widget's size; leaving 2 releases the bitmap.
    void SetDrawBufferMode(int mode) override;
    // Before the view exists, the graphics take the size too.
    void SetSize(Vela::Core::C2DSize size) override;

protected:
    // Makes the view, an instance of the widget's run-time class under the Cocoa class, at the
    // widget's position and size in the parent view; an old view is destroyed first. The
    // superview holds the only reference afterwards. Answers whether the widget has a view:
    // false for a parent that is no NSView, a class that cannot be made, and a creation that
    // OnViewCreated refused.
    bool CreateView(Platform::ObjC::Object* parentView, Platform::ObjC::Class* cocoaClass, char const* baseName);
    // CreateView under NSView, base name "CWidget".
    bool CreatePlainViewInNativeParent(Platform::ObjC::Object* parentView);
    // The same inside the parent widget's view.
    bool CreatePlainViewInWidget(IWidget& parent);

    // Adds drawRect:, isOpaque and acceptsFirstMouse: and the back-pointer variables.
    Platform::ObjC::Class* BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name) override;
    void DispatchNativeEvent(IEvent const& event) override;
    void OnTrackingEvent(IEvent const& event) override;
    // Tells the events target, then cancels what the invoker has pending.
    void OnDetached(IEvent const& event) override;
    void OnViewFrameChanged() override;
    // Transparent parts of the widget let the views behind it take the click.
    void OnHitTest(Private::COSXNativeHitTestEvent& event) override;
    void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnEnableChanged(Private::COSXNativeBoolEvent& event) override;

    CNativeWidgetEventsHandler m_DefaultEventsTarget{*this};
    CNativeMouseTarget m_DefaultMouseTarget{*this};
    CNativeKeyboardTarget m_DefaultKeyboardTarget{*this};
    // The buttons this widget saw go down and not yet up.
    bool m_RightButtonDown = false;
    bool m_LeftButtonDown = false;
    bool m_OtherButtonDown = false;
    // The NSEvent modifierFlags of the last flags-changed message.
    std::uint32_t m_LastModifierFlags = 0;
    std::unique_ptr<Vela::Graphics::CDIBBitmap> m_BufferBitmap;
    int m_DrawMode = 1;

private:
    void DispatchMouseButton(INativeEvent& native, std::int64_t type);
    void DispatchKey(INativeEvent& native, bool down);
    // An Option or Shift change since the last flags-changed message, as a key down or up.
    void DispatchModifierChange(INativeEvent& native, std::uint64_t flags, std::uint64_t bit, int keyCode);
    bool HasDefaultTargets();
    // The graphics draw into the buffer bitmap, whose rectangles being drawn are copied onto
    // the view's surface.
    void DrawBuffered(Vela::Graphics::I2DGraphics& graphics, Vela::Graphics::IDrawSurface& surface,
                      Vela::Graphics::ISimple2DRegion const& region, Platform::ObjC::Rect const* rects,
                      std::int64_t count);
    // The buffer bitmap of the widget's size, made anew when the size changed; null for an
    // empty size.
    Vela::Graphics::CDIBBitmap* GetBufferBitmap();

    // The Cocoa methods of the view class reach the widget's internals.
    friend struct CWidgetMethods;
};
}
