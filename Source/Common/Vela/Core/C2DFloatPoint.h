/*
 * Keeps a pair of float coordinates, starting at the origin, and compares them exactly.
 */
#pragma once

namespace Vela::Core
{
// A position between pixels, for strokes that need fractions.
class C2DFloatPoint
{
public:
    C2DFloatPoint() = default;
    C2DFloatPoint(float x, float y)
        : m_X(x)
        , m_Y(y)
    {
    }

    float GetX() const { return m_X; }
    void SetX(float x) { m_X = x; }
    float GetY() const { return m_Y; }
    void SetY(float y) { m_Y = y; }

    // No tolerance is applied: 0.1F + 0.2F and a rounded neighbour of it differ, and a NaN
    // coordinate makes a point unequal even to itself.
    bool operator==(C2DFloatPoint const& other) const { return m_X == other.m_X && m_Y == other.m_Y; }
    bool operator!=(C2DFloatPoint const& other) const { return !(*this == other); }

private:
    float m_X = 0.0F;
    float m_Y = 0.0F;
};
}
