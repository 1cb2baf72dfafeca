#pragma once

#include "Vela/Audio/DSP/ILegacyPreset.h"

namespace Vela::Audio::DSP
{
// A filter's list of built-in presets.
class ILegacyPresets
{
public:
    virtual int GetCount() const = 0;
    // The number of presets of type 0 (plain values).
    virtual int GetPlainCount() const = 0;
    // index from 0 to GetCount() - 1; not checked.
    virtual ILegacyPreset const& GetAt(int index) const = 0;
    virtual ~ILegacyPresets() = default;
};
}
