/*
 * Fills a preset's type, texts and values; copying reads the other preset's values through
 * GetParamsValues, so CParamsValues builds a separate array for them.
 */
#include "Vela/Audio/DSP/CLegacyPreset.h"

namespace Vela::Audio::DSP
{
CLegacyPreset::CLegacyPreset(int type, char const* name, char const* comment, int valueCount, double const* values)
    : m_Type(type)
    , m_Name(name)
    , m_Comment(comment)
    , m_Values(valueCount, values)
{
}

CLegacyPreset::CLegacyPreset(CLegacyPreset const& other)
    : m_Type(other.m_Type)
    , m_Name(other.m_Name)
    , m_Comment(other.m_Comment)
    , m_Values(other.GetParamsValues())
{
}
}
