/*
 * Keeps an int pixel position that a C2DVector can move.
 */
#pragma once

#include "Vela/Core/C2DVector.h"

namespace Vela::Core
{
// A pixel position.
class C2DPoint
{
public:
    C2DPoint() = default;
    C2DPoint(int x, int y)
        : m_X(x)
        , m_Y(y)
    {
    }

    int GetX() const { return m_X; }
    void SetX(int x) { m_X = x; }
    int GetY() const { return m_Y; }
    void SetY(int y) { m_Y = y; }

    // Saturates at the ends of the int range.
    C2DPoint& operator+=(C2DVector const& vector)
    {
        // The sum is formed in 64 bits before it is narrowed: 2147483647 moved by 1 stays
        // 2147483647. After such a clamp, moving back by the same vector does not restore the old
        // position.
        m_X = SaturateToInt(static_cast<std::int64_t>(m_X) + vector.GetDX());
        m_Y = SaturateToInt(static_cast<std::int64_t>(m_Y) + vector.GetDY());
        return *this;
    }

    bool operator==(C2DPoint const& other) const { return m_X == other.m_X && m_Y == other.m_Y; }
    bool operator!=(C2DPoint const& other) const { return !(*this == other); }

private:
    int m_X = 0;
    int m_Y = 0;
};
}
