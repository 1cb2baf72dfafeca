#pragma once

namespace Vela::DataModel::Objects
{
// Converts between a parameter's value and a normalised position (0 at the minimum, 1 at
// the maximum) that knobs, sliders and the host's automation work with. Mappers never clamp:
// a value outside the range gives a position outside [0, 1] and the other way round.
// Thread: any for converting, as long as the owner does not change the mapper meanwhile.
class IParamPositionMapper
{
public:
    virtual double ValueToPosition(double value) const = 0;
    virtual double PositionToValue(double position) const = 0;
    // A new mapper with the same settings, owned by the caller.
    virtual IParamPositionMapper* Clone() const = 0;
    virtual ~IParamPositionMapper() = default;
};
}
