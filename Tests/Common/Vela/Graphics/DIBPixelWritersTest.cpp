/*
 * Checks how pixel writers encode a pen colour and blend a stored pixel towards it in 8, 16, 24
 * and 32-bit layouts. Apart from the alpha byte, a channel moves by the difference to the pen
 * times the weight, divided by 256 and rounded down. The layouts that hold a pixel in one unit
 * share a table-driven helper, while the three-byte layout is tested in a buffer.
 */
#include "Vela/Graphics/DIBPixelWriters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Graphics;

// One pixel blended towards a pen: the channel values before and after.
struct CBlendCase
{
    char const* what;
    std::uint32_t current;
    CRGBColor pen;
    int weight;
    std::uint32_t expected;
};

// Works only where one Unit holds a whole pixel, because it blends a single local variable. The
// result is widened to 32 bits for the comparison.
template <class Iterator>
void ExpectBlends(CBlendCase const* cases, int count)
{
    using Writer = TDIBPixelWriter<Iterator>;
    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE(cases[i].what);
        typename Iterator::Unit pixel = static_cast<typename Iterator::Unit>(cases[i].current);
        Writer::Blend(&pixel, Writer::MakePen(cases[i].pen), cases[i].weight);
        EXPECT_EQ(cases[i].expected, std::uint32_t(pixel));
    }
}

TEST(DIBPixelWritersTest, GreyMovesTowardsThePenRoundingDown)
{
    // From 0 to 255 at weight 255 the step is 65025 / 256, rounded down to 254, so the pen value
    // is not reached. The mixed pen becomes grey 127, which gives 126 the same way.
    CBlendCase const cases[] = {
        {"full weight stops short of the pen", 0, CRGBColor(255, 255, 255), 255, 254},
        {"half way down", 200, CRGBColor(0, 0, 0), 128, 100},
        // -1 / 256 floors to -1: the shift of a negative product.
        {"the smallest step down", 1, CRGBColor(0, 0, 0), 1, 0},
        {"no weight", 77, CRGBColor(0, 0, 0), 0, 77},
        {"a pen of mixed channels", 0, CRGBColor(255, 0, 255), 255, 126},
    };
    ExpectBlends<CDIB8MonoIterator>(cases, int(std::size(cases)));
    EXPECT_EQ(127, TDIBPixelWriter<CDIB8MonoIterator>::MakePen(CRGBColor(255, 0, 255)));
}

TEST(DIBPixelWritersTest, The1555LayoutBlendsEachFieldAndClearsTheTopBit)
{
    // Fields have five bits, so a full pen is 31. At weight 128 a field falling from 31 moves by
    // -15.5, floored to -16, and ends at 15, and one rising from 0 also ends at 15.
    CBlendCase const cases[] = {
        {"full weight from black", 0, CRGBColor(255, 255, 255), 255, (30 << 10) | (30 << 5) | 30},
        {"each field on its own", (31 << 10) | (0 << 5) | 16, CRGBColor(0, 255, 0), 128, (15 << 10) | (15 << 5) | 8},
        {"the top bit", 0x8000, CRGBColor(0, 0, 0), 0, 0},
    };
    ExpectBlends<CDIB16BGRIterator>(cases, int(std::size(cases)));
    EXPECT_EQ(0x7FFF, TDIBPixelWriter<CDIB16BGRIterator>::MakePen(CRGBColor(255, 255, 255)));
    // Each channel loses its low three bits, so 15 and 8 both become 1.
    EXPECT_EQ(0x0421, TDIBPixelWriter<CDIB16BGRIterator>::MakePen(CRGBColor(15, 8, 8)));
}

TEST(DIBPixelWritersTest, The32BitLayoutBlendsColourAndAlpha)
{
    // Colour and alpha differ: at weight 128, black rises to 127, while alpha goes from 128 to 128
    // + (128 * 127 >> 8) = 191, or 0xBF.
    CBlendCase const cases[] = {
        {"half weight on half-transparent black", 0x80000000U, CRGBColor(255, 255, 255), 128, 0xBF7F7F7FU},
        {"full weight on opaque black", 0xFF000000U, CRGBColor(255, 255, 255), 255, 0xFFFEFEFEU},
        // No weight still lowers the alpha by one step.
        {"no weight on opaque red", 0xFFFF0000U, CRGBColor(0, 0, 255), 0, 0xFEFF0000U},
        {"each channel on its own", 0xFF204060U, CRGBColor(0x60, 0x40, 0x20), 64, 0xFE304050U},
    };
    ExpectBlends<CDIB32BGRIterator>(cases, int(std::size(cases)));
    EXPECT_EQ(0xFF010203U, TDIBPixelWriter<CDIB32BGRIterator>::MakePen(CRGBColor(1, 2, 3)));
}

TEST(DIBPixelWritersTest, The24BitLayoutWritesAndBlendsThreeBytesInAPlainBuffer)
{
    using Writer = TDIBPixelWriter<CDIB24BGRIterator>;
    int const width = 5;
    int const stride = CDIB24BGRIterator::Stride(width);
    // Five pixels take 15 bytes, and the row is padded to 16.
    ASSERT_EQ(16, stride);
    std::uint8_t buffer[2 * 16] = {};
    // The second pixel of the second row.
    std::uint8_t* const pixel = buffer + stride + 1 * CDIB24BGRIterator::kUnitsPerPixel;
    Writer::Write(pixel, Writer::MakePen(CRGBColor(1, 2, 3)));
    // The bytes lie in the order blue, green, red.
    EXPECT_EQ(3, pixel[0]);
    EXPECT_EQ(2, pixel[1]);
    EXPECT_EQ(1, pixel[2]);
    // Blue goes from 3 to 3 + 64, green from 2 down by 1, and red from 1 to 1 + 127.
    Writer::Blend(pixel, Writer::MakePen(CRGBColor(255, 0, 131)), 128);
    EXPECT_EQ(67, pixel[0]);
    EXPECT_EQ(1, pixel[1]);
    EXPECT_EQ(128, pixel[2]);
    int touched = 0;
    for (std::uint8_t const byte : buffer)
        touched += byte != 0 ? 1 : 0;
    // The buffer began as zeros and the three blended bytes are nonzero, so a count of 3 proves
    // that no neighbouring byte was left changed.
    EXPECT_EQ(3, touched);
}
}
}
}
