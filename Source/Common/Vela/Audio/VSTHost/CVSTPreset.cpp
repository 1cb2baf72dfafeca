/*
 * Relays a program's name and its selection straight to the effect's dispatcher, keeping only the
 * text of the last name asked.
 */
#include "Vela/Audio/VSTHost/CVSTPreset.h"

#include "Platform/VST2/AEffectOpcodes.h"

using namespace Platform::VST2;

namespace Vela::Audio::VSTHost
{
CVSTPreset::CVSTPreset(int index, AEffect* effect)
    : m_Index(index)
    , m_Effect(effect)
{
}

char const* CVSTPreset::GetName() const
{
    m_Name[0] = '\0';
    if (m_Effect != nullptr)
        m_Effect->dispatcher(m_Effect, effGetProgramNameIndexed, m_Index, 0, m_Name, 0.0f);
    m_Name[kNameRoom - 1] = '\0';
    return m_Name;
}

Vela::Audio::Plugin::CPresetResult CVSTPreset::Apply()
{
    // numPrograms is read at each call, so a stale index is refused: with 8 programs, 7 is the
    // last accepted.
    if (m_Effect == nullptr || m_Index >= m_Effect->numPrograms)
        return {};
    m_Effect->dispatcher(m_Effect, effSetProgram, 0, m_Index, nullptr, 0.0f);
    return {true, {}};
}
}
