/*
 * Tests the two functions that read parameter values from text. ParseParamValueText takes the
 * number or word at the start of a text, by rules that depend on the parameter type, and reports
 * failure without writing its output. IsWholeParamValueText is stricter: it tells whether anything
 * but blanks and the unit follows the number. Most tests run a table of cases through one
 * function, with a trace that names the failing case; the rest cover null, infinities and the
 * process locale.
 */
#include "Vela/DataModel/Objects/ParseParamValueText.h"

#include "Vela/DataModel/Objects/EParamType.h"

#include "Support/CommaDecimalLocale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;

// Put in the output before a call. No table expects it as a parsed result, so finding it
// afterwards shows that a failed call wrote nothing.
constexpr double kUntouched = -123.0;

TEST(ParseParamValueTextTest, EachTypeReadsItsLeadingNumber)
{
    struct Case
    {
        int type;
        char const* text;
        bool ok;
        double expected;
    };
    // Text after a number is ignored, but a boolean word must match exactly: case and a trailing
    // blank both count. 4294967297 is 2^32 + 1, so a wrapping read would give 1 instead of the
    // 32-bit maximum.
    Case const cases[] = {
        {kParamTypeInteger, "12abc", true, 12.0},
        {kParamTypeInteger, "3.7", true, 3.0},
        {kParamTypeInteger, "  -42", true, -42.0},
        {kParamTypeInteger, "abc", false, kUntouched},
        {kParamTypeInteger, "-", false, kUntouched},
        // Beyond 32 bits: saturated rather than wrapped.
        {kParamTypeInteger, "4294967297", true, 2147483647.0},
        {kParamTypeInteger, "-99999999999", true, -2147483648.0},
        {kParamTypeBoolean, "1", true, 1.0},
        {kParamTypeBoolean, "0", true, 0.0},
        {kParamTypeBoolean, "yes", true, 1.0},
        {kParamTypeBoolean, "no", true, 0.0},
        {kParamTypeBoolean, "true", true, 1.0},
        {kParamTypeBoolean, "false", true, 0.0},
        {kParamTypeBoolean, "Yes", false, kUntouched},
        {kParamTypeBoolean, "yes ", false, kUntouched},
        {kParamTypeTwoState, "no", true, 0.0},
        {kParamTypeTwoState, "maybe", false, kUntouched},
        {kParamTypeReal, "2.5 Hz", true, 2.5},
        {kParamTypeReal, "-1e3", true, -1000.0},
        {kParamTypeReal, "1,5", true, 1.0},
        {kParamTypeReal, "Hz", false, kUntouched},
        {kParamTypeReal, "yes", false, kUntouched},
        // Unknown codes read as real.
        {9, "0.25", true, 0.25},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " text '" << c.text << "'");
        // Set afresh for each case, so that a result of the case before cannot pass for this
        // one's.
        double value = kUntouched;
        EXPECT_EQ(c.ok, ParseParamValueText(c.text, value, c.type));
        // Checked on failure too, where the expected number is the untouched one.
        EXPECT_EQ(c.expected, value);
    }
}

TEST(ParseParamValueTextTest, ANumberReadsWholeWithNothingButBlanksAndTheUnitAfterIt)
{
    struct Case
    {
        char const* text;
        char const* unit;
        bool whole;
    };
    // The unit may follow once, with or without a blank, and must match as a whole: "1.5 kHz"
    // fails for "Hz". With a null or empty unit only blanks may follow the number.
    Case const cases[] = {
        {"1.5", "Hz", true},
        {" -1e3 ", "Hz", true},
        {"1.5 Hz", "Hz", true},
        {"1.5Hz ", "Hz", true},
        {"1.5 kHz", "Hz", false},
        {"1.5 Hz Hz", "Hz", false},
        // The decimal comma of many locales: never read as 1.
        {"1,5", "Hz", false},
        {"1,5", nullptr, false},
        {"1.5 %", "", false},
        {"12abc", nullptr, false},
        // Only a finite number in decimals: the "C" library's other numbers are none a user types.
        {"inf", "dB", false},
        {"-inf", "dB", false},
        {"inf dB", "dB", false},
        {"Infinity", nullptr, false},
        {"nan", nullptr, false},
        {"1e999", "dB", false},
        {"-1e999", "dB", false},
        {"0x10", "dB", false},
        {"0X1P3", "dB", false},
        {"+.5e-3", "dB", true},
        {"5.", "dB", true},
        // Too small for a double: the nearest one, zero.
        {"1e-999", "dB", true},
        // No number at its start: a parameter's converter reads it (an item's name), or no one.
        {"Sine", nullptr, true},
        {"", nullptr, true},
    };
    for (Case const& c : cases)
    {
        // A null unit is printed as a word, because streaming a null char pointer is undefined
        // behaviour.
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' unit " << (c.unit != nullptr ? c.unit : "null"));
        EXPECT_EQ(c.whole, IsWholeParamValueText(c.text, c.unit));
    }
    // A null text is not whole, although the empty text in the table is.
    EXPECT_FALSE(IsWholeParamValueText(nullptr, nullptr));
}

TEST(ParseParamValueTextTest, NullAndEmptyTextsFailForEveryType)
{
    for (int type : {0, 1, 2, 3, 42})
    {
        SCOPED_TRACE(type);
        // One variable serves both calls, so the single check after them covers the null and the
        // empty text.
        double value = kUntouched;
        EXPECT_FALSE(ParseParamValueText(nullptr, value, type));
        EXPECT_FALSE(ParseParamValueText("", value, type));
        EXPECT_EQ(kUntouched, value);
    }
}

TEST(ParseParamValueTextTest, RealTextsRefuseNaNButKeepInfinities)
{
    double value = kUntouched;
    EXPECT_FALSE(ParseParamValueText("nan", value, kParamTypeReal));
    EXPECT_EQ(kUntouched, value);
    // The value is still untouched here, so the infinity checked below can only come from this
    // call.
    EXPECT_TRUE(ParseParamValueText("-inf", value, kParamTypeReal));
    EXPECT_EQ(-std::numeric_limits<double>::infinity(), value);
}

TEST(ParseParamValueTextTest, ReadsThePointWhateverTheProcessLocale)
{
    // Must stand before the parse. A reader that followed a comma locale would stop at the point
    // and give 0 for "0.125".
    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    double value = kUntouched;
    EXPECT_TRUE(ParseParamValueText("0.125", value, kParamTypeReal));
    EXPECT_EQ(0.125, value);
}
}
}
