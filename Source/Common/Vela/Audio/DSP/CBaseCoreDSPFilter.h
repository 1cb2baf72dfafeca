#pragma once

#include "Vela/Audio/DSP/IConstFilterPropertiesVariations.h"
#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/DataModel/Objects/CCurveInfo.h"
#include "Vela/DataModel/Objects/CCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/CStringInfo.h"
#include "Vela/DataModel/Objects/CSurfaceInfo.h"

#include <cstdint>

namespace Vela::Audio::DSP
{
// The common base of concrete filters. It owns the description lists, which a derived
// constructor fills, keeps sample rate, tail and latency, and turns the filter contract
// into a few protected hooks. Its main work is silent input: after the last block with
// sound it keeps running ProcessCore on silence until the tail has played, then only skips
// samples and writes silence. Output getters answer shared empty lists unless overridden.
// Thread: as IFilter.
class CBaseCoreDSPFilter : public virtual IFilter
{
public:
    CBaseCoreDSPFilter() = default;
    CBaseCoreDSPFilter(CBaseCoreDSPFilter const& other) = default;
    CBaseCoreDSPFilter& operator=(CBaseCoreDSPFilter const&) = delete;

    // Thread: host. Stores the configuration index and rate, lets AllocateBuffers size the
    // filter, applies the defaults when asked, zeroes the silence count and resets.
    void Initialize(CProcessSetup const& setup, double sampleRate) override;
    void Suspend() override {}

    IParamsInfo const& GetInputParamsInfo() const override { return m_InputParamsInfo; }
    IStringsInfo const& GetInputStringsInfo() const override { return m_InputStringsInfo; }
    ICurvesInfo const& GetInputCurvesInfo() const override { return m_InputCurvesInfo; }
    ISurfacesInfo const& GetInputSurfacesInfo() const override { return m_InputSurfacesInfo; }
    ICustomPropertiesInfo const& GetInputCustomPropertiesInfo() const override { return m_InputCustomPropertiesInfo; }
    // Calls OnPropertiesChanged when a parameter flag of the set is on; other kinds alone
    // call nothing, a filter reads them from the variations.
    void UpdateProperties(IConstFilterProperties const& properties) override;

    // The selected configuration, or the process information itself (the default
    // configuration) for -1 or an index outside the list.
    IIOConfiguration const& GetCurrentIOConfiguration() const override;
    int GetTailLength() const override { return m_TailLength; }
    int GetLatency() const override { return m_Latency; }

    // Thread: audio. No allocation, no lock, no log, no file.
    void Process(CProcessContext const& context) override;
    // Thread: audio. No allocation, no lock, no log, no file.
    bool ProcessSilentInput(CProcessContext const& context) override;
    // The silence count is kept.
    void Reset() override { OnReset(); }
    Vela::Serialization::ISerializable* GetInternalState() override { return nullptr; }
    IOutputDataSync* GetOutputDataSync() override { return nullptr; }
    void OnSetupDone() override;
    void UpdateOutputs() override {}

    IParamsInfo const& GetExtraParamsInfo() const override { return m_ExtraParamsInfo; }
    Vela::Containers::IConstValueVector<double> const& GetExtraParamsValues() const override;
    IParamsInfo const& GetOutputParamsInfo() const override { return m_OutputParamsInfo; }
    Vela::Containers::IConstValueVector<double> const& GetOutputParamsValues() const override;
    IStringsInfo const& GetOutputStringsInfo() const override { return m_OutputStringsInfo; }
    Vela::Containers::IConstValueVector<char const*> const& GetOutputStringsValues() const override;
    IDirtyFlags& GetOutputStringsDirtyFlags() override;
    ICurvesInfo const& GetOutputCurvesInfo() const override { return m_OutputCurvesInfo; }
    Vela::Containers::IConstValueVector<Vela::Math::IFunction const&> const& GetOutputCurvesValues() const override;
    IDirtyFlags& GetOutputCurvesDirtyFlags() override;
    ISurfacesInfo const& GetOutputSurfacesInfo() const override { return m_OutputSurfacesInfo; }
    Vela::Containers::IConstValueVector<Vela::Math::IBinaryFunction const&> const& GetOutputSurfacesValues()
        const override;
    IDirtyFlags& GetOutputSurfacesDirtyFlags() override;
    ICustomPropertiesInfo const& GetOutputCustomPropertiesInfo() const override { return m_OutputCustomPropertiesInfo; }
    Vela::Containers::IConstValueVector<Vela::DataModel::Objects::IDynamicPropertyValue const&> const&
    GetOutputCustomPropertiesValues() const override;
    IDirtyFlags& GetOutputCustomPropertiesDirtyFlags() override;

