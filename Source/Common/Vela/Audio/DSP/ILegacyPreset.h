#pragma once

#include "Vela/Core/Containers/IValueVector.h"

namespace Vela::Audio::DSP
{
// A built-in preset of the older, in-code kind: a named set of parameter values (type 0)
// or, for a random preset (type 1), one switch per parameter, where any value other than
// 0.0 randomises that parameter. Value k belongs to filter parameter k.
class ILegacyPreset
{
public:
    virtual int GetType() const = 0;
    // May be null.
    virtual char const* GetName() const = 0;
    // May be null.
    virtual char const* GetComment() const = 0;
    virtual Vela::Containers::IConstValueVector<double> const& GetParamsValues() const = 0;
    virtual ~ILegacyPreset() = default;
};
}
