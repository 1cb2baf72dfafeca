/*
 * Prints doubles through CParamValueToText and compares the complete text. A table row carries a
 * printf format, the prefix, digit, trimming and spacing settings, a template and a value; Check
 * builds a converter from it, applies the setters and compares. Other tests cover which formats
 * are accepted, the cut of overlong numbers, template expansion, independence from the process
 * locale, change notifications and cloning.
 */
#include "Vela/DataModel/Objects/CParamValueToText.h"

#include "Support/CommaDecimalLocale.h"
#include "Support/NotificationCounter.h"
#include "Support/ValueText.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using namespace Vela::Testing;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct CFormatCase
{
    char const* format;
    bool metric;
    // The value -1 leaves the number unrounded; the rows with 2 or 3 round it to that many
    // significant digits before it is printed.
    int digits;
    bool removeZeros;
    // Puts a space between the number and the place of the metric prefix, whether or not a prefix
    // follows.
    bool space;
    char const* textTemplate;
    double value;
    char const* expected;
};

// Prints one row with a fresh converter, so no setting leaks from one row to the next. The trace
// names the settings because a failure inside this helper would otherwise not tell which row
// caused it.
void Check(CFormatCase const& c)
{
    SCOPED_TRACE(testing::Message() << "format '" << c.format << "' metric " << c.metric << " digits " << c.digits
                                    << " zeros " << c.removeZeros << " space " << c.space << " value " << c.value);
    CParamValueToText converter(c.format, c.metric, c.textTemplate);
    converter.SetSignificantDigits(c.digits);
    converter.SetRemoveTrailingZeros(c.removeZeros);
    converter.SetSpaceBeforePrefix(c.space);
    EXPECT_EQ(c.expected, ValueText(converter, c.value));
}

TEST(CParamValueToTextTest, FormatsNumbersWithPrefixesDigitsAndTrimming)
{
    // The prefix step is log10(value) / 3 cut toward zero. For 0.002 that is -0.9, so step 0 and
    // no prefix; for 0.0005 it is -1.1, so step -1 and "0.50m". For 2e-9 it is -2.9, so step -2,
    // and 0.002 micro prints as "0.00". Step 5 for 2e15 has no prefix, so the value prints whole.
    // Zero and negative values have no usable logarithm and stay plain.
    CFormatCase const cases[] = {
        // Plain printf rounding.
        {"%.2f", false, -1, false, false, "{value}", 2.345678, "2.35"},
        {"%.0f", false, -1, false, false, "{value} Hz", 440.0, "440 Hz"},
        // Metric prefixes: the ranges follow the truncated logarithm.
        {"%.2f", true, -1, false, false, "{value}", 1500.0, "1.50k"},
        {"%.2f", true, -1, false, false, "{value}", 999.0, "999.00"},
        {"%.2f", true, -1, false, false, "{value}", 0.002, "0.00"},
        {"%.2f", true, -1, false, false, "{value}", 0.005, "0.01"},
        {"%.2f", true, -1, false, false, "{value}", 0.0005, "0.50m"},
        {"%.2f", true, -1, false, false, "{value}", 5e-10, "0.50n"},
        {"%.2f", true, -1, false, false, "{value}", 2e-9, "0.00\xB5"},
        {"%.2f", true, -1, false, false, "{value}", 2.5e12, "2.50T"},
        {"%.0f", true, -1, false, false, "{value}", 2e15, "2000000000000000"},
        {"%.2f", true, -1, false, false, "{value}", -1500.0, "-1500.00"},
        {"%.2f", true, -1, false, false, "{value}", 0.0, "0.00"},
        // Non-finite values never take a prefix.
        {"%.2f", true, -1, false, false, "{value}", kNaN, "nan"},
        {"%.2f", true, -1, false, false, "{value}", kInf, "inf"},
        {"%.2f", true, -1, false, false, "{value}", -kInf, "-inf"},
        {"%.2f", true, 3, true, true, "{value}", kNaN, "nan "},
        // Trailing zeros.
        {"%.2f", false, -1, true, false, "{value}", 2.5, "2.5"},
        {"%.2f", false, -1, true, false, "{value}", 7.0, "7"},
        {"%.2f", false, -1, true, false, "{value}", 0.0, "0"},
        {"%.0f", false, -1, true, false, "{value}", 100.0, "100"},
        {"%.2f", true, -1, true, false, "{value}", 1500.0, "1.5k"},
        // The space comes even without a prefix.
        {"%.2f", true, -1, false, true, "{value}Hz", 1500.0, "1.50 kHz"},
        {"%.2f", true, -1, false, true, "{value}Hz", 15.0, "15.00 Hz"},
        // Significant digits.
        {"%.0f", false, 3, false, false, "{value}", 123456.0, "123000"},
        {"%.2f", false, 3, false, false, "{value}", 0.012345, "0.01"},
        {"%.3f", false, 2, false, false, "{value}", -0.0567, "-0.060"},
        {"%.2f", true, 2, false, false, "{value}", 1234.0, "1.20k"},
        // Formats the system builds itself.
        {"%f", false, -1, false, false, "{value}", 0.5, "0.500000"},
        {"%+.1f", false, -1, false, false, "{value} dB", 3.0, "+3.0 dB"},
        {"%#.2f", false, -1, false, false, "{value}", 1.0, "1.00"},
        {"% 5.1f", false, -1, false, false, "{value}", 2.0, "  2.0"},
        {"%.1f%%", false, -1, false, false, "{value}", 50.0, "50.0%"},
        {"%.3e", false, -1, false, false, "{value}", 1500.0, "1.500e+03"},
        {"%g", false, -1, false, false, "{value}", 0.25, "0.25"},
    };
    for (CFormatCase const& c : cases)
        Check(c);
}

