#pragma once

#include "MacOSX/CTestWidget.h"
#include "MacOSX/CocoaTestObjects.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/GUI/IInputManager.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/ISimple2DRegion.h"

#include <memory>
#include <vector>

// What the light-widget tests share: a drawer and a light widget over it, a host that writes
// down what reaches it, and an input manager that keeps focus, capture and hover as a host
// does and routes the events that go to their holders.
namespace Vela::GUI::Testing
{
using Vela::Core::C2DPoint;
using Vela::Core::C2DRectangle;
using Vela::Core::C2DSize;
using Vela::Core::C2DVector;
using Vela::Graphics::CRGBColor;

// Fills its whole area with its colour whatever the region says (the surface's clip decides
// what shows), or only the region's bounds or a part when told, and writes down the region
// bounds it was given. It may leave the surface translated, as a careless drawer does.
class CTestDrawer : public Vela::Graphics::C2DGraphicsBase
{
public:
    void Draw(Vela::Graphics::IDrawSurface& surface, Vela::Graphics::ISimple2DRegion const* region) override
    {
        m_Regions.push_back(GetDrawArea(region));
        surface.SetFillColor(m_Color);
        if (m_FillsRegion)
            surface.FillRectangle(GetDrawArea(region));
        else
            surface.FillRectangle(m_FillsPart ? m_Part : C2DRectangle(C2DPoint(), GetSize()));
        surface.Translate(m_LeftTranslation);
    }
    bool HitTest(C2DPoint point) override { return Vela::Core::IsInside(point, m_HitArea); }
    bool IsTransparent() override { return m_Transparent; }
    // Fires the redraw event for the whole drawer, as a drawer does when its look changes.
    void Redraw() { Invalidate(); }

    CRGBColor m_Color{255, 0, 0};
    bool m_Transparent = false;
    bool m_FillsRegion = false;
    // Fills only this part when set.
    bool m_FillsPart = false;
    C2DRectangle m_Part;
    C2DRectangle m_HitArea;
    C2DVector m_LeftTranslation;
    std::vector<C2DRectangle> m_Regions;
};

// The smallest concrete light widget: a test drawer of the place's size, at the place's
// position. Counts the live instances.
class CTestLightWidget : public CLightWidget
{
public:
    explicit CTestLightWidget(C2DRectangle const& place)
    {
        m_Drawer.SetSize(place.GetSize());
        SetPosition(place.GetPosition());
        ConnectDrawer();
        ++s_Live;
    }
    ~CTestLightWidget() override
    {
        DisconnectDrawer();
        --s_Live;
    }

    Vela::Graphics::I2DGraphics* GetDrawer() override { return &m_Drawer; }
    using CLightWidget::ConnectDrawer;
    using CLightWidget::DisconnectDrawer;
    using CLightWidget::GetPositionChangedEvent;

    CTestDrawer m_Drawer;
    inline static int s_Live = 0;
};

// The widget's children in list order.
inline std::vector<ILightWidget*> GetChildren(ILightWidget& widget)
{
    std::vector<ILightWidget*> children;
    std::unique_ptr<Vela::Containers::I2WaysIterator<ILightWidget>> const iterator = widget.CreateChildIterator();
    for (iterator->First(); !iterator->IsEnd(); iterator->Next())
        children.push_back(&iterator->Get());
    return children;
}

// A native widget in a window, as a light-widget host is, that writes down the rectangles
// invalidated in it instead of marking its view.
class CRecordingHost : public CTestWidget
{
public:
    void InvalidateRect(C2DRectangle const& rect) override { m_Invalidated.push_back(rect); }

