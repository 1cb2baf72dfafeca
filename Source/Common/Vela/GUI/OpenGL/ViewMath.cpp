/*
 * Turns viewpoint angles into a rotation matrix and back, and mouse input into turns and zoom
 * steps. For a drag, ToSphere maps two view points to unit vectors and GetTrackballTurn gives the
 * angle and axis between them. MatrixToAngles depends on the exact element layout and signs of
 * MakeRotationMatrix, so the two must change together. The functions keep no state.
 */
#include "Vela/GUI/OpenGL/ViewMath.h"

#include <algorithm>
#include <cmath>

namespace Vela::GUI::OpenGL
{
namespace
{
// Vectors no longer than this have no direction.
float constexpr kMinimumLength = 4.37114e-5f;
float constexpr kWheelStep = 0.3f;
float constexpr kFineWheelStep = 0.03f;
float constexpr kFarthest = -10.0f;
float constexpr kNearest = 0.0f;

using CMatrix3 = std::array<std::array<float, 3>, 3>;

CMatrix3 Multiply(CMatrix3 const& left, CMatrix3 const& right)
{
    // Has to start at zero, as the loops add to it.
    CMatrix3 product{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int index = 0; index < 3; ++index)
                product[row][column] += left[row][index] * right[index][column];
    return product;
}

float GetLength(CVector3 const& vector)
{
    return std::sqrt(vector.m_X * vector.m_X + vector.m_Y * vector.m_Y + vector.m_Z * vector.m_Z);
}
}

CMatrix4 MakeRotationMatrix(float rx, float ry, float rz)
{
    float const cx = std::cos(rx);
    float const sx = std::sin(rx);
    float const cy = std::cos(ry);
    float const sy = std::sin(ry);
    float const cz = std::cos(rz);
    float const sz = std::sin(rz);
    CMatrix3 const a = {{{1.0f, 0.0f, 0.0f}, {0.0f, cx, sx}, {0.0f, -sx, cx}}};
    CMatrix3 const b = {{{cy, 0.0f, -sy}, {0.0f, 1.0f, 0.0f}, {sy, 0.0f, cy}}};
    CMatrix3 const c = {{{cz, sz, 0.0f}, {-sz, cz, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    CMatrix3 const rotation = Multiply(Multiply(a, b), c);
    CMatrix4 matrix{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            matrix[4 * column + row] = rotation[row][column];
    matrix[15] = 1.0f;
    return matrix;
}

// With y = asin(-m), y stays within ±90 degrees, so the angles can differ from those that built
// the matrix while the rotation is the same: (0, 120, 0) degrees comes back as y = 60 with x and z
// at ±180.
CVector3 MatrixToAngles(CMatrix4 const& matrix)
{
    double const m = matrix[8];
    // Also catches values that rounding pushed past ±1, for which asin gives not-a-number.
    if (m <= -1.0 || m >= 1.0)
    {
        // R = A · B at y = ±90 degrees: its middle column is (0, cos x, -sin x).
        double const ry = m < 0.0 ? M_PI / 2.0 : -M_PI / 2.0;
        double const rx = std::atan2(-double(matrix[6]), double(matrix[5]));
        return {float(rx), float(ry), 0.0f};
    }
    double const ry = -std::asin(m);
    double const sign = std::cos(ry) >= 0.0 ? 1.0 : -1.0;
    // Elements 9 and 10 are sin x · cos y and cos x · cos y, so the common factor drops out; 4 and
    // 0 do the same for z.
    double const rx = std::atan2(sign * matrix[9], sign * matrix[10]);
    double const rz = std::atan2(sign * matrix[4], sign * matrix[0]);
    return {float(rx), float(ry), float(rz)};
}

CVector3 ToSphere(CViewPoint point, CViewPoint centre, int width, int height)
{
    // With width 201 and centre 100, x = 200 gives 1 and x = 0 gives -1. The y formula is negated
    // to point upwards.
    float const x = float(2.0 * (point.m_X - centre.m_X) / double(width - 1));
    float const y = float(-2.0 * (point.m_Y - centre.m_Y) / double(height - 1));
    float const rest = 1.0f - x * x - y * y;
    // Outside the ball z is 0 and the division below pulls the point to the rim: (1.5, 2) has
    // length 2.5 and becomes (0.6, 0.8, 0).
    CVector3 const onBall{x, y, rest > 0.0f ? std::sqrt(rest) : 0.0f};
    float const length = GetLength(onBall);
    if (!(length > kMinimumLength))
        return {};
    return {onBall.m_X / length, onBall.m_Y / length, onBall.m_Z / length};
}

bool GetTrackballTurn(CVector3 const& from, CVector3 const& to, float& angle, CVector3& axis)
{
    // Rounding can take the product of unit vectors just past 1, where acos fails.
    float const dot = std::clamp(from.m_X * to.m_X + from.m_Y * to.m_Y + from.m_Z * to.m_Z, -1.0f, 1.0f);
    // The cross product: from (0, 0, 1) to (1, 0, 0) it is (0, 1, 0), a turn of 90 degrees about
    // y.
    CVector3 const normal{from.m_Y * to.m_Z - from.m_Z * to.m_Y, from.m_Z * to.m_X - from.m_X * to.m_Z,
                          from.m_X * to.m_Y - from.m_Y * to.m_X};
    float const length = GetLength(normal);
    if (!(length > kMinimumLength))
        return false;
    angle = float(std::acos(double(dot)) * 180.0 / M_PI);
    axis = {normal.m_X / length, normal.m_Y / length, normal.m_Z / length};
    return true;
}

float GetWheelTranslation(float tz, int delta, bool fine)
{
    // From -5, two notches give -5.6, or -5.06 when fine; from -9.9, one gives -10.2, limited to
    // -10.
    float const moved = tz - float(delta) * (fine ? kFineWheelStep : kWheelStep);
    return std::min(std::max(moved, kFarthest), kNearest);
}
}