TEST(CParamValueToTextTest, HostileFormatsPrintAsTwoDecimals)
{
    // These formats cover conversions other than floating point, length modifiers, star arguments,
    // a positional argument, an apostrophe flag, two conversions, no conversion, a lone percent
    // sign and four-digit widths or precisions. printf would read a missing or wrongly typed
    // argument for several of them, so the number must be printed with two decimals instead: 1.234
    // gives "1.23".
    char const* const formats[] = {
        "%s", "%n", "%f%f", "%*f", "%.*f",   "%lf",     "%Lf",  "%d",  "%x",
        "%p", "%",  "abc",  "",    "%1000f", "%.1000f", "%5$f", "%f%", "%'f",
    };
    for (char const* format : formats)
    {
        SCOPED_TRACE(format);
        EXPECT_FALSE(CParamValueToText::IsValidNumberFormat(format));
        Check({format, false, -1, false, false, "{value}", 1.234, "1.23"});
    }
    EXPECT_FALSE(CParamValueToText::IsValidNumberFormat(nullptr));
    // Accepted formats hold exactly one e, f or g conversion in either case, with optional flags,
    // width and precision. Literal text and doubled percent signs may surround it, and 999 is the
    // largest width and precision tried here.
    for (char const* format : {"%f", "%.3f", "%+.1f", "%#.2f", "% 5.1f", "%-8.3E", "x %% %G %%", "%.f", "%999.999g"})
    {
        SCOPED_TRACE(format);
        EXPECT_TRUE(CParamValueToText::IsValidNumberFormat(format));
    }
}

TEST(CParamValueToTextTest, ALongPrintedNumberIsCutToTheBuffer)
{
    // A width of 999 pads "1.00" on the left with 995 spaces. The cut keeps the first 519
    // characters, so the digits at the end are lost and only padding remains.
    std::string const text = ValueText(CParamValueToText("%999.2f", false, "{value}"), 1.0);
    EXPECT_EQ(519u, text.size());
    EXPECT_EQ(' ', text.front());
}

