#include "Vela/DataModel/Objects/ParseParamValueText.h"

#include "Vela/Core/NumberText.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace Vela::DataModel::Objects
{
namespace
{
bool ParseInteger(char const* text, double& value)
{
    long parsed = 0;
    if (Core::NumberText::ParseLong(text, parsed, 10) == 0)
        return false;
    // Saturating, so that a long run of digits reads as the largest value rather than as
    // whatever its low 32 bits happen to be.
    if (parsed > INT_MAX)
        parsed = INT_MAX;
    else if (parsed < INT_MIN)
        parsed = INT_MIN;
    value = static_cast<double>(parsed);
    return true;
}

bool ParseTruthWord(char const* text, double& value)
{
    if (std::strcmp(text, "true") == 0 || std::strcmp(text, "yes") == 0)
    {
        value = 1.0;
        return true;
    }
    if (std::strcmp(text, "false") == 0 || std::strcmp(text, "no") == 0)
    {
        value = 0.0;
        return true;
    }
    return false;
}

// The blanks of the "C" locale, whatever the process's locale calls a space.
char const* SkipSpaces(char const* text)
{
    while (*text != '\0' && std::strchr(" \t\n\v\f\r", *text) != nullptr)
        ++text;
    return text;
}

// Whether the number that strtod read from the text is written in decimals: an optional sign,
// digits with a point and an exponent. The C library's other numbers (hexadecimal, "inf",
// "infinity", "nan") each hold a letter outside these.
bool IsDecimal(char const* text, int used)
{
    char const* const number = SkipSpaces(text);
    return std::strspn(number, "+-0123456789.eE") >= static_cast<std::size_t>(text + used - number);
}

bool ParseReal(char const* text, double& value)
{
    double parsed = 0.0;
    // A NaN would pass every range clamp behind us and reach the signal path.
    if (Core::NumberText::ParseDouble(text, parsed) == 0 || std::isnan(parsed))
        return false;
    value = parsed;
    return true;
}
}

bool ParseParamValueText(char const* text, double& value, int type)
{
    if (text == nullptr || text[0] == '\0')
        return false;
    switch (type)
    {
    case kParamTypeInteger:
        return ParseInteger(text, value);
    case kParamTypeBoolean:
    case kParamTypeTwoState:
        return ParseInteger(text, value) || ParseTruthWord(text, value);
    default:
        return ParseReal(text, value);
    }
}

bool IsWholeParamValueText(char const* text, char const* unit)
{
    if (text == nullptr)
        return false;
    double number = 0.0;
    int const used = Core::NumberText::ParseDouble(text, number);
    if (used == 0)
        return true;
    // "1e999" is decimal but past a double's range: it would read as the parameter's maximum.
    if (!IsDecimal(text, used) || !std::isfinite(number))
        return false;
    char const* rest = SkipSpaces(text + used);
    std::size_t const unitLength = unit != nullptr ? std::strlen(unit) : 0;
    if (unitLength > 0 && std::strncmp(rest, unit, unitLength) == 0)
        rest = SkipSpaces(rest + unitLength);
    return *rest == '\0';
}
}
