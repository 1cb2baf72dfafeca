/*
 * Turns a number into text in two layers: ExpandTemplate copies the template and hands each
 * placeholder to the virtual AppendPlaceholder, which calls FormatNumber for the number itself.
 * FormatNumber rounds, scales, prints and trims in that order. A number format is stored unchecked
 * and validated at each print, so a bad one falls back there while the getter still returns it as
 * set. Setters store first and notify afterwards, so a listener that formats a value already sees
 * the new setting.
 */
#include "Vela/DataModel/Objects/CParamValueToText.h"

#include "Vela/Core/NumberText.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/DataModel/Objects/ParamValueRounding.h"
#include "Vela/DataModel/Objects/ParseParamValueText.h"

#include <cmath>
#include <cstring>

namespace Vela::DataModel::Objects
{
namespace
{
char const* const kFallbackNumberFormat = "%.2f";
// Room for the printed number; a longer result is cut to fit.
constexpr int kNumberBufferSize = 520;
// Powers of a thousand from 10^-9 to 10^12; the micro sign is the Latin-1 byte.
char const* const kMetricPrefixes[8] = {"n", "\xB5", "m", "", "k", "M", "G", "T"};
// The index of the empty prefix, which stands for a scale of 1; the exponent in thousands is added
// to it.
constexpr int kNoPrefixIndex = 3;
constexpr int kMaxFieldDigits = 3;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips a run of digits; false when it is longer than a field may be.
bool SkipField(char const*& p)
{
    // No digits at all also pass, so width and precision may be left out, as in "%f" or "%.f".
    int digits = 0;
    while (IsDigit(*p))
    {
        ++p;
        ++digits;
    }
    return digits <= kMaxFieldDigits;
}

void RemoveTrailingZeros(char* number)
{
    // Without a decimal mark the zeros carry value: "100" must not become "1". The comma covers
    // locales that print it as the mark.
    if (std::strchr(number, '.') == nullptr && std::strchr(number, ',') == nullptr)
        return;
    std::size_t length = std::strlen(number);
    while (length > 0 && number[length - 1] == '0')
        --length;
    // Drops a mark left with nothing behind it: "2.00" is first cut to "2." and then to "2", while
    // "1.50" ends as "1.5".
    if (length > 0 && (number[length - 1] == '.' || number[length - 1] == ','))
        --length;
    number[length] = '\0';
}
}

CParamValueToText::CParamValueToText(char const* numberFormat, bool useMetricPrefix, char const* textTemplate)
    : m_Template(textTemplate)
    , m_NumberFormat(numberFormat)
    , m_UseMetricPrefix(useMetricPrefix)
    , m_SignificantDigits(-1)
    , m_RemoveTrailingZeros(false)
    , m_SpaceBeforePrefix(false)
{
}

CParamValueToText::CParamValueToText(CParamValueToText const& other)
    : IParamValueToText()
    , m_Template(other.m_Template)
    , m_NumberFormat(other.m_NumberFormat)
    , m_UseMetricPrefix(other.m_UseMetricPrefix)
    , m_SignificantDigits(other.m_SignificantDigits)
    , m_RemoveTrailingZeros(other.m_RemoveTrailingZeros)
    , m_SpaceBeforePrefix(other.m_SpaceBeforePrefix)
{
}

Core::IEventProvider& CParamValueToText::GetChangedEventProvider() const
{
    return m_Changed;
}

void CParamValueToText::SetUseMetricPrefix(bool use)
{
    if (use == m_UseMetricPrefix)
        return;
    m_UseMetricPrefix = use;
    NotifyChanged();
}

void CParamValueToText::SetRemoveTrailingZeros(bool remove)
{
    if (remove == m_RemoveTrailingZeros)
        return;
    m_RemoveTrailingZeros = remove;
    NotifyChanged();
}

void CParamValueToText::SetSpaceBeforePrefix(bool space)
{
    if (space == m_SpaceBeforePrefix)
        return;
    m_SpaceBeforePrefix = space;
    NotifyChanged();
}

void CParamValueToText::SetSignificantDigits(int digits)
{
    if (digits == m_SignificantDigits)
        return;
    m_SignificantDigits = digits;
    NotifyChanged();
}

void CParamValueToText::SetNumberFormat(char const* format)
{
    if (m_NumberFormat == format)
        return;
    m_NumberFormat = format;
    NotifyChanged();
}

void CParamValueToText::SetTemplate(char const* textTemplate)
{
    if (m_Template == textTemplate)
        return;
    m_Template = textTemplate;
    NotifyChanged();
}

bool CParamValueToText::GetUseMetricPrefix() const
{
    return m_UseMetricPrefix;
}

bool CParamValueToText::GetRemoveTrailingZeros() const
{
    return m_RemoveTrailingZeros;
}

bool CParamValueToText::GetSpaceBeforePrefix() const
{
    return m_SpaceBeforePrefix;
}

int CParamValueToText::GetSignificantDigits() const
{
    return m_SignificantDigits;
}

char const* CParamValueToText::GetNumberFormat() const
{
    return m_NumberFormat.GetString();
}

char const* CParamValueToText::GetTemplate() const
{
    return m_Template.GetString();
}

void CParamValueToText::ValueToText(double value, char*& text) const
{
    Core::CCharString output;
    ExpandTemplate(value, output);
    // The caller owns the returned array and frees it with delete[].
    text = output.Duplicate();
}

bool CParamValueToText::TextToValue(char const* text, double& value) const
{
    return ParseParamValueText(text, value, kParamTypeReal);
}

IParamValueToText* CParamValueToText::Clone() const
{
    return new CParamValueToText(*this);
}

void CParamValueToText::FormatNumber(double value, Core::CCharString& output) const
{
    // Rounding comes before the prefix is chosen because it can reach the next thousand: 999.6 at
    // three digits becomes 1000 and then takes "k".
    if (m_SignificantDigits >= 1)
        value = RoundToSignificantDigits(m_SignificantDigits, value);

    char const* prefix = kMetricPrefixes[kNoPrefixIndex];
    // Zero and negative values have no usable logarithm, so they print unscaled. For 1500 the
    // logarithm 3.18 is cut to 3, giving exponent 1, "k" and 1.5; for 0.0005 it is cut from -3.3
    // to -3, giving "m" and 0.5; for 0.05 it is cut to -1, giving exponent 0 and no prefix.
    if (m_UseMetricPrefix && std::isfinite(value) && value > 0.0)
    {
        // log10 of a finite positive double lies within about ±324, so the cast is safe;
        // the truncation and the division both round toward zero.
        int const exponent = static_cast<int>(std::trunc(std::log10(value))) / 3;
        int const index = exponent + kNoPrefixIndex;
        // Values beyond the table stay unscaled and bare: 2e15 gives exponent 5 and index 8, one
        // past the end.
        if (index >= 0 && index < 8 && index != kNoPrefixIndex)
        {
            prefix = kMetricPrefixes[index];
            // The scale factor is a float, as the texts that hosts and presets have seen.
            value *= std::pow(10.0f, static_cast<float>(-3 * exponent));
        }
    }

    char number[kNumberBufferSize];
    char const* format = GetNumberFormat();
    // The print call passes exactly one double, so a format asking for anything else would read an
    // argument that is not there.
    if (!IsValidNumberFormat(format))
        format = kFallbackNumberFormat;
    // A failed print leaves an empty number, so the steps below still work on a terminated string.
    if (Core::NumberText::Format(number, sizeof(number), format, value) < 0)
        number[0] = '\0';
    if (m_RemoveTrailingZeros)
        RemoveTrailingZeros(number);

    output.Append(number, false);
    // The space is added even when the prefix is empty, so "{value}Hz" gives "5.00 Hz" for 5 and,
    // with metric prefixes on, "5.00 kHz" for 5000.
    if (m_SpaceBeforePrefix)
        output.Append(" ", false);
    output.Append(prefix, false);
}

bool CParamValueToText::IsValidNumberFormat(char const* format)
{
    if (format == nullptr)
        return false;
    int conversions = 0;
    char const* p = format;
    while (*p != '\0')
    {
        if (*p++ != '%')
            continue;
        if (*p == '%')
        {
            ++p;
            continue;
        }
        // The test for the end is needed because strchr also finds the terminating zero of its
        // list, and the loop would otherwise run past the format.
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
            ++p;
        if (!SkipField(p))
            return false;
        if (*p == '.')
        {
            ++p;
            if (!SkipField(p))
                return false;
        }
        if (*p == '\0' || std::strchr("fFeEgG", *p) == nullptr)
            return false;
        ++p;
        ++conversions;
    }
    // Text without a conversion would never show the value, and a second conversion would have no
    // argument.
    return conversions == 1;
}

bool CParamValueToText::AppendPlaceholder(char const* placeholder, int length, double value,
                                          Core::CCharString& output) const
{
    if (!IsPlaceholder(placeholder, length, "{value}"))
        return false;
    FormatNumber(value, output);
    return true;
}

bool CParamValueToText::IsPlaceholder(char const* placeholder, int length, char const* name)
{
    // The placeholder is not terminated behind its "}", so lengths are compared first and memcmp
    // then stays within both texts.
    return static_cast<int>(std::strlen(name)) == length && std::memcmp(placeholder, name, length) == 0;
}

void CParamValueToText::NotifyChanged() const
{
    m_Changed.Notify();
}

// copyStart marks the first template character not yet written, and brace the next "{" to look at.
// In "{value} Hz" nothing precedes the brace, the seven characters up to "}" go to
// AppendPlaceholder, and the final append writes " Hz".
void CParamValueToText::ExpandTemplate(double value, Core::CCharString& output) const
{
    char const* copyStart = GetTemplate();
    char const* brace = std::strchr(copyStart, '{');
    while (brace != nullptr)
    {
        output.Append(copyStart, static_cast<int>(brace - copyStart), false);
        // Reading one past the brace is fine even at the end of the template, where it finds the
        // terminating zero. "a{{b" comes out as "a{b".
        if (brace[1] == '{')
        {
            output.Append("{", false);
            copyStart = brace + 2;
            brace = std::strchr(copyStart, '{');
            continue;
        }
        // The first "}" closes the placeholder even if another "{" comes before it, so "{a{b}" is
        // looked up as one name.
        char const* const close = std::strchr(brace, '}');
        if (close == nullptr)
        {
            // A lone "{": it and the rest of the template are copied as they stand.
            copyStart = brace;
            brace = std::strchr(brace + 1, '{');
            continue;
        }
        int const length = static_cast<int>(close - brace) + 1;
        if (!AppendPlaceholder(brace, length, value, output))
            output.Append(brace, length, false);
        // Searching on behind the placeholder, so that a "{" inside an unknown placeholder
        // is not expanded a second time.
        copyStart = close + 1;
        brace = std::strchr(copyStart, '{');
    }
    output.Append(copyStart, false);
}
}
