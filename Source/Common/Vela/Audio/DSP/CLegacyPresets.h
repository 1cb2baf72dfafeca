#pragma once

#include "Vela/Audio/DSP/CLegacyPreset.h"
#include "Vela/Audio/DSP/ILegacyPresets.h"

#include <memory>

namespace Vela::Audio::DSP
{
// A filter's built-in presets, copied from a table that the filter supplies.
class CLegacyPresets : public ILegacyPresets
{
public:
    // count copies of table[0 .. count - 1]; empty without a table or for a count below 1.
    CLegacyPresets(int count, CLegacyPreset const* table);

    CLegacyPresets(CLegacyPresets const&) = delete;
    CLegacyPresets& operator=(CLegacyPresets const&) = delete;

    int GetCount() const override { return m_Count; }
    int GetPlainCount() const override { return m_PlainCount; }
    ILegacyPreset const& GetAt(int index) const override { return *m_Presets[index]; }

private:
    std::unique_ptr<std::unique_ptr<CLegacyPreset>[]> m_Presets;
    int m_Count = 0;
    int m_PlainCount = 0;
};
}
