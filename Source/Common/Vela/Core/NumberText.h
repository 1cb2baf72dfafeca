#pragma once

#include <cstdarg>
#include <cstddef>

// Number text in the classic "C" locale, whatever locale the host process has set.
// Every conversion between numbers and text in the framework goes through here; the
// process locale is never read or changed.
namespace Vela::Core::NumberText
{
// strtod in the "C" locale: leading white space, sign, decimal or hexadecimal digits,
// "inf" and "nan". Returns the number of characters used; value is always written
// (0.0 when nothing could be used). A null text uses nothing and leaves value as it is.
int ParseDouble(char const* text, double& value);

// strtol in the "C" locale, result kept in a long. Base 0 accepts the C prefixes
// ("0x", "0"). Returns the number of characters used; value is always written.
// A null text uses nothing and leaves value as it is.
int ParseLong(char const* text, long& value, int base);

// Input-stream extraction (operator>> on a stream in the classic locale): leading
// white space skipped, one number read, what follows ignored. False when no number
// starts the text; value is then left as it is.
bool Extract(char const* text, int& value);
bool Extract(char const* text, float& value);
bool Extract(char const* text, double& value);

// vsnprintf in the "C" locale: writes at most size bytes (NUL included) and returns
// the length the whole result needs, or a negative value on an encoding error.
int VFormat(char* buffer, std::size_t size, char const* format, va_list args);
int Format(char* buffer, std::size_t size, char const* format, ...) __attribute__((format(printf, 3, 4)));
}
