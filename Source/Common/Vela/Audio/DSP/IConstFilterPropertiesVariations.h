#pragma once

#include "Vela/Audio/DSP/IFilterProperties.h"

namespace Vela::Audio::DSP
{
// A block's input values: the set at its start, the set at its end, and per kind the
// visible variation rows. Row j holds, per item, the per-sample difference of order j + 1:
// for parameters row 0 takes each value linearly from start to end over the block; for
// kinds 1 to 4 it is the per-sample step of a progress running from 0 (start item) to 1
// (end item). A kind with no row did not change in this block.
class IConstFilterPropertiesVariations
{
public:
    virtual IConstFilterProperties const& GetStartProperties() const = 0;
    virtual IConstFilterProperties const& GetEndProperties() const = 0;
    // kind: the property kind, 0 to 4 (not an order).
    virtual Vela::Containers::IConstVector<Vela::Containers::IConstValueVector<double>> const& GetParamsVariation(
        int kind) const = 0;
    virtual ~IConstFilterPropertiesVariations() = default;
};
}
