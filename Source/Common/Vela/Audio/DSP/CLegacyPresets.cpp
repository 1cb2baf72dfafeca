/*
 * Copies a filter's preset table into separately owned objects and counts those of type 0 on the
 * way.
 */
#include "Vela/Audio/DSP/CLegacyPresets.h"

namespace Vela::Audio::DSP
{
CLegacyPresets::CLegacyPresets(int count, CLegacyPreset const* table)
{
    if (table == nullptr || count <= 0)
        return;
    m_Presets = std::make_unique<std::unique_ptr<CLegacyPreset>[]>(static_cast<std::size_t>(count));
    m_PlainCount = count;
    for (int i = 0; i < count; ++i)
    {
        m_Presets[i] = std::make_unique<CLegacyPreset>(table[i]);
        // Counting down from count, types 0, 3, 0 leave 2.
        if (m_Presets[i]->GetType() != 0)
            --m_PlainCount;
    }
    m_Count = count;
}
}
