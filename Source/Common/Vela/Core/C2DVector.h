#pragma once

#include "Vela/Core/SaturatedInt.h"

namespace Vela::Core
{
// A displacement in pixels, added to points and rectangles to move them.
class C2DVector
{
public:
    C2DVector() = default;
    C2DVector(int dx, int dy) : m_dx(dx), m_dy(dy) {}

    int GetDX() const { return m_dx; }
    void SetDX(int dx) { m_dx = dx; }
    int GetDY() const { return m_dy; }
    void SetDY(int dy) { m_dy = dy; }

    // The most negative int has no positive counterpart; it becomes the largest int.
    void Negate()
    {
        m_dx = SaturateToInt(-static_cast<std::int64_t>(m_dx));
        m_dy = SaturateToInt(-static_cast<std::int64_t>(m_dy));
    }

    bool operator==(C2DVector const& other) const { return m_dx == other.m_dx && m_dy == other.m_dy; }
    bool operator!=(C2DVector const& other) const { return !(*this == other); }

private:
    int m_dx = 0;
    int m_dy = 0;
};
}
