#pragma once

#include "Vela/Core/C2DVector.h"

namespace Vela::Core
{
// A pixel position.
class C2DPoint
{
public:
    C2DPoint() = default;
    C2DPoint(int x, int y) : m_x(x), m_y(y) {}

    int GetX() const { return m_x; }
    void SetX(int x) { m_x = x; }
    int GetY() const { return m_y; }
    void SetY(int y) { m_y = y; }

    // Saturates at the ends of the int range.
    C2DPoint& operator+=(C2DVector const& vector)
    {
        m_x = SaturateToInt(static_cast<std::int64_t>(m_x) + vector.GetDX());
        m_y = SaturateToInt(static_cast<std::int64_t>(m_y) + vector.GetDY());
        return *this;
    }

    bool operator==(C2DPoint const& other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(C2DPoint const& other) const { return !(*this == other); }

private:
    int m_x = 0;
    int m_y = 0;
};
}
