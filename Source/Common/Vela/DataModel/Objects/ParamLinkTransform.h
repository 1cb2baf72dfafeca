#pragma once

#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/Math/IFunction.h"

namespace Vela::DataModel::Objects
{
// Maps a value x of the parameter described by from into the value space of to, as links
// and connections write it. Normalised: the position of x in from's range (x - min on an
// empty range) passes through the function, is mirrored when reversed, clamped to [0, 1]
// (NaN gives 0) and placed in to's range. Otherwise: function(x), mirrored in to's range
// when reversed as to.min + (to.max - y), and never clamped.
// Thread: any, as the descriptions allow.
double TransformParamValue(double x, Math::IFunction const& function, IConstParamInfo const& from,
                           IConstParamInfo const& to, bool normalized, bool reversed);
}
