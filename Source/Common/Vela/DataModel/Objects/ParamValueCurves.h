#pragma once

#include "Vela/Math/IFunction.h"

// The response curves: the fixed set of bends between a control's position and a
// parameter's value that the system names, stores and offers in menus.
namespace Vela::DataModel::Objects
{
// Response curve codes (32-bit). The "Fast" curves rise quickly at the start of the travel,
// the "Slow" ones late; Log0 and Exp0 are linear like Linear itself.
enum EParamValueCurve : int
{
    kParamValueCurveLog3 = 0,
    kParamValueCurveLog2 = 1,
    kParamValueCurveLog1 = 2,
    kParamValueCurveLog0 = 3,
    kParamValueCurveSquareRoot = 4,
    kParamValueCurveLog = 5,
    // The default wherever a curve is chosen.
    kParamValueCurveLinear = 6,
    kParamValueCurveExp = 7,
    kParamValueCurveSquare = 8,
    kParamValueCurveExp0 = 9,
    kParamValueCurveExp1 = 10,
    kParamValueCurveExp2 = 11,
    kParamValueCurveExp3 = 12,
};

constexpr int kParamValueCurveCount = 13;

// Indexed by code. The stored names are what settings files hold ("Log3" … "Exp3");
// the menu names are what set-up dialogs show ("Fast 5" … "Slow 5").
extern char const* const ParamValueCurveNames[kParamValueCurveCount];
extern char const* const ParamValueCurveMenuNames[kParamValueCurveCount];

// The shared library instances of the curve and its inverse for the code; Identity for
// both when the code is linear or unknown. The math library keeps ownership: a caller that
// keeps a function (for a CFunctionPositionMapper) clones it.
// Thread: any (the instances are built once, thread-safely).
void GetParamValueCurveFunctions(int curve, Math::IFunction*& function, Math::IFunction*& inverse);
}
