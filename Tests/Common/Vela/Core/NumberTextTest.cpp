/*
 * Checks conversions between numbers and text that use the decimal point whatever locale the
 * process has. Where it matters, a test first switches to a locale with a decimal comma, so a
 * conversion that followed the locale would fail. The parsers answer how many characters they
 * used, Extract whether it found a number.
 */
#include "Vela/Core/NumberText.h"

#include "Support/CommaDecimalLocale.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

TEST(NumberTextTest, ParseFollowsStrtodWhateverTheProcessLocale)
{
    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    struct Case
    {
        char const* text;
        // Counts leading spaces and the sign too: in "  -2.25xyz" 2 spaces and 5 characters of
        // number make 7.
        int used;
        double value;
    };
    Case const cases[] = {
        {"1.5", 3, 1.5},   {"  -2.25xyz", 7, -2.25}, {"+3", 2, 3.0},
        {"1,5", 1, 1.0}, // the comma is no decimal separator here
        {"0x10", 4, 16.0}, {"abc", 0, 0.0},          {"", 0, 0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Starts at a value no case expects, so "abc" shows that 0 is written even when nothing
        // was used.
        double value = -1.0;
        EXPECT_EQ(c.used, NumberText::ParseDouble(c.text, value));
        EXPECT_EQ(c.value, value);
    }
    double value = 0.0;
    // Kept out of the table because NaN is not equal to itself.
    EXPECT_EQ(3, NumberText::ParseDouble("inf", value));
    EXPECT_TRUE(std::isinf(value));
    EXPECT_EQ(3, NumberText::ParseDouble("nan", value));
    EXPECT_TRUE(std::isnan(value));
    value = 7.0;
    // Null differs from a text without a number: the value is left untouched.
    EXPECT_EQ(0, NumberText::ParseDouble(nullptr, value));
    EXPECT_EQ(7.0, value);
}

TEST(NumberTextTest, ParseLongHonoursTheBaseAndItsPrefixes)
{
    struct Case
    {
        char const* text;
        // Base 0 lets the prefix decide: 0x1F is read as hexadecimal 31, and 017 as octal, 1 * 8 +
        // 7 = 15.
        int base;
        int used;
        long value;
    };
    Case const cases[] = {
        {"12abc", 10, 2, 12}, {" -7", 10, 3, -7}, {"0x1F", 0, 4, 31},
        {"017", 0, 3, 15},    {"ff", 16, 2, 255}, {"z", 10, 0, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text);
        long value = -1;
        EXPECT_EQ(c.used, NumberText::ParseLong(c.text, value, c.base));
        EXPECT_EQ(c.value, value);
    }
}

TEST(NumberTextTest, ExtractReadsTheLeadingNumberLikeAClassicStream)
{
    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    double d = 0.0;
    EXPECT_TRUE(NumberText::Extract(" 0.125 rest", d));
    EXPECT_EQ(0.125, d);
    float f = 0.0f;
    EXPECT_TRUE(NumberText::Extract("2.5", f));
    EXPECT_EQ(2.5f, f);
    int i = 5;
    // On failure the target keeps its old value, here 5.
    EXPECT_FALSE(NumberText::Extract("x1", i));
    EXPECT_EQ(5, i);
    EXPECT_FALSE(NumberText::Extract(nullptr, i));
}

TEST(NumberTextTest, FormatWritesPointsAndNeverPastTheBuffer)
{
    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    char buffer[8];
    EXPECT_EQ(4, NumberText::Format(buffer, sizeof buffer, "%.2f", 1.5));
    EXPECT_STREQ("1.50", buffer);
    // The full text 2500000000 has 10 characters, and that is the answer, while the 8-byte buffer
    // takes the first 7 and the terminator. An answer not below the buffer size therefore means
    // the text was cut.
    EXPECT_EQ(10, NumberText::Format(buffer, sizeof buffer, "%.20g", 0.25e10));
    EXPECT_STREQ("2500000", buffer);
    // The caller's locale is back after the call.
    EXPECT_STREQ(",", localeconv()->decimal_point);
}
}
}