TEST(CParamValueToTextTest, TemplatesExpandOnlyTheirPlaceholder)
{
    struct Case
    {
        char const* textTemplate;
        char const* expected;
    };
    // A doubled opening brace stands for one literal brace and is consumed first. So "{{value}"
    // gives "{" followed by the plain text "value}", while "{{{value}" gives "{" followed by the
    // number. Closing braces have no such escape, the placeholder is case-sensitive, and unknown
    // placeholders stay as written.
    Case const cases[] = {
        {"{value} Hz", "440 Hz"},
        {"{{value}", "{value}"},
        {"{{{value}", "{440"},
        {"a{b", "a{b"},
        {"{unit}{value}", "{unit}440"},
        {"{Value}", "{Value}"},
        {"}{value}}", "}440}"},
        {"no placeholder", "no placeholder"},
        {"", ""},
        {"{value}{value}", "440440"},
        {"x{", "x{"},
        {"{{", "{"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.textTemplate);
        EXPECT_EQ(c.expected, ValueText(CParamValueToText("%.0f", false, c.textTemplate), 440.0));
    }
}

TEST(CParamValueToTextTest, PrintsAPointWhateverTheProcessLocale)
{
    // Under a comma locale printf would write "2,50" and strtod would stop at the point in "0.75".
    // Printing, trimming and parsing must therefore all keep to the point.
    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    CParamValueToText converter("%.2f", false, "{value}");
    converter.SetRemoveTrailingZeros(true);
    EXPECT_EQ("2.5", ValueText(converter, 2.5));
    double value = 0.0;
    EXPECT_TRUE(converter.TextToValue("0.75", value));
    EXPECT_EQ(0.75, value);
}

TEST(CParamValueToTextTest, SettersNotifyOnlyRealChanges)
{
    CParamValueToText converter("%.2f", false, "{value}");
    // The counter is attached after construction, so it sees only what the setters announce. The
    // first six calls repeat the current settings and must stay silent; the next six each change
    // one setting.
    CNotificationCounter counter(converter.GetChangedEventProvider());
    converter.SetUseMetricPrefix(false);
    converter.SetRemoveTrailingZeros(false);
    converter.SetSpaceBeforePrefix(false);
    converter.SetSignificantDigits(-1);
    converter.SetNumberFormat("%.2f");
    converter.SetTemplate("{value}");
    EXPECT_EQ(0, counter.Take());

    converter.SetUseMetricPrefix(true);
    converter.SetRemoveTrailingZeros(true);
    converter.SetSpaceBeforePrefix(true);
    converter.SetSignificantDigits(3);
    converter.SetNumberFormat("%.1f");
    converter.SetTemplate("{value} s");
    EXPECT_EQ(6, counter.Take());
}

TEST(CParamValueToTextTest, CloneKeepsEverySettingButNoListener)
{
    // For 1234 the settings work in sequence: two significant digits give 1200, the prefix turns
    // it into 1.200k, trimming leaves 1.2, and the space goes before the k. The square brackets
    // are plain template text.
    CParamValueToText converter("%.3f", true, "[{value}]");
    converter.SetSignificantDigits(2);
    converter.SetRemoveTrailingZeros(true);
    converter.SetSpaceBeforePrefix(true);
    CNotificationCounter counter(converter.GetChangedEventProvider());

    // Clone hands over ownership of a new object, which the unique_ptr releases.
    std::unique_ptr<IParamValueToText> clone(converter.Clone());
    EXPECT_EQ(ValueText(converter, 1234.0), ValueText(*clone, 1234.0));
    EXPECT_EQ("[1.2 k]", ValueText(*clone, 1234.0));
    // Changing the clone must not reach the counter on the original. That would happen if the
    // clone had taken over the registered listeners.
    dynamic_cast<CParamValueToText&>(*clone).SetTemplate("{value}");
    EXPECT_EQ(0, counter.GetCount());
}
}
}
