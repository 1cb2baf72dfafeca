#pragma once

namespace Vela::DataModel::Objects
{
// Parameter type codes as descriptions store them (32-bit). Functions take the code as an
// int, since presets and skins may carry any number: every code not listed behaves as real.
enum EParamType : int
{
    kParamTypeBoolean = 0,
    // Also enumerations.
    kParamTypeInteger = 1,
    kParamTypeReal = 2,
    // Snaps like a boolean between its own two values.
    kParamTypeTwoState = 3,
};
}
