#pragma once

#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"
#include "Vela/Audio/DSP/TStereoFromMonoFilter.h"
#include "Vela/Core/CoreUtilities/TCollection.h"
#include "Vela/DataModel/Objects/CParamValueToText.h"
#include "Vela/DataModel/Objects/EParamType.h"

namespace Vela::Audio::DSP
{
// A stereo pair of voices in which one voice parameter, the modulation index, is replaced by
// "Spread": the left voice gets -0.25 x Spread and the right one +0.25 x Spread as that
// parameter, on the start values, the end values and every ramp row of a block, so that the
// two offsets glide with Spread inside a block exactly as the voice parameter would.
// For the chorus the index is Phase: at Spread 100 the two LFOs run half a cycle apart.
// Thread: as IFilter; the engine serialises every call (the per-voice values are scratch
// space shared by all of them).
//
// Voice: as for TStereoFromMonoFilter, with a parameter at the modulation index.
template <class Voice>
class TStereoModulationFilter : public TStereoFromMonoFilter<Voice>
{
public:
    static constexpr int kModulationIndex = 6;
    static constexpr double kMaxSpread = 100.0;

    TStereoModulationFilter()
        : m_StereoParamsInfo(this->m_Left.GetInputParamsInfo())
    {
        if (m_StereoParamsInfo.GetCount() > kModulationIndex)
        {
            Vela::DataModel::Objects::CParamInfo const spread(
                Vela::DataModel::Objects::kParamTypeReal, "Spread", "%", "Stereo effect proportion",
                new Vela::DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), nullptr, 0.0, kMaxSpread,
                100.0);
            m_StereoParamsInfo.SetAt(kModulationIndex, spread);
        }
    }
    // The per-voice values start empty again; Initialize sizes them.
    TStereoModulationFilter(TStereoModulationFilter const& other)
        : TStereoFromMonoFilter<Voice>(other)
        , m_StereoParamsInfo(other.m_StereoParamsInfo)
    {
    }
    TStereoModulationFilter& operator=(TStereoModulationFilter const&) = delete;

    IFilter* Clone() const override { return new TStereoModulationFilter(*this); }

    // Thread: host. Reserves the per-voice values, so that blocks never allocate. With
    // defaults, the voices load their own and then take the stereo ones, so that the
    // default Spread already sets them apart.
    void Initialize(CProcessSetup const& setup, double sampleRate) override
    {
        TStereoFromMonoFilter<Voice>::Initialize(setup, sampleRate);
        m_Variations.SetFilter(this->m_Left, setup.variationsOrder);
        if (setup.applyDefaults)
        {
            CFilterProperties defaults;
            defaults.LoadDefaults(*this);
            UpdateProperties(defaults);
        }
    }

    typename IFilter::IParamsInfo const& GetInputParamsInfo() const override { return m_StereoParamsInfo; }
    // The same list as GetInputParamsInfo.
    virtual typename IFilter::IParamsInfo const& GetStereoParamsInfo() const { return m_StereoParamsInfo; }

    void UpdateProperties(IConstFilterProperties const& properties) override
    {
        CFilterProperties& voiceProperties = m_Variations.GetStartProperties();
        voiceProperties.CopyFrom(properties);
        LimitSpread(voiceProperties.GetParamsValues());
        ScaleModulation(voiceProperties.GetParamsValues(), -0.25);
        this->m_Left.UpdateProperties(voiceProperties);
        ScaleModulation(voiceProperties.GetParamsValues(), -1.0);
        this->m_Right.UpdateProperties(voiceProperties);
        voiceProperties.ReleaseValues();
    }

    // Thread: audio. No allocation once Initialize has run, no lock, no log, no file.
    void Process(CProcessContext const& context) override
    {
        CopyVariations(context.variations);
        for (int channel = 0; channel < 2; ++channel)
        {
            typename TStereoFromMonoFilter<Voice>::CChannel streams(context, channel);
            IConstFilterPropertiesVariations const* const variations = VoiceVariations(context.variations, channel);
            if (streams.IsComplete())
                this->GetVoice(channel).Process(streams.Context(context, variations));
            else
                this->StandIdle(this->GetVoice(channel), streams, variations);
        }
        if (context.variations != nullptr)
            m_Variations.ReleaseValues();
    }

