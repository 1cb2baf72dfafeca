#pragma once

namespace Vela::Graphics
{
// An opaque colour as skins write it: one byte per channel, in the order red, green,
// blue. Drawing turns each channel into channel / 255 with full opacity.
class CRGBColor
{
public:
    CRGBColor() = default;
    CRGBColor(unsigned char red, unsigned char green, unsigned char blue) : m_red(red), m_green(green), m_blue(blue) {}

    unsigned char GetRed() const { return m_red; }
    unsigned char GetGreen() const { return m_green; }
    unsigned char GetBlue() const { return m_blue; }
    void SetRed(unsigned char red) { m_red = red; }
    void SetGreen(unsigned char green) { m_green = green; }
    void SetBlue(unsigned char blue) { m_blue = blue; }

    bool operator==(CRGBColor const& other) const
    {
        return m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue;
    }
    bool operator!=(CRGBColor const& other) const { return !(*this == other); }

private:
    unsigned char m_red = 0;
    unsigned char m_green = 0;
    unsigned char m_blue = 0;
};
}
