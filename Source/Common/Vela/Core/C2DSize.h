#pragma once

namespace Vela::Core
{
// A pixel extent. It may be negative: a rectangle built from corners given in reverse
// order has a negative size until it is normalized.
class C2DSize
{
public:
    C2DSize() = default;
    C2DSize(int width, int height)
        : m_Width(width)
        , m_Height(height)
    {
    }

    int GetWidth() const { return m_Width; }
    void SetWidth(int width) { m_Width = width; }
    int GetHeight() const { return m_Height; }
    void SetHeight(int height) { m_Height = height; }

    bool operator==(C2DSize const& other) const { return m_Width == other.m_Width && m_Height == other.m_Height; }
    bool operator!=(C2DSize const& other) const { return !(*this == other); }

private:
    int m_Width = 0;
    int m_Height = 0;
};
}
