#pragma once

#include <array>

// The 3D view's geometry that needs no OpenGL context: the rotation of its viewpoint and the
// angles back from it, the virtual trackball and the wheel's zoom.
// Thread: any.
namespace Vela::GUI::OpenGL
{
// A 4 × 4 matrix in OpenGL's column-major order: the element of row r and column c at 4c + r.
using CMatrix4 = std::array<float, 16>;

struct CVector3
{
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
};

// A point of the view (top-left origin, y downwards), with fractions.
struct CViewPoint
{
    double m_X = 0.0;
    double m_Y = 0.0;
};

// The rotation by the angles (radians) about x, then y, then z, R = A · B · C with A, B and C
// the rotations about x, y and z, in single precision.
CMatrix4 MakeRotationMatrix(float rx, float ry, float rz);

// The angles (radians) from which MakeRotationMatrix builds the rotation part of the matrix.
// With y at ±90 degrees, where x and z turn about one axis, z is 0 and x takes the whole turn.
CVector3 MatrixToAngles(CMatrix4 const& matrix);

// The point of the virtual trackball under a point of a view of that size, the ball centred
// at centre: the unit vector towards it, the ball's rim outside it; (0, 0, 0) at the centre of
// a flat view. The view is at least 2 pixels each way.
CVector3 ToSphere(CViewPoint point, CViewPoint centre, int width, int height);

// The turn that takes the trackball point from onto to: the angle in degrees and the unit
// axis. False when the points coincide or lie opposite, where no axis is defined.
bool GetTrackballTurn(CVector3 const& from, CVector3 const& to, float& angle, CVector3& axis);

// The translation along z after a wheel move of delta notches (positive away from the user,
// zooming out): 0.3 per notch, 0.03 with the fine modifier, kept within [-10, 0].
float GetWheelTranslation(float tz, int delta, bool fine);
}
