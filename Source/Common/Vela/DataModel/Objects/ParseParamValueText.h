#pragma once

namespace Vela::DataModel::Objects
{
// Reads a parameter value typed by the user or the host, in the classic "C" locale, taking
// the leading number and ignoring what follows. Integer types read a base-10 integer
// (saturated to the 32-bit range); boolean and two-state types also take the exact words
// "true", "yes" (1) and "false", "no" (0); every other type reads a floating-point number,
// where a NaN counts as unreadable. A null or empty text fails for every type.
// value is written only on success.
// Thread: any; no allocation.
bool ParseParamValueText(char const* text, double& value, int type);

// Whether the number at the start of a text is all that a user typed: a finite number in
// decimals, which white space and the unit (when not null or empty) may follow, nothing else,
// so that "1,5" (a decimal comma, never read in the "C" locale) reads as no value rather than
// as 1, and the "C" library's other numbers ("inf", "nan", "0x10", or "1e999", past a double's
// range) as none rather than as the parameter's ends or a hexadecimal value. A text that does
// not start with a number is whole: a parameter's own converter reads it (an item's name).
// Thread: any; no allocation.
bool IsWholeParamValueText(char const* text, char const* unit);
}
