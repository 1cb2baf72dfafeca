/*
 * Converts between numbers and text in the classic locale, so a host locale with a decimal comma
 * cannot change the results. The parsers and VFormat share one locale object, while the Extract
 * overloads imbue a stream of their own. Format only gathers its arguments and passes them to
 * VFormat.
 */
#include "Vela/Core/NumberText.h"

#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <locale>
#include <sstream>

namespace Vela::Core::NumberText
{
namespace
{
// One "C" locale object for the whole library, made on first use.
class CClassicLocale
{
public:
    CClassicLocale()
        : m_Locale(newlocale(LC_ALL_MASK, "C", locale_t(0)))
    {
    }
    ~CClassicLocale()
    {
        if (m_Locale != locale_t(0))
            freelocale(m_Locale);
    }
    CClassicLocale(CClassicLocale const&) = delete;
    CClassicLocale& operator=(CClassicLocale const&) = delete;

    locale_t Get() const { return m_Locale; }

private:
    locale_t m_Locale;
};

locale_t ClassicLocale()
{
    static CClassicLocale locale;
    return locale.Get();
}

template <typename Number>
bool ExtractNumber(char const* text, Number& value)
{
    if (text == nullptr)
        return false;
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    // A failed extraction can write 0 or a range limit into its target, so the read goes to a
    // local and value changes only on success.
    Number read{};
    if (!(stream >> read))
        return false;
    value = read;
    return true;
}
}

int ParseDouble(char const* text, double& value)
{
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    value = strtod_l(text, &end, ClassicLocale());
    // The count is how far end moved: "2.5dB" gives 3, and text without a number leaves end at
    // text, giving 0.
    return static_cast<int>(end - text);
}

int ParseLong(char const* text, long& value, int base)
{
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    value = strtol_l(text, &end, base, ClassicLocale());
    return static_cast<int>(end - text);
}

bool Extract(char const* text, int& value)
{
    return ExtractNumber(text, value);
}
bool Extract(char const* text, float& value)
{
    return ExtractNumber(text, value);
}
bool Extract(char const* text, double& value)
{
    return ExtractNumber(text, value);
}

int VFormat(char* buffer, std::size_t size, char const* format, va_list args)
{
    // glibc has no vsnprintf_l: switch this thread alone to the "C" locale for the call.
    locale_t previous = uselocale(ClassicLocale());
    int const length = std::vsnprintf(buffer, size, format, args);
    // The switch lasts until undone; without this the thread would keep the "C" locale after the
    // call.
    uselocale(previous);
    return length;
}

int Format(char* buffer, std::size_t size, char const* format, ...)
{
    va_list args;
    va_start(args, format);
    int const length = VFormat(buffer, size, format, args);
    va_end(args);
    return length;
}
}
