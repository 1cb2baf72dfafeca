/*
 * Checks how a colour range turns RGB bytes into hue, saturation and value, mixes the two ends and
 * turns the result back into RGB. Colours enter as int triples in CBytes; MakeRange builds a range
 * from two of them and ColorAt reads one position back, so a gradient case is one table row with
 * start, end, position and expected colour. Byte results are compared after truncation, normalized
 * ones as doubles.
 */
#include "Vela/Graphics/CHSVColorRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Graphics::CHSVColor;
using Vela::Graphics::CHSVColorRange;

// Channels are int rather than unsigned char so that a failure prints numbers: a stream would show
// the byte 65 as the letter A.
struct CBytes
{
    int red;
    int green;
    int blue;
};

bool operator==(CBytes const& a, CBytes const& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

std::ostream& operator<<(std::ostream& stream, CBytes const& c)
{
    return stream << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

CHSVColorRange MakeRange(CBytes const& start, CBytes const& end)
{
    CHSVColorRange range;
    range.SetStartColor(start.red, start.green, start.blue);
    range.SetEndColor(end.red, end.green, end.blue);
    return range;
}

// The colour at the position, read into outputs that hold another colour before the call.
CBytes ColorAt(CHSVColorRange const& range, double position)
{
    // No case expects 7, 7, 7, so an output that GetColorAt leaves unwritten fails the comparison.
    unsigned char red = 7;
    unsigned char green = 7;
    unsigned char blue = 7;
    range.GetColorAt(position, red, green, blue);
    return {red, green, blue};
}

CBytes const kBlack{0, 0, 0};
CBytes const kWhite{255, 255, 255};
CBytes const kRed{255, 0, 0};
CBytes const kBlue{0, 0, 255};
CBytes const kMagenta{255, 0, 255};

TEST(CHSVColorRangeTest, ColoursAreInterpolatedInHueSaturationAndValueAndTruncated)
{
    // NaN fails every ordered comparison, so a clamp built from < and > alone would let it
    // through. The rows that use it expect the start colour.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        char const* what;
        CBytes start;
        CBytes end;
        double position;
        CBytes expected;
    };
    // A position p gives start + p × (end − start) in hue, saturation and value. Grey 128 is (0,
    // 0, 128) and red is (0, 1, 255), so their middle is (0, 0.5, 191.5): red takes the value,
    // 191, and the other channels 191.5 × (1 − 0.5) = 95.75, cut to 95. Red to magenta at 0.25 has
    // hue 1.25, a quarter of the way from yellow to green, where red has fallen to 255 × 0.75 =
    // 191.25.
    Case const cases[] = {
        {"black to white, start", kBlack, kWhite, 0.0, kBlack},
        {"black to white, middle: value 127.5 truncated", kBlack, kWhite, 0.5, {127, 127, 127}},
        {"black to white, end", kBlack, kWhite, 1.0, kWhite},
        {"grey to red: hue 0, saturation 0.5, value 191.5", {128, 128, 128}, kRed, 0.5, {191, 95, 95}},
        {"red to blue passes pure green", kRed, kBlue, 0.5, {0, 255, 0}},
        // Magenta's hue is 5: the gradient takes the long way through yellow, green and cyan.
        {"red to magenta at hue 1.25", kRed, kMagenta, 0.25, {191, 255, 0}},
        {"red to magenta at hue 2.5", kRed, kMagenta, 0.5, {0, 255, 127}},
        {"red to magenta at hue 3.75", kRed, kMagenta, 0.75, {0, 63, 255}},
        {"blue to magenta at hue 4.5", kBlue, kMagenta, 0.5, {127, 0, 255}},
        {"white to black at hue 0, saturation 0", kWhite, kBlack, 0.25, {191, 191, 191}},
        {"before the start counts as the start", kBlack, kWhite, -0.5, kBlack},
        {"beyond the end counts as the end", kBlack, kWhite, 1.5, kWhite},
        {"beyond the end of a hue range", kRed, kMagenta, 7.0, kMagenta},
        {"NaN counts as the start", kBlack, kWhite, nan, kBlack},
        {"NaN on a hue range", kBlue, kRed, nan, kBlue},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, ColorAt(MakeRange(c.start, c.end), c.position));
    }
}

