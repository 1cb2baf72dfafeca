#pragma once

#include "Vela/Audio/DSP/CFilterProperties.h"
#include "Vela/Audio/DSP/IConstFilterPropertiesVariations.h"
#include "Vela/Audio/DSP/TStereoFromMonoFilter.h"
#include "Vela/Core/CoreUtilities/TCollection.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/DataModel/Objects/CParamValueToText.h"
#include "Vela/DataModel/Objects/EParamType.h"

namespace Vela::Audio::DSP
{
// A stereo pair of voices in which one voice parameter, the modulation index, is replaced by
// "Spread": the left voice gets -0.25 x Spread and the right one +0.25 x Spread as that
// parameter, on the start values, the end values and every ramp row of a block, so that the
// two offsets glide with Spread inside a block exactly as the voice parameter would.
// For the chorus the parameter is Phase: at Spread 100 the two LFOs run half a cycle apart.
// Thread: as IFilter; the engine serialises every call (the per-voice values are scratch
// space shared by all of them).
//
// Voice: as for TStereoFromMonoFilter, naming the index of the parameter to replace as
// Voice::kModulationParam, and with the same parameter descriptions in every instance (the
// stereo list is built once per process).
template <class Voice>
class TStereoModulationFilter : public TStereoFromMonoFilter<Voice>
{
public:
    static constexpr int kModulationIndex = Voice::kModulationParam;
    static_assert(kModulationIndex >= 0, "the voice names the parameter that Spread replaces");
    static constexpr double kMaxSpread = 100.0;

    TStereoModulationFilter()
        : m_StereoParamsInfo(SharedStereoParamsInfo(this->m_Left.GetInputParamsInfo()))
    {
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
        m_VoiceVariations.Reserve(setup.variationsOrder);
        if (setup.applyDefaults)
        {
            CFilterProperties defaults;
            defaults.LoadDefaults(*this);
            UpdateProperties(defaults);
        }
    }

    typename IFilter::IParamsInfo const& GetInputParamsInfo() const override { return *m_StereoParamsInfo; }
    // The same list as GetInputParamsInfo.
    virtual typename IFilter::IParamsInfo const& GetStereoParamsInfo() const { return *m_StereoParamsInfo; }

    void UpdateProperties(IConstFilterProperties const& properties) override
    {
        CVoiceProperties voiceProperties;
        voiceProperties.Show(properties, -0.25);
        this->m_Left.UpdateProperties(voiceProperties);
        voiceProperties.Show(properties, 0.25);
        this->m_Right.UpdateProperties(voiceProperties);
    }

