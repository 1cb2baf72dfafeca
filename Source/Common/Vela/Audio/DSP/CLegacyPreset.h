#pragma once

#include "Vela/Audio/DSP/CParamsValues.h"
#include "Vela/Audio/DSP/ILegacyPreset.h"
#include "Vela/Core/COwnedText.h"

namespace Vela::Audio::DSP
{
// One built-in preset holding its own copies of its texts and values; filters write
// their tables of presets as arrays of these.
class CLegacyPreset : public ILegacyPreset
{
public:
    // valueCount values copied from values (zeros without them); null texts stay unset.
    CLegacyPreset(int type, char const* name, char const* comment, int valueCount, double const* values);
    CLegacyPreset(CLegacyPreset const& other);

    CLegacyPreset& operator=(CLegacyPreset const&) = delete;

    int GetType() const override { return m_Type; }
    char const* GetName() const override { return m_Name.Get(); }
    char const* GetComment() const override { return m_Comment.Get(); }
    Vela::Containers::IConstValueVector<double> const& GetParamsValues() const override { return m_Values; }

private:
    int m_Type;
    Core::COwnedText m_Name;
    Core::COwnedText m_Comment;
    CParamsValues m_Values;
};
}