TEST(CHSVColorRangeTest, AColourIsStoredAsHueInSixthsSaturationAndByteValue)
{
    struct Case
    {
        CBytes color;
        CHSVColor expected;
    };
    // Delta, the largest channel less the smallest, is the divisor of the hue: (200, 100, 50) has
    // delta 150, hue (100 − 50) / 150, saturation 150 / 200 = 0.75 and value 200. A grey has delta
    // 0 and black also a largest channel of 0. Neither can be divided by, so the hue and
    // saturation expected there are 0.
    Case const cases[] = {
        {kRed, {0.0, 1.0, 255.0}},
        {kBlue, {4.0, 1.0, 255.0}},
        {{0, 255, 0}, {2.0, 1.0, 255.0}},
        // A negative hue from the red formula comes back onto the circle.
        {{255, 0, 1}, {6.0 - 1.0 / 255.0, 1.0, 255.0}},
        // Red and green both the largest: the red formula, (G - B) / delta.
        {{255, 255, 0}, {1.0, 1.0, 255.0}},
        {{128, 128, 128}, {0.0, 0.0, 128.0}},
        {kBlack, {0.0, 0.0, 0.0}},
        {{200, 100, 50}, {50.0 / 150.0, 0.75, 200.0}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.color);
        CHSVColorRange range;
        // One colour goes through both setters, so the loop below shows that start and end are
        // converted alike.
        range.SetStartColor(c.color.red, c.color.green, c.color.blue);
        range.SetEndColor(c.color.red, c.color.green, c.color.blue);
        for (CHSVColor const& stored : {range.GetStartColor(), range.GetEndColor()})
        {
            EXPECT_DOUBLE_EQ(c.expected.m_Hue, stored.m_Hue);
            EXPECT_DOUBLE_EQ(c.expected.m_Saturation, stored.m_Saturation);
            EXPECT_DOUBLE_EQ(c.expected.m_Value, stored.m_Value);
        }
    }
}

TEST(CHSVColorRangeTest, ANewRangeRunsFromBlackToWhite)
{
    CHSVColorRange const range;
    EXPECT_EQ(0.0, range.GetStartColor().m_Value);
    EXPECT_EQ(255.0, range.GetEndColor().m_Value);
    EXPECT_EQ(0.0, range.GetEndColor().m_Saturation);
}

TEST(CHSVColorRangeTest, NormalizedColoursAreTheChannelsOver255WithoutTruncation)
{
    struct Case
    {
        char const* what;
        CBytes start;
        CBytes end;
        double position;
        double red;
        double green;
        double blue;
    };
    // Grey to red is the row that gave the bytes 191, 95, 95 above; here 191.5 and 95.75 keep
    // their fractions.
    Case const cases[] = {
        {"white", kBlack, kWhite, 1.0, 1.0, 1.0, 1.0},
        {"middle grey", kBlack, kWhite, 0.5, 0.5, 0.5, 0.5},
        {"grey to red", {128, 128, 128}, kRed, 0.5, 191.5 / 255.0, 95.75 / 255.0, 95.75 / 255.0},
        {"red to magenta at hue 2.5", kRed, kMagenta, 0.5, 0.0, 1.0, 0.5},
        {"NaN", kRed, kBlue, std::nan(""), 1.0, 0.0, 0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Minus 1 lies outside the range 0 to 1, so an output left unwritten cannot pass.
        double red = -1.0;
        double green = -1.0;
        double blue = -1.0;
        MakeRange(c.start, c.end).GetNormalizedColorAt(c.position, red, green, blue);
        EXPECT_DOUBLE_EQ(c.red, red);
        EXPECT_DOUBLE_EQ(c.green, green);
        EXPECT_DOUBLE_EQ(c.blue, blue);
    }
    // White exactly, not within a rounding step of it.
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    // EXPECT_DOUBLE_EQ accepts a difference of up to 4 units in the last place, so exactness needs
    // EXPECT_EQ.
    CHSVColorRange().GetNormalizedColorAt(1.0, red, green, blue);
    EXPECT_EQ(1.0, red);
    EXPECT_EQ(1.0, green);
    EXPECT_EQ(1.0, blue);
}
}
}
