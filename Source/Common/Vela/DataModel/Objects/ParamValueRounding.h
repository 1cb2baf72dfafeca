#pragma once

// Snapping of parameter values to their range and to what their type can hold, and rounding
// for display.
// Thread: any. Pure functions, no allocation.
namespace Vela::DataModel::Objects
{
// Into [min, max]. NaN becomes max, and so does every value when min exceeds max.
double ClampParamValue(double value, double min, double max);

// Integer: the nearest whole number, halves away from zero. Boolean and two-state: min up to
// and including the midpoint of the range (and for a NaN), max above it. Other types: the
// value as it is. Never clamps; NaN and the infinities pass through integer rounding unchanged.
double RoundParamValue(int type, double value, double min, double max);

// Rounds the magnitude to digits significant digits, counted from trunc(log10(v) + 1), so
// values below 0.1 keep one digit fewer than asked (0.0567 to 2 digits gives 0.06). Fewer
// than one digit rounds to a whole number. 0, NaN and the infinities come back unchanged,
// and so does a value so far from 1 that its scale factor does not fit a double.
double RoundToSignificantDigits(int digits, double value);
}
