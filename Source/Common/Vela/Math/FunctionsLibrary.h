#pragma once

// The plain numeric functions that math objects wrap, that formulas are built from and
// that parameter links call directly. Every one is a free function on IEEE doubles
// whose address can be passed around as a function pointer.
// Thread: any. No state, no allocation: safe on the audio thread.
namespace Vela::Math::FunctionsLibrary
{
// Functions of x, in the order the unary function objects are registered.
double Identity(double x);
double Negate(double x);
double Square(double x);
// 0 for every x that is not above 0 (NaN included), so a response curve never yields NaN.
double SquareRoot(double x);
double Exp(double x);
double Log(double x);
// Mutually inverse pairs that bend [0, 1] onto itself: NormExpN is convex, NormLogN
// concave, and the suffix picks how strongly (base 2, 11, 101 or 1001).
double NormExp(double x);
double NormLog(double x);
double NormExp1(double x);
double NormLog1(double x);
double NormExp2(double x);
double NormLog2(double x);
double NormExp3(double x);
double NormLog3(double x);
double TodB(double x);
double FromdB(double x);
// Exactly 1.0 when x is 0, else exactly 0.0.
double Not(double x);
double Cos(double x);
double Sin(double x);
double Tan(double x);
double Cosh(double x);
double Sinh(double x);
double Tanh(double x);
double Floor(double x);
double Ceil(double x);
// Halves round away from zero. Values whose rounded result fits a 32-bit integer go
// through one (the stored behaviour); larger ones round in double arithmetic; NaN stays NaN.
double Round(double x);
double Abs(double x);

// Functions of (x, y). Truth values are exactly 1.0 and 0.0; comparisons are exact.
double Sum(double x, double y);
double Difference(double x, double y);
double Product(double x, double y);
// IEEE division, unguarded: x / 0 is an infinity, 0 / 0 NaN.
double Division(double x, double y);
double Power(double x, double y);
// Remainder of the 32-bit truncations of x and y, with the sign of x. Arguments beyond
// the 32-bit range saturate to it and NaN counts as 0; a divisor that truncates to 0
// gives 0, and so does the one quotient that overflows (INT_MIN by -1).
double Modulo(double x, double y);
// The length of the vector (x, y).
double Module(double x, double y);
double Distance(double x, double y);
double Average(double x, double y);
// On equal arguments both return x.
double Min(double x, double y);
double Max(double x, double y);
double And(double x, double y);
double Or(double x, double y);
double Equality(double x, double y);
double NotEqual(double x, double y);
double LowerThan(double x, double y);
double LowerThanEqual(double x, double y);
double GreaterThan(double x, double y);
double GreaterThanEqual(double x, double y);
double X(double x, double y);
double Y(double x, double y);

// Carries a value of [min, max] to its position in [0, 1]. An empty range (max equal
// to min) gives value - min instead of dividing by zero.
double Normalize(double value, double min, double max);
// The inverse: a position in [0, 1] back to [min, max].
double Denormalize(double position, double min, double max);
}
