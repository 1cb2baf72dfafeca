#pragma once

namespace Vela::Core
{
// A pixel extent. It may be negative: a rectangle built from corners given in reverse
// order has a negative size until it is normalized.
class C2DSize
{
public:
    C2DSize() = default;
    C2DSize(int width, int height) : m_width(width), m_height(height) {}

    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    int GetHeight() const { return m_height; }
    void SetHeight(int height) { m_height = height; }

    bool operator==(C2DSize const& other) const { return m_width == other.m_width && m_height == other.m_height; }
    bool operator!=(C2DSize const& other) const { return !(*this == other); }

private:
    int m_width = 0;
    int m_height = 0;
};
}