    // Thread: audio. No allocation once Initialize has run, no lock, no log, no file.
    // The per-voice values keep their items until the next block replaces them.
    bool ProcessSilentInput(CProcessContext const& context) override
    {
        bool processed = false;
        CopyVariations(context.variations);
        for (int channel = 0; channel < 2; ++channel)
        {
            typename TStereoFromMonoFilter<Voice>::CChannel streams(context, channel);
            IConstFilterPropertiesVariations const* const variations = VoiceVariations(context.variations, channel);
            if (streams.HasOutput())
                processed =
                    this->GetVoice(channel).ProcessSilentInput(streams.Context(context, variations)) || processed;
            else
                this->StandIdle(this->GetVoice(channel), streams, variations);
        }
        return processed;
    }

private:
    using CParamsCollection =
        Vela::CoreUtilities::TCollection<Vela::DataModel::Objects::CParamInfo,
                                         Vela::DataModel::Objects::IConstParamInfo,
                                         Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo>>;

    static void ScaleModulation(Vela::Containers::IValueVector<double>& values, double factor)
    {
        if (values.GetCount() > kModulationIndex)
            values.SetValue(kModulationIndex, values.GetValue(kModulationIndex) * factor);
    }

    // Spread inside its range (NaN at 0) before it becomes the voices' offsets; the ramp rows
    // hold increments and stay as they are.
    static double Limited(double spread) { return spread >= 0.0 ? (spread <= kMaxSpread ? spread : kMaxSpread) : 0.0; }
    static void LimitSpread(Vela::Containers::IValueVector<double>& values)
    {
        if (values.GetCount() > kModulationIndex)
            values.SetValue(kModulationIndex, Limited(values.GetValue(kModulationIndex)));
    }

    // The block's values, copied once for both voices: the voices only read them, and each
    // voice's call of VoiceVariations rewrites the modulation parameter alone.
    void CopyVariations(IConstFilterPropertiesVariations const* source)
    {
        if (source != nullptr)
            m_Variations.CopyFrom(*source);
    }

    // The copied value at the modulation index: source's start or end value inside the
    // Spread range, or a ramp row's increment, times factor.
    static void SetModulation(Vela::Containers::IValueVector<double>& values,
                              Vela::Containers::IConstValueVector<double> const& source, bool limit, double factor)
    {
        if (values.GetCount() <= kModulationIndex)
            return;
        double const value = source.GetValue(kModulationIndex);
        values.SetValue(kModulationIndex, (limit ? Limited(value) : value) * factor);
    }

    // The block's values as one voice sees them (after CopyVariations): the left voice's
    // (channel 0) scaled by -0.25, the right one's by +0.25. Null without values.
    IConstFilterPropertiesVariations const* VoiceVariations(IConstFilterPropertiesVariations const* source, int channel)
    {
        if (source == nullptr)
            return nullptr;
        double const factor = channel == 0 ? -0.25 : 0.25;
        SetModulation(m_Variations.GetStartProperties().GetParamsValues(),
                      source->GetStartProperties().GetParamsValues(), true, factor);
        SetModulation(m_Variations.GetEndProperties().GetParamsValues(), source->GetEndProperties().GetParamsValues(),
                      true, factor);
        CFilterPropertiesVariations::CRows& rows = m_Variations.GetParamsVariation(kParamsKind);
        Vela::Containers::IConstVector<Vela::Containers::IConstValueVector<double>> const& sourceRows =
            source->GetParamsVariation(kParamsKind);
        for (int row = 0; row < rows.GetCount(); ++row)
            SetModulation(rows.GetItem(row), sourceRows.GetAt(row), false, factor);
        return &m_Variations;
    }

    CParamsCollection m_StereoParamsInfo;
    CFilterPropertiesVariations m_Variations;
};
}
