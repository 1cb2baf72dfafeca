#pragma once

namespace Vela::Graphics
{
// An opaque colour as skins write it: one byte per channel, in the order red, green,
// blue. Drawing turns each channel into channel / 255 with full opacity.
class CRGBColor
{
public:
    CRGBColor() = default;
    CRGBColor(unsigned char red, unsigned char green, unsigned char blue)
        : m_Red(red)
        , m_Green(green)
        , m_Blue(blue)
    {
    }

    unsigned char GetRed() const { return m_Red; }
    unsigned char GetGreen() const { return m_Green; }
    unsigned char GetBlue() const { return m_Blue; }
    void SetRed(unsigned char red) { m_Red = red; }
    void SetGreen(unsigned char green) { m_Green = green; }
    void SetBlue(unsigned char blue) { m_Blue = blue; }

    bool operator==(CRGBColor const& other) const
    {
        return m_Red == other.m_Red && m_Green == other.m_Green && m_Blue == other.m_Blue;
    }
    bool operator!=(CRGBColor const& other) const { return !(*this == other); }

private:
    unsigned char m_Red = 0;
    unsigned char m_Green = 0;
    unsigned char m_Blue = 0;
};
}
