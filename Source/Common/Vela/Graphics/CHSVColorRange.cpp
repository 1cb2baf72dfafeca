#include "Vela/Graphics/CHSVColorRange.h"

#include <algorithm>

namespace Vela::Graphics
{
namespace
{
CHSVColor ToHSV(unsigned char red, unsigned char green, unsigned char blue)
{
    int const max = std::max({red, green, blue});
    int const min = std::min({red, green, blue});
    if (max == 0)
        return {};
    double const delta = max - min;
    CHSVColor color{0.0, delta / max, double(max)};
    if (delta == 0.0)
        return color;
    // Red is tested first: a colour whose red and green are both the largest takes red's formula.
    if (red == max)
        color.m_Hue = (green - blue) / delta;
    else if (green == max)
        color.m_Hue = (blue - red) / delta + 2.0;
    else
        color.m_Hue = (red - green) / delta + 4.0;
    if (color.m_Hue < 0.0)
        color.m_Hue += 6.0;
    return color;
}

struct CChannels
{
    double m_Red = 0.0;
    double m_Green = 0.0;
    double m_Blue = 0.0;
};

// The channels of the colour at the position, with the value scaled by the factor.
CChannels ColorAt(CHSVColor const& start, CHSVColor const& end, double position, double valueScale)
{
    // Outside [0, 1] the hue would leave the colour circle and no sector would match; NaN, which
    // a surface's value can bring, would do the same.
    double const t = position >= 0.0 ? std::min(position, 1.0) : 0.0;
    double const hue = start.m_Hue + (end.m_Hue - start.m_Hue) * t;
    double const saturation = start.m_Saturation + (end.m_Saturation - start.m_Saturation) * t;
    double const value = (start.m_Value + (end.m_Value - start.m_Value) * t) * valueScale;
    if (saturation == 0.0)
        return {value, value, value};
    double const m = (1.0 - saturation) * value;
    double const span = value - m;
    // Both end hues lie in [0, 6); the limits only guard against rounding.
    switch (std::clamp(static_cast<int>(hue), 0, 5))
    {
    case 0:
        return {value, m + span * hue, m};
    case 1:
        return {m + span * (2.0 - hue), value, m};
    case 2:
        return {m, value, m + span * (hue - 2.0)};
    case 3:
        return {m, m + span * (4.0 - hue), value};
    case 4:
        return {m + span * (hue - 4.0), m, value};
    default:
        return {value, m, m + span * (6.0 - hue)};
    }
}
}

void CHSVColorRange::SetStartColor(unsigned char red, unsigned char green, unsigned char blue)
{
    m_Start = ToHSV(red, green, blue);
}

void CHSVColorRange::SetEndColor(unsigned char red, unsigned char green, unsigned char blue)
{
    m_End = ToHSV(red, green, blue);
}

void CHSVColorRange::GetColorAt(double position, unsigned char& red, unsigned char& green, unsigned char& blue) const
{
    CChannels const color = ColorAt(m_Start, m_End, position, 1.0);
    red = static_cast<unsigned char>(color.m_Red);
    green = static_cast<unsigned char>(color.m_Green);
    blue = static_cast<unsigned char>(color.m_Blue);
}

void CHSVColorRange::GetNormalizedColorAt(double position, double& red, double& green, double& blue) const
{
    CChannels const color = ColorAt(m_Start, m_End, position, 1.0 / 255.0);
    red = color.m_Red;
    green = color.m_Green;
    blue = color.m_Blue;
}
}
