#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/C2DVector.h"

namespace Vela::Core
{
// A pixel area: a position and a size. The left and top edges belong to it, the right
// and bottom edges (x + width, y + height) do not. Results that would leave the int
// range saturate.
class C2DRectangle
{
public:
    C2DRectangle() = default;
    C2DRectangle(int x, int y, int width, int height)
        : m_Position(x, y)
        , m_Size(width, height)
    {
    }
    C2DRectangle(C2DPoint const& position, C2DSize const& size)
        : m_Position(position)
        , m_Size(size)
    {
    }
    // Both corners lie inside the result. They are not reordered: a last corner above or
    // left of the first gives a negative size, which Normalize turns around.
    C2DRectangle(C2DPoint const& first, C2DPoint const& last);

    C2DPoint const& GetPosition() const { return m_Position; }
    void SetPosition(C2DPoint const& position) { m_Position = position; }
    C2DSize const& GetSize() const { return m_Size; }
    void SetSize(C2DSize const& size) { m_Size = size; }

    int GetX() const { return m_Position.GetX(); }
    void SetX(int x) { m_Position.SetX(x); }
    int GetY() const { return m_Position.GetY(); }
    void SetY(int y) { m_Position.SetY(y); }
    int GetWidth() const { return m_Size.GetWidth(); }
    void SetWidth(int width) { m_Size.SetWidth(width); }
    int GetHeight() const { return m_Size.GetHeight(); }
    void SetHeight(int height) { m_Size.SetHeight(height); }

    void Offset(C2DVector const& vector) { m_Position += vector; }
    // Makes a negative size positive, keeping the area covered.
    void Normalize();
    // Disjoint rectangles give a width or height of 0 at the larger x and y.
    C2DRectangle Intersect(C2DRectangle const& other) const;
    // Removes the part that other covers when what is left is still one rectangle: a
    // band that spans the whole width (from the top or to the bottom) or the whole height
    // (from the left or to the right). Any other overlap changes nothing. A size left
    // below 1 becomes 0.
    void Subtract(C2DRectangle const& other);

    bool operator==(C2DRectangle const& other) const
    {
        return m_Position == other.m_Position && m_Size == other.m_Size;
    }
    bool operator!=(C2DRectangle const& other) const { return !(*this == other); }

private:
    C2DPoint m_Position;
    C2DSize m_Size;
};

// x <= point.x < x + width and y <= point.y < y + height.
bool IsInside(C2DPoint const& point, C2DRectangle const& rectangle);
}
