#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/CCapture.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/GUI/CMouseTarget.h"
#include "Vela/GUI/OpenGL/COpenGLWidgetBase.h"
#include "Vela/GUI/OpenGL/ViewMath.h"

#include <atomic>

namespace Platform::OpenGL
{
struct CProjection;
}

namespace Vela::GUI::OpenGL
{
// The 3D view: a scene drawn with a fixed perspective through a viewpoint (translation, three
// rotation angles, three axis ratios) that the user turns with a virtual trackball (left
// drag), pans (Control-drag or both buttons), zooms with the wheel and resets with a right
// click. Each change of the translation or rotation fires that component's event, and each
// mouse gesture is one capture, so that a skin can publish the viewpoint as parameters. Angles
// cross the interface in degrees. The skin's 3D object viewer derives from it and draws its
// objects in DrawScene; this class draws a pyramid and a cube.
// Thread: GUI.
class COpenGLWidget : public COpenGLWidgetBase
{
public:
    COpenGLWidget();
    ~COpenGLWidget() override;

    // The axis ratios (scale factors): a change redraws and fires no event.
    void SetXRatio(float ratio);
    void SetYRatio(float ratio);
    void SetZRatio(float ratio);
    float GetXRatio() const { return m_Sx; }
    float GetYRatio() const { return m_Sy; }
    float GetZRatio() const { return m_Sz; }

    // The ratios, the translation and the rotation are the view's published properties, which
    // the skin's model may set on its writer's thread while the view draws: they are atomic,
    // and the redraw that a change asks for reaches the GUI thread.
    // Thread: GUI, or a published property's writer.
    // The translation: a change redraws and fires the component's event.
    void SetTx(float tx);
    void SetTy(float ty);
    void SetTz(float tz);
    float GetTx() const { return m_Tx; }
    float GetTy() const { return m_Ty; }
    float GetTz() const { return m_Tz; }

    // The rotation in degrees: a change (after conversion) redraws and fires the component's event.
    void SetRx(float degrees);
    void SetRy(float degrees);
    void SetRz(float degrees);
    float GetRx() const;
    float GetRy() const;
    float GetRz() const;

    // The viewpoint that ResetView and a right click go back to; nothing changes now.
    void SetDefaultTx(float tx) { m_Tx0 = tx; }
    void SetDefaultTy(float ty) { m_Ty0 = ty; }
    void SetDefaultTz(float tz) { m_Tz0 = tz; }
    void SetDefaultRx(float degrees);
    void SetDefaultRy(float degrees);
    void SetDefaultRz(float degrees);

    // Back to the default viewpoint: redraws and fires all six events, tx first, rz last,
    // whether anything changed or not.
    void ResetView();

    Vela::Core::IEventProvider& GetTxChangedEvent() { return m_TxChangedEvent; }
    Vela::Core::IEventProvider& GetTyChangedEvent() { return m_TyChangedEvent; }
    Vela::Core::IEventProvider& GetTzChangedEvent() { return m_TzChangedEvent; }
    Vela::Core::IEventProvider& GetRxChangedEvent() { return m_RxChangedEvent; }
    Vela::Core::IEventProvider& GetRyChangedEvent() { return m_RyChangedEvent; }
    Vela::Core::IEventProvider& GetRzChangedEvent() { return m_RzChangedEvent; }
    // Begun and ended around each drag, wheel step and reset click.
    Vela::Core::ICapture& GetCapture() { return m_Capture; }

    IMouseTarget& GetMouseTarget() override { return m_MouseTarget; }

protected:
    // Viewport, a 45-degree perspective from 0.1 to 100, depth test, blending and smoothing.
    void Reshape() override;
    // Clears, then draws the scene through the viewpoint.
    void Render() override;
    // The scene in model coordinates, drawn with Platform::OpenGL; the context is current.
    virtual void DrawScene();

private:
    // The view's mouse handling; what it leaves goes to the widget's default mouse target.
    class CMouseTarget : public Vela::GUI::CMouseTarget
    {
    public:
        explicit CMouseTarget(COpenGLWidget& widget);

        void OnLeftButtonDown(IMouseEvent const& event) override;
        void OnLeftButtonUp(IMouseEvent const& event) override;
        void OnRightButtonDown(IMouseEvent const& event) override;
        void OnMouseWheel(IMouseWheelEvent const& event) override;
        void OnMouseDrag(IMouseEvent const& event) override;

    private:
        bool m_Dragging = false;
        Vela::Core::C2DPoint m_LastPosition;
        COpenGLWidget* m_Widget;
    };

    // Stores the value when it differs (never for not-a-number), redraws and fires the event.
    void Change(std::atomic<float>& stored, float value, Vela::Core::CEventProvider const& changed);
    // The same for a ratio, without an event.
    void ChangeRatio(std::atomic<float>& stored, float ratio);
    // Turns the scene about its origin by the trackball move between the two points.
    void Turn(Vela::Core::C2DPoint const& from, Vela::Core::C2DPoint const& to,
              Platform::OpenGL::CProjection const& projection);
    // Moves the scene within its plane by the move between the two points.
    void Pan(Vela::Core::C2DPoint const& from, Vela::Core::C2DPoint const& to,
             Platform::OpenGL::CProjection const& projection);
    // Between the mouse target's drag points.
    void Drag(Vela::Core::C2DPoint const& from, Vela::Core::C2DPoint const& to, bool pan);

    std::atomic<float> m_Tx{0.0f};
    std::atomic<float> m_Ty{0.0f};
    std::atomic<float> m_Tz{0.0f};
    float m_Tx0 = 0.0f;
    float m_Ty0 = 0.0f;
    float m_Tz0 = 0.0f;
    std::atomic<float> m_Sx{1.0f};
    std::atomic<float> m_Sy{1.0f};
    std::atomic<float> m_Sz{1.0f};
    // Radians.
    std::atomic<float> m_Rx{0.0f};
    std::atomic<float> m_Ry{0.0f};
    std::atomic<float> m_Rz{0.0f};
    float m_Rx0 = 0.0f;
    float m_Ry0 = 0.0f;
    float m_Rz0 = 0.0f;
    CMouseTarget m_MouseTarget{*this};
    Vela::Core::CEventProvider m_TxChangedEvent;
    Vela::Core::CEventProvider m_TyChangedEvent;
    Vela::Core::CEventProvider m_TzChangedEvent;
    Vela::Core::CEventProvider m_RxChangedEvent;
    Vela::Core::CEventProvider m_RyChangedEvent;
    Vela::Core::CEventProvider m_RzChangedEvent;
    Vela::Core::CCapture m_Capture;
};
}