    std::vector<C2DRectangle> m_Invalidated;
};

// Keeps focus, capture and hover as the host does: focus changes reach the keyboard targets
// with an event of no native message; the holders receive the events routed to them.
class CFakeInputManager : public IInputManager
{
public:
    ILightWidget* SetFocus(ILightWidget* widget) override
    {
        ILightWidget* const previous = m_Focus;
        m_Focus = widget;
        if (previous != nullptr && previous != widget)
            previous->GetKeyboardTarget().OnFocusLost(m_NoMessage);
        if (widget != nullptr)
            widget->GetKeyboardTarget().OnFocusGained(m_NoMessage);
        return previous;
    }
    ILightWidget* GetFocus() const override { return m_Focus; }
    ILightWidget* SetCapture(ILightWidget* widget) override
    {
        ILightWidget* const previous = m_Capture;
        m_Capture = widget;
        return previous;
    }
    ILightWidget* GetCapture() const override { return m_Capture; }
    bool IsCapture(ILightWidget const* widget) const override { return widget == m_Capture; }
    void ForgetSubtree(ILightWidget const& top) override
    {
        ++m_Forgotten;
        for (ILightWidget** holder : {&m_Focus, &m_Capture, &m_Hover})
        {
            for (ILightWidget const* widget = *holder; widget != nullptr; widget = widget->GetParent())
            {
                if (widget == &top)
                {
                    *holder = nullptr;
                    break;
                }
            }
        }
    }

    // The pointer comes over the widget and presses on it.
    void EnterAndPress(ILightWidget& widget, IMouseEvent const& event)
    {
        m_Hover = &widget;
        widget.GetMouseTarget().OnMouseEnter(event);
        m_Capture = &widget;
        widget.GetMouseTarget().OnLeftButtonDown(event);
    }
    void RouteButtonUp(IMouseEvent const& event)
    {
        if (m_Capture != nullptr)
            m_Capture->GetMouseTarget().OnLeftButtonUp(event);
    }
    void RouteMouseLeave(IEvent const& event)
    {
        if (m_Hover != nullptr)
            m_Hover->GetMouseTarget().OnMouseLeave(event);
    }
    void RouteKey(IKeyEvent const& event)
    {
        if (m_Focus != nullptr)
            m_Focus->GetKeyboardTarget().OnKeyDown(event);
    }
    void RouteWheel(IMouseWheelEvent const& event)
    {
        if (m_Focus != nullptr)
            m_Focus->GetMouseTarget().OnMouseWheel(event);
    }

    ILightWidget* GetHover() const { return m_Hover; }
    int GetForgottenCount() const { return m_Forgotten; }

private:
    ILightWidget* m_Focus = nullptr;
    ILightWidget* m_Capture = nullptr;
    ILightWidget* m_Hover = nullptr;
    int m_Forgotten = 0;
    Private::CDummyEvent const m_NoMessage{};
};

// Events without a native message; the mouse event has a position and the left button down.
class CTestMouseEvent : public IMouseEvent
{
public:
    explicit CTestMouseEvent(C2DPoint position = {})
        : m_Position(position)
    {
    }
    INativeEvent* GetNativeEvent() const override { return nullptr; }
    C2DPoint GetPosition() const override { return m_Position; }
    bool IsModifierDown(int) const override { return false; }
    bool IsButtonDown(int button) const override { return button == 0; }
    bool IsAnyButtonDown() const override { return true; }

private:
    C2DPoint m_Position;
};

class CTestKeyEvent : public IKeyEvent
{
public:
    INativeEvent* GetNativeEvent() const override { return nullptr; }
    int GetKeyCode() const override { return 1; }
    int GetCharacter() const override { return -1; }
    bool IsModifierDown(int) const override { return false; }
    int GetRepeatCount() const override { return 1; }
};

class CTestWheelEvent : public IMouseWheelEvent
{
public:
    INativeEvent* GetNativeEvent() const override { return nullptr; }
    int GetWheelDelta() const override { return 1; }
    bool IsModifierDown(int) const override { return false; }
};

// A window 300 by 300 at Cocoa (100, 100) with a recording host at (0, 0), 200 by 200, and
// its input manager.
class CLightWidgetTestBase : public CCocoaTest
{
protected:
    void SetUp() override
    {
        CCocoaTest::SetUp();
        ASSERT_TRUE(m_Host.Create(m_Window.GetContentView(), {0, 0, 200, 200}));
    }

    // Makes the widget the root of the host's tree.
    void Host(CLightWidget& root) { root.SetHost(&m_Host, &m_InputManager); }

    CTestWindow m_Window{MakeRect(100, 100, 300, 300)};
    CRecordingHost m_Host;
    CFakeInputManager m_InputManager;
};
}
