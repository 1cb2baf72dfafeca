#pragma once

#include "Vela/DataModel/Objects/CCaptureParam.h"

namespace Vela::Testing
{
// Gives a parameter the range [min, max]; its value is clamped into it.
inline void SetRange(Vela::DataModel::Objects::CCaptureParam& param, double min, double max)
{
    param.GetWritableInfo().SetMin(min);
    param.GetWritableInfo().SetMax(max);
}
}
