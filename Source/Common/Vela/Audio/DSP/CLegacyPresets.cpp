#include "Vela/Audio/DSP/CLegacyPresets.h"

namespace Vela::Audio::DSP
{
CLegacyPresets::CLegacyPresets(int count, CLegacyPreset const* table)
{
    if (table == nullptr || count <= 0)
        return;
    m_Presets = new CLegacyPreset*[count];
    m_PlainCount = count;
    for (int i = 0; i < count; ++i)
    {
        m_Presets[i] = new CLegacyPreset(table[i]);
        if (m_Presets[i]->GetType() != 0)
            --m_PlainCount;
    }
    m_Count = count;
}

CLegacyPresets::~CLegacyPresets()
{
    for (int i = 0; i < m_Count; ++i)
        delete m_Presets[i];
    delete[] m_Presets;
}
}
