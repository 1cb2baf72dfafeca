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
}