    // Thread: audio. No allocation once Initialize has run, no lock, no log, no file.
    void Process(CProcessContext const& context) override
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            typename TStereoFromMonoFilter<Voice>::CChannel streams(context, channel);
            IConstFilterPropertiesVariations const* const variations = VoiceVariations(context.variations, channel);
            if (streams.IsComplete())
                this->GetVoice(channel).Process(streams.Context(context, variations));
            else
                this->StandIdle(this->GetVoice(channel), streams, variations);
        }
    }

    // Thread: audio. No allocation once Initialize has run, no lock, no log, no file.
    bool ProcessSilentInput(CProcessContext const& context) override
    {
        bool processed = false;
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

    // The voice's list with Spread at the modulation index. Built from the first voice made
    // and shared by every filter of the process: an instance copies no description.
    static CParamsCollection const* SharedStereoParamsInfo(typename IFilter::IParamsInfo const& voiceInfo)
    {
        static CParamsCollection const list = [&voiceInfo]
        {
            CParamsCollection built(voiceInfo);
            if (built.GetCount() > kModulationIndex)
            {
                Vela::DataModel::Objects::CParamInfo const spread(
                    Vela::DataModel::Objects::kParamTypeReal, "Spread", "%", "Stereo effect proportion",
                    new Vela::DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), nullptr, 0.0, kMaxSpread,
                    100.0);
                built.SetAt(kModulationIndex, spread);
            }
            return built;
        }();
        return &list;
    }

    // Spread inside its range (NaN at 0) before it becomes the voices' offsets; the ramp rows
    // hold increments and stay as they are.
    static double Limited(double spread) { return spread >= 0.0 ? (spread <= kMaxSpread ? spread : kMaxSpread) : 0.0; }

    // A list of the block's values as a voice reads it: the source's values, the one at the
    // modulation index (where the list reaches it) replaced by the voice's own. Nothing is
    // copied: a block's values reach both voices without a copy per block.
    class CVoiceValues final : public Vela::Containers::IConstValueVector<double>
    {
    public:
        // The source's value at the modulation index, inside the Spread range for a start or
        // end value (limit), as it stands for a ramp row's increment, times factor.
        void Show(Vela::Containers::IConstValueVector<double> const& source, bool limit, double factor)
        {
            m_Source = &source;
            m_Replaces = source.GetCount() > kModulationIndex;
            if (m_Replaces)
            {
                double const value = source.GetValue(kModulationIndex);
                m_Value = (limit ? Limited(value) : value) * factor;
            }
        }

        int GetCount() const override { return m_Source->GetCount(); }
        double GetValue(int index) const override
        {
            return index == kModulationIndex && m_Replaces ? m_Value : m_Source->GetValue(index);
        }

    private:
        Vela::Containers::IConstValueVector<double> const* m_Source = nullptr;
        bool m_Replaces = false;
        double m_Value = 0.0;
    };

    // One set of the block's values as a voice reads it: the source's, with the voice's
    // parameter values.
    class CVoiceProperties final : public IConstFilterProperties
    {
    public:
        void Show(IConstFilterProperties const& source, double factor)
        {
            m_Source = &source;
            m_Params.Show(source.GetParamsValues(), true, factor);
        }

        Vela::Containers::IConstValueVector<double> const& GetParamsValues() const override { return m_Params; }
        Vela::Containers::IConstValueVector<IStringItem*> const& GetStringsValues() const override
        {
            return m_Source->GetStringsValues();
        }
        Vela::Containers::IConstValueVector<ICurveItem*> const& GetCurvesValues() const override
        {
            return m_Source->GetCurvesValues();
        }
        Vela::Containers::IConstValueVector<ISurfaceItem*> const& GetSurfacesValues() const override
        {
            return m_Source->GetSurfacesValues();
        }
        Vela::Containers::IConstValueVector<ICustomPropertyItem*> const& GetCustomPropertiesValues() const override
        {
            return m_Source->GetCustomPropertiesValues();
        }
        Vela::Containers::IConstVector<Vela::Core::IDirty> const& GetDirtyFlags(int kind) const override
        {
            return m_Source->GetDirtyFlags(kind);
        }

    private:
        IConstFilterProperties const* m_Source = nullptr;
        CVoiceValues m_Params;
    };

    // A block's values as a voice reads them: both sets and the parameter rows with the
    // voice's values, every other kind's rows the source's.
    class CVoiceVariations final : public IConstFilterPropertiesVariations
    {
    public:
        using CRows = Vela::CoreUtilities::TDynamicCollection<
            CVoiceValues, Vela::Containers::IConstValueVector<double>,
            Vela::Containers::IConstVector<Vela::Containers::IConstValueVector<double>>>;

        // Thread: host. Room for order rows (at least one), so that blocks never allocate.
        void Reserve(int order)
        {
            m_Rows.SetCount(order > 1 ? order : 1, false);
            m_Rows.SetCount(0, false);
        }

        void Show(IConstFilterPropertiesVariations const& source, double factor)
        {
            m_Source = &source;
            m_Start.Show(source.GetStartProperties(), factor);
            m_End.Show(source.GetEndProperties(), factor);
            Vela::Containers::IConstVector<Vela::Containers::IConstValueVector<double>> const& rows =
                source.GetParamsVariation(kParamsKind);
            if (m_Rows.GetCount() != rows.GetCount())
                m_Rows.SetCount(rows.GetCount(), false);
            for (int row = 0; row < rows.GetCount(); ++row)
                m_Rows.GetItem(row).Show(rows.GetAt(row), false, factor);
        }

        IConstFilterProperties const& GetStartProperties() const override { return m_Start; }
        IConstFilterProperties const& GetEndProperties() const override { return m_End; }
        Vela::Containers::IConstVector<Vela::Containers::IConstValueVector<double>> const& GetParamsVariation(
            int kind) const override
        {
            if (kind == kParamsKind)
                return m_Rows;
            return m_Source->GetParamsVariation(kind);
        }

    private:
        IConstFilterPropertiesVariations const* m_Source = nullptr;
        CVoiceProperties m_Start;
        CVoiceProperties m_End;
        CRows m_Rows;
    };

    // The block's values as one voice sees them: the left voice's (channel 0) modulation
    // parameter scaled by -0.25, the right one's by +0.25. Null without values.
    IConstFilterPropertiesVariations const* VoiceVariations(IConstFilterPropertiesVariations const* source, int channel)
    {
        if (source == nullptr)
            return nullptr;
        m_VoiceVariations.Show(*source, channel == 0 ? -0.25 : 0.25);
        return &m_VoiceVariations;
    }

    CParamsCollection const* m_StereoParamsInfo;
    CVoiceVariations m_VoiceVariations;
};
}
