/*
 * Holds the translation, rotation and scale of a 3D scene, lets the mouse change them, and draws
 * the scene through them. Left drags go through Drag, which reads the projection from the OpenGL
 * context and then pans or turns; the wheel changes the z translation and the right button resets
 * the view. Angles are stored in radians but enter and leave the public interface in degrees.
 * Values are stored before the redraw is asked for and before listeners are told, so a listener
 * reads the new state.
 */
#include "Vela/GUI/OpenGL/COpenGLWidget.h"

#include "Platform/OpenGL/Drawing.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"

#include <algorithm>
#include <iterator>

namespace Vela::GUI::OpenGL
{
namespace
{
namespace GL = Platform::OpenGL;

// Degrees to radians and back, as the interface converts the angles.
double constexpr kRadiansPerDegree = 0.017453292519943295;
double constexpr kInversePi = 0.3183098861837907;

// The mouse event's modifier and button indices.
int constexpr kShift = 1;
int constexpr kControl = 2;
int constexpr kLeftButton = 0;
int constexpr kRightButton = 1;

// 90 degrees are stored as about 1.5708, which ToDegrees turns back into about 90.
float ToRadians(float degrees)
{
    return float(double(degrees) * kRadiansPerDegree);
}

float ToDegrees(float radians)
{
    return float(180.0 * double(radians) * kInversePi);
}

// Both comparisons are false for a NaN, so callers treat it as unchanged and do not store it.
bool Differs(float value, float stored)
{
    return value < stored || value > stored;
}

// The point of the plane z = depth (eye space) under the view point, whose coordinates serve as
// window coordinates as they are.
CVector3 ToPlanePoint(Vela::Core::C2DPoint const& point, float depth, GL::CProjection const& projection)
{
    // Window depths 0 and 1 give the two ends of the line of sight through the point.
    GL::CPoint3 const nearPoint = GL::WindowToEye(projection, {double(point.GetX()), double(point.GetY()), 0.0});
    GL::CPoint3 const farPoint = GL::WindowToEye(projection, {double(point.GetX()), double(point.GetY()), 1.0});
    // A line of sight parallel to the plane would divide by zero below.
    if (nearPoint.m_Z == farPoint.m_Z)
        return {0.0f, 0.0f, depth};
    // The share of the way from the near to the far end at which the plane lies: near -0.1, far
    // -100 and depth -6 give 5.9 / 99.9, about 0.059.
    float const t = float((nearPoint.m_Z - double(depth)) / (nearPoint.m_Z - farPoint.m_Z));
    return {float(nearPoint.m_X + double(t) * (farPoint.m_X - nearPoint.m_X)),
            float(nearPoint.m_Y + double(t) * (farPoint.m_Y - nearPoint.m_Y)), depth};
}

// The pyramid's four sides, the apex red on each.
GL::CColouredPoint const kPyramid[] = {
    {{1, 0, 0}, {0, 1, 0}},    {{0, 1, 0}, {-1, -1, 1}}, {{0, 0, 1}, {1, -1, 1}},   {{1, 0, 0}, {0, 1, 0}},
    {{0, 0, 1}, {1, -1, 1}},   {{0, 1, 0}, {1, -1, -1}}, {{1, 0, 0}, {0, 1, 0}},    {{0, 1, 0}, {1, -1, -1}},
    {{0, 0, 1}, {-1, -1, -1}}, {{1, 0, 0}, {0, 1, 0}},   {{0, 0, 1}, {-1, -1, -1}}, {{0, 1, 0}, {-1, -1, 1}},
};

// The cube's faces: top, bottom, front, back, left, right.
GL::CFlatQuad const kCube[] = {
    {{0, 1, 0}, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},
    {{1, 0.5f, 0}, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},
    {{1, 0, 0}, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},
    {{1, 1, 0}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},
    {{0, 0, 1}, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
    {{1, 0, 1}, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}},
};
}

COpenGLWidget::CMouseTarget::CMouseTarget(COpenGLWidget& widget)
    : Vela::GUI::CMouseTarget(&widget.m_DefaultMouseTarget)
    , m_Widget(&widget)
{
}

void COpenGLWidget::CMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
    m_Widget->m_Capture.BeginCapture();
    // The first drag event measures its step from here.
    m_LastPosition = event.GetPosition();
    m_Dragging = true;
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(IMouseEvent const&)
{
    m_Dragging = false;
    m_Widget->m_Capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(IMouseEvent const&)
{
    m_Widget->m_Capture.BeginCapture();
    m_Widget->ResetView();
    m_Widget->m_Capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseWheel(IMouseWheelEvent const& event)
{
    m_Widget->m_Capture.BeginCapture();
    // Going through Change means that a wheel step which leaves the translation as it was neither
    // redraws nor notifies.
    m_Widget->Change(m_Widget->m_Tz,
                     GetWheelTranslation(m_Widget->m_Tz, event.GetWheelDelta(), event.IsModifierDown(kShift)),
                     m_Widget->m_TzChangedEvent);
    m_Widget->m_Capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseDrag(IMouseEvent const& event)
{
    // A drag counts only after a left press that this target has seen and that has not been
    // released.
    if (!m_Dragging)
        return;
    Vela::Core::C2DPoint const position = event.GetPosition();
    bool const pan =
        event.IsModifierDown(kControl) || (event.IsButtonDown(kLeftButton) && event.IsButtonDown(kRightButton));
    m_Widget->Drag(m_LastPosition, position, pan);
    // Each event applies just the step since the one before: x positions 10, 14 and 20 give steps
    // of 4 and 6.
    m_LastPosition = position;
}

COpenGLWidget::COpenGLWidget() = default;

COpenGLWidget::~COpenGLWidget() = default;

// Common path of the translation setters, the rotation setters and the wheel; an unchanged value
// ends it before the redraw and the event.
void COpenGLWidget::Change(std::atomic<float>& stored, float value, Vela::Core::CEventProvider const& changed)
{
    if (!Differs(value, stored))
        return;
    stored = value;
    Invalidate();
    changed.Notify();
}

// As Change, but the ratios have no change event to fire.
void COpenGLWidget::ChangeRatio(std::atomic<float>& stored, float ratio)
{
    if (!Differs(ratio, stored))
        return;
    stored = ratio;
    Invalidate();
}

void COpenGLWidget::SetXRatio(float ratio)
{
    ChangeRatio(m_Sx, ratio);
}

void COpenGLWidget::SetYRatio(float ratio)
{
    ChangeRatio(m_Sy, ratio);
}

void COpenGLWidget::SetZRatio(float ratio)
{
    ChangeRatio(m_Sz, ratio);
}

void COpenGLWidget::SetTx(float tx)
{
    Change(m_Tx, tx, m_TxChangedEvent);
}

void COpenGLWidget::SetTy(float ty)
{
    Change(m_Ty, ty, m_TyChangedEvent);
}

void COpenGLWidget::SetTz(float tz)
{
    Change(m_Tz, tz, m_TzChangedEvent);
}

void COpenGLWidget::SetRx(float degrees)
{
    Change(m_Rx, ToRadians(degrees), m_RxChangedEvent);
}

void COpenGLWidget::SetRy(float degrees)
{
    Change(m_Ry, ToRadians(degrees), m_RyChangedEvent);
}

void COpenGLWidget::SetRz(float degrees)
{
    Change(m_Rz, ToRadians(degrees), m_RzChangedEvent);
}

float COpenGLWidget::GetRx() const
{
    return ToDegrees(m_Rx);
}

float COpenGLWidget::GetRy() const
{
    return ToDegrees(m_Ry);
}

float COpenGLWidget::GetRz() const
{
    return ToDegrees(m_Rz);
}

// The default does not touch the current rotation; it takes effect at the next ResetView.
void COpenGLWidget::SetDefaultRx(float degrees)
{
    m_Rx0 = ToRadians(degrees);
}

void COpenGLWidget::SetDefaultRy(float degrees)
{
    m_Ry0 = ToRadians(degrees);
}

void COpenGLWidget::SetDefaultRz(float degrees)
{
    m_Rz0 = ToRadians(degrees);
}

void COpenGLWidget::ResetView()
{
    m_Tx = m_Tx0;
    m_Ty = m_Ty0;
    m_Tz = m_Tz0;
    m_Rx = m_Rx0;
    m_Ry = m_Ry0;
    m_Rz = m_Rz0;
    Invalidate();
    // The events fire after all six values are in place, so no listener sees a half-reset view.
    // They fire even for values that were already at their default.
    for (Vela::Core::CEventProvider const* changed : {&m_TxChangedEvent, &m_TyChangedEvent, &m_TzChangedEvent,
                                                      &m_RxChangedEvent, &m_RyChangedEvent, &m_RzChangedEvent})
        changed->Notify();
}

void COpenGLWidget::Reshape()
{
    Vela::Core::C2DSize const size = GetSize();
    int const width = size.GetWidth();
    // An empty view keeps a finite projection.
    int const height = std::max(size.GetHeight(), 1);
    // The raised height serves the aspect ratio alone: 400 by 200 gives 2, and 400 by 0 gives 400
    // instead of a division by zero.
    GL::SetPerspectiveView(width, size.GetHeight(), 45.0, double(float(width) / float(height)), double(0.1f), 100.0);
    GL::SetSmoothSceneState();
}

void COpenGLWidget::Render()
{
    GL::ClearScene();
    GL::BeginModelTransform();
    // OpenGL applies the last transformation to the points first, so the scene is scaled along its
    // own axes, then rotated, then moved. Another order would let the rotation swing the
    // translation or the ratios skew the turned scene.
    GL::Translate(m_Tx, m_Ty, m_Tz);
    GL::MultiplyModelTransform(MakeRotationMatrix(m_Rx, m_Ry, m_Rz).data());
    GL::Scale(m_Sx, m_Sy, m_Sz);
    DrawScene();
    GL::EndModelTransform();
}

void COpenGLWidget::DrawScene()
{
    // Translations add up: the pyramid stands at x -1.5, and the 3 that follows puts the cube at
    // 1.5.
    GL::Translate(-1.5f, 0.0f, 0.0f);
    GL::DrawTriangles(kPyramid, int(std::size(kPyramid)));
    GL::Translate(3.0f, 0.0f, 0.0f);
    GL::DrawQuads(kCube, int(std::size(kCube)));
}

void COpenGLWidget::Drag(Vela::Core::C2DPoint const& from, Vela::Core::C2DPoint const& to, bool pan)
{
    Vela::Core::C2DSize const size = GetSize();
    if (size.GetWidth() < 2 || size.GetHeight() < 2 || !MakeCurrent())
        return;
    // The projection can be read only while the context is current. The context is released again
    // before the branch, and Turn takes it anew for its own matrix work.
    GL::CProjection const projection = GL::GetProjection();
    ReleaseCurrent();
    if (pan)
        Pan(from, to, projection);
    else
        Turn(from, to, projection);
}

// Treats the drag as rolling a ball centred on the scene's origin: both pointer positions are
// mapped onto the ball, and the turn between them is added to the rotation.
void COpenGLWidget::Turn(Vela::Core::C2DPoint const& from, Vela::Core::C2DPoint const& to,
                         GL::CProjection const& projection)
{
    Vela::Core::C2DSize const size = GetSize();
    GL::CPoint3 const window = GL::EyeToWindow(projection, {double(m_Tx), double(m_Ty), double(m_Tz)});
    // OpenGL counts window rows from the bottom and the view from the top: in a view 300 high, row
    // 100 becomes 200.
    CViewPoint const centre{window.m_X, double(size.GetHeight()) - window.m_Y};
    CVector3 const a = ToSphere({double(from.GetX()), double(from.GetY())}, centre, size.GetWidth(), size.GetHeight());
    CVector3 const b = ToSphere({double(to.GetX()), double(to.GetY())}, centre, size.GetWidth(), size.GetHeight());
    float angle = 0.0f;
    CVector3 axis;
    // The turn is worked out first, so a drag that yields none returns without taking the context.
    if (!GetTrackballTurn(a, b, angle, axis) || !MakeCurrent())
        return;
    // The turn comes on top of the current rotation, in eye space.
    GL::BeginModelTransform();
    GL::Rotate(angle, axis.m_X, axis.m_Y, axis.m_Z);
    // The model matrix stack serves as a calculator here, nothing is drawn: multiplying the
    // current rotation in after the new turn makes points take the current rotation first.
    GL::MultiplyModelTransform(MakeRotationMatrix(m_Rx, m_Ry, m_Rz).data());
    CMatrix4 turned{};
    GL::GetModelTransform(turned.data());
    GL::EndModelTransform();
    ReleaseCurrent();
    // Only angles are stored, so the combined matrix has to be split back into three of them.
    CVector3 const angles = MatrixToAngles(turned);
    // Written directly, not through Change, so that all three angles belong to the same rotation
    // before any listener hears of it.
    m_Rx = angles.m_X;
    m_Ry = angles.m_Y;
    m_Rz = angles.m_Z;
    Invalidate();
    m_RxChangedEvent.Notify();
    m_RyChangedEvent.Notify();
    m_RzChangedEvent.Notify();
}

void COpenGLWidget::Pan(Vela::Core::C2DPoint const& from, Vela::Core::C2DPoint const& to,
                        GL::CProjection const& projection)
{
    // Both pointer positions are projected onto the plane at the scene's own depth, so the scene
    // keeps pace with the pointer however far away it is.
    CVector3 const last = ToPlanePoint(from, m_Tz, projection);
    CVector3 const current = ToPlanePoint(to, m_Tz, projection);
    // With m_Tx at 1, a pointer going from 0.5 to 0.75 on the plane gives 1.25; a purely vertical
    // drag leaves the value alone and fires no x event.
    Change(m_Tx, m_Tx + current.m_X - last.m_X, m_TxChangedEvent);
    // Window rows grow upwards where the view's grow downwards.
    Change(m_Ty, m_Ty + last.m_Y - current.m_Y, m_TyChangedEvent);
}
}