    ILegacyPresets const& GetFactoryPresets() const override;

protected:
    using CParamsInfo = Vela::CoreUtilities::TDynamicCollection<Vela::DataModel::Objects::CParamInfo,
                                                                Vela::DataModel::Objects::IConstParamInfo, IParamsInfo>;
    using CStringsInfo =
        Vela::CoreUtilities::TDynamicCollection<Vela::DataModel::Objects::CStringInfo,
                                                Vela::DataModel::Objects::IConstStringInfo, IStringsInfo>;
    using CCurvesInfo = Vela::CoreUtilities::TDynamicCollection<Vela::DataModel::Objects::CCurveInfo,
                                                                Vela::DataModel::Objects::IConstCurveInfo, ICurvesInfo>;
    using CSurfacesInfo =
        Vela::CoreUtilities::TDynamicCollection<Vela::DataModel::Objects::CSurfaceInfo,
                                                Vela::DataModel::Objects::IConstSurfaceInfo, ISurfacesInfo>;
    using CCustomPropertiesInfo =
        Vela::CoreUtilities::TDynamicCollection<Vela::DataModel::Objects::CCustomPropertyInfo,
                                                Vela::DataModel::Objects::IConstCustomPropertyInfo,
                                                ICustomPropertiesInfo>;

    // Thread: audio when called from ProcessCore or the silent-input path.
    virtual void OnPropertiesChanged(Vela::Containers::IConstValueVector<double> const& /*values*/) {}
    // Advances the filter's state over count samples of silence without computing output.
    // Thread: audio.
    virtual void SkipSamples(int /*count*/) {}
    virtual void OnSetupDoneBegin() {}
    virtual void OnSetupDoneEnd() {}
    // Sizes buffers for m_SampleRate and sets m_TailLength and m_Latency.
    // Thread: host. May allocate.
    virtual void AllocateBuffers() {}
    // Clears the signal history.
    virtual void OnReset() {}
    // After every block handled by Process and every silent block that ran ProcessCore,
    // never after a skipped one. Thread: audio.
    virtual void OnPostProcess(CProcessContext const& /*context*/) {}
    // True keeps ProcessCore running on silence after the tail is over.
    virtual bool KeepsProcessingOnSilence() const { return false; }
    // The signal processing of one block; variations may be null. Thread: audio.
    virtual void ProcessCore(Vela::Containers::IVector<IAudioStream>& /*inputs*/,
                             Vela::Containers::IVector<IAudioStream>& /*outputs*/, int /*sampleCount*/,
                             IConstFilterPropertiesVariations const* /*variations*/)
    {
    }

    // For derived constructors: the input parameter list becomes a full copy of infos.
    void SetInputParamsInfo(IParamsInfo const& infos);

    double m_SampleRate = 0.0;
    // -1 for an endless tail.
    int m_TailLength = 0;
    int m_Latency = 0;
    CParamsInfo m_InputParamsInfo;
    CStringsInfo m_InputStringsInfo;
    CCurvesInfo m_InputCurvesInfo;
    CSurfacesInfo m_InputSurfacesInfo;
    CCustomPropertiesInfo m_InputCustomPropertiesInfo;
    CParamsInfo m_ExtraParamsInfo;
    CParamsInfo m_OutputParamsInfo;
    CStringsInfo m_OutputStringsInfo;
    CCurvesInfo m_OutputCurvesInfo;
    CSurfacesInfo m_OutputSurfacesInfo;
    CCustomPropertiesInfo m_OutputCustomPropertiesInfo;

private:
    void AddSilentSamples(int count);

    // Samples handed over as silent input since the last block with sound.
    std::int64_t m_SilentSamples = 0;
    int m_IOConfiguration = -1;
};
}
