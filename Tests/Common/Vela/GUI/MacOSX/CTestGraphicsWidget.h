#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Vela/GUI/IEnableEvent.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/IKeyboardTarget.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseTarget.h"
#include "Vela/GUI/ISizeEvent.h"
#include "Vela/GUI/IWidgetEventsTarget.h"
#include "Vela/GUI/MacOSX/CWidget.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/ISimple2DRegion.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the native widget's tests share: targets that write down each call, graphics that fill
// rectangles of their choice, and a widget over both that makes a plain view.
namespace Vela::GUI::Testing
{
// The mouse, keyboard and events target of a test widget: each call becomes a line of the log
// ("left down", "key down 5"...). It wants keys and lets creation proceed as told.
class CRecordingTargets : public IMouseTarget, public IKeyboardTarget, public IWidgetEventsTarget
{
public:
    void OnLeftButtonDown(IMouseEvent const&) override { m_Log.push_back("left down"); }
    void OnLeftButtonUp(IMouseEvent const&) override { m_Log.push_back("left up"); }
    void OnLeftClick(IMouseEvent const&) override { m_Log.push_back("left click"); }
    void OnLeftDoubleClick(IMouseEvent const&) override { m_Log.push_back("left double click"); }
    void OnRightButtonDown(IMouseEvent const&) override { m_Log.push_back("right down"); }
    void OnRightButtonUp(IMouseEvent const&) override { m_Log.push_back("right up"); }
    void OnRightClick(IMouseEvent const&) override { m_Log.push_back("right click"); }
    void OnRightDoubleClick(IMouseEvent const&) override { m_Log.push_back("right double click"); }
    void OnMouseEnter(IMouseEvent const& event) override { m_Log.push_back("enter" + At(event)); }
    void OnMouseMove(IMouseEvent const& event) override { m_Log.push_back("move" + At(event)); }
    void OnMousePosition(IMouseEvent const&) override { m_Log.push_back("position"); }
    void OnMouseLeave(IEvent const&) override { m_Log.push_back("leave"); }
    void OnMouseDrag(IMouseEvent const& event) override
    {
        m_Log.push_back(event.IsButtonDown(0) ? "drag, left held" : "drag");
    }
    void OnMouseWheel(IMouseWheelEvent const&) override { m_Log.push_back("wheel"); }

    void OnKeyDown(IKeyEvent const& event) override { m_Log.push_back("key down " + Code(event)); }
    void OnKeyUp(IKeyEvent const& event) override { m_Log.push_back("key up " + Code(event)); }
    void OnKeyNotify(IKeyEvent const&) override { m_Log.push_back("key notify"); }
    bool WantsKey(IKeyEvent const&) override { return m_WantsKeys; }
    void OnFocusGained(IEvent const&) override { m_Log.push_back("focus gained"); }
    void OnFocusLost(IEvent const&) override { m_Log.push_back("focus lost"); }

    void OnSize(ISizeEvent const& event) override
    {
        Vela::Core::C2DSize const size = event.GetSize();
        m_Log.push_back("size " + std::to_string(size.GetWidth()) + "x" + std::to_string(size.GetHeight()));
    }
    void OnMove(IPositionEvent const&) override { m_Log.push_back("moved"); }
    void OnEnable(IEnableEvent const& event) override { m_Log.push_back(event.IsEnabled() ? "enabled" : "disabled"); }
    void OnOpen(IWindowCreateEvent const&) override {}
    bool OnQuery(IEvent const&) override { return m_AllowsCreation; }
    void OnNotify(IEvent const&) override { m_Log.push_back("notify"); }
    void OnNativeEvent(IEvent const&) override {}

    std::vector<std::string> Take() { return std::exchange(m_Log, {}); }

    std::vector<std::string> m_Log;
    bool m_WantsKeys = true;
    bool m_AllowsCreation = true;

private:
    static std::string At(IMouseEvent const& event)
    {
        Vela::Core::C2DPoint const position = event.GetPosition();
        return " " + std::to_string(position.GetX()) + "," + std::to_string(position.GetY());
    }
    static std::string Code(IKeyEvent const& event) { return std::to_string(event.GetKeyCode()); }
};

// Graphics that fill their rectangles in order, in widget coordinates, whatever the region;
// the surface's clip keeps them to the part being drawn. Their left half takes hit tests.
class CTestGraphics : public Vela::Graphics::C2DGraphicsBase
{
public:
    struct CFill
    {
        Vela::Core::C2DRectangle m_Rect;
        Vela::Graphics::CRGBColor m_Color;
    };

    void Draw(Vela::Graphics::IDrawSurface& surface, Vela::Graphics::ISimple2DRegion const* region) override
    {
        ++m_Draws;
        m_LastRegion.reset(region != nullptr ? region->Clone() : nullptr);
        for (CFill const& fill : m_Fills)
        {
            surface.SetFillColor(fill.m_Color);
            surface.FillRectangle(fill.m_Rect);
        }
    }
    bool HitTest(Vela::Core::C2DPoint point) override { return point.GetX() < GetSize().GetWidth() / 2; }
    bool IsTransparent() override { return m_Transparent; }

    std::vector<CFill> m_Fills;
    bool m_Transparent = false;
    int m_Draws = 0;
    std::unique_ptr<Vela::Graphics::ISimple2DRegion> m_LastRegion;
};

// A native widget over test graphics (or none) and recording targets, whose view is a plain
// one or of the Cocoa class a test gives.
class CTestGraphicsWidget : public Vela::GUI::CWidget
{
public:
    explicit CTestGraphicsWidget(CTestGraphics* graphics = nullptr)
        : m_Graphics(graphics)
    {
    }

    Vela::Graphics::I2DGraphics* GetGraphics() const override { return m_Graphics; }
    IWidgetEventsTarget& GetEventsTarget() override { return m_Targets; }
    IMouseTarget& GetMouseTarget() override { return m_Targets; }
    IKeyboardTarget& GetKeyboardTarget() override { return m_Targets; }

    using CWidget::CreatePlainViewInNativeParent;
    using CWidget::CreateView;

    CRecordingTargets m_Targets;

protected:
    bool DoCreateInWidget(IWidget& parent) override { return CreatePlainViewInWidget(parent); }

private:
    CTestGraphics* m_Graphics;
};
}
