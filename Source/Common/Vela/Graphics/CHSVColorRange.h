#pragma once

namespace Vela::Graphics
{
// A colour in hue (sixths of the colour circle, 0 red to 6 exclusive), saturation (0 to 1)
// and value (0 to 255, the byte scale of the RGB channels).
struct CHSVColor
{
    double m_Hue = 0.0;
    double m_Saturation = 0.0;
    double m_Value = 0.0;
};

// The gradient that colour maps and colour scales draw: two colours kept in HSV, each
// component interpolated in a straight line, so that red to blue runs through the hues rather
// than through grey, and red to magenta through every hue but the short way round.
// Thread: any; one thread at a time, no lock.
class CHSVColorRange
{
public:
    // Black to white.
    CHSVColorRange() = default;

    void SetStartColor(unsigned char red, unsigned char green, unsigned char blue);
    void SetEndColor(unsigned char red, unsigned char green, unsigned char blue);
    CHSVColor const& GetStartColor() const { return m_Start; }
    CHSVColor const& GetEndColor() const { return m_End; }

    // The colour at a position from 0 (start) to 1 (end), each channel truncated to a byte. A
    // position outside [0, 1] counts as the nearer end and NaN as 0: every channel is always
    // written.
    void GetColorAt(double position, unsigned char& red, unsigned char& green, unsigned char& blue) const;
    // The same with channels from 0 to 1, not truncated.
    void GetNormalizedColorAt(double position, double& red, double& green, double& blue) const;

private:
    CHSVColor m_Start;
    CHSVColor m_End{0.0, 0.0, 255.0};
};
}
