#pragma once

#include "Vela/Core/SaturatedInt.h"

namespace Vela::Core
{
// A displacement in pixels, added to points and rectangles to move them.
class C2DVector
{
public:
    C2DVector() = default;
    C2DVector(int dx, int dy)
        : m_Dx(dx)
        , m_Dy(dy)
    {
    }

    int GetDX() const { return m_Dx; }
    void SetDX(int dx) { m_Dx = dx; }
    int GetDY() const { return m_Dy; }
    void SetDY(int dy) { m_Dy = dy; }

    // The most negative int has no positive counterpart; it becomes the largest int.
    void Negate()
    {
        m_Dx = SaturateToInt(-static_cast<std::int64_t>(m_Dx));
        m_Dy = SaturateToInt(-static_cast<std::int64_t>(m_Dy));
    }

    bool operator==(C2DVector const& other) const { return m_Dx == other.m_Dx && m_Dy == other.m_Dy; }
    bool operator!=(C2DVector const& other) const { return !(*this == other); }

private:
    int m_Dx = 0;
    int m_Dy = 0;
};
}
