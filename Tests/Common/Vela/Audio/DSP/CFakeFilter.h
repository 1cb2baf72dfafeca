/*
 * Records how CBaseCoreDSPFilter drives its hooks. Test code declares inputs through the AddInput
 * methods and sets the public fields, then runs the base class; the overridden hooks append to
 * fixed-size logs, add up skipped samples or keep the last arguments they saw. The getters read
 * that record back. ClearCalls rewinds the call log alone: changed values, skipped samples and the
 * last ProcessCore record stay as they were.
 */
#pragma once

#include "Vela/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/DSP/CProcessInfo.h"
#include "Vela/Audio/DSP/IConstFilterPropertiesVariations.h"

#include <array>

namespace Vela::Audio::DSP::Testing
{
// A filter over the common base that records which hooks ran, in order, without
// allocating (so that the audio-road tests can count allocations), and writes 1.0 into
// every output sample it processes.
class CFakeFilter : public CBaseCoreDSPFilter
{
public:
    enum class ECall
    {
        AllocateBuffers,
        PropertiesChanged,
        SkipSamples,
        Reset,
        PostProcess,
        ProcessCore,
        SetupBegin,
        SetupEnd
    };

    // What ProcessCore saw last.
    struct CProcessCoreCall
    {
        // -1 means ProcessCore has not run yet; 0 could not say that, because a call without
        // inputs stores an inputCount of 0.
        int inputCount = -1;
        int inputLength = -1;
        int inputStride = -1;
        float lastInputSample = -1.0f;
        int sampleCount = -1;
        // A bare address without ownership, good for comparing with the pointer that was passed
        // in.
        IConstFilterPropertiesVariations const* variations = nullptr;
    };

    explicit CFakeFilter(int inputCount = 2, int outputCount = 2)
        : m_ProcessInfo(inputCount, outputCount)
    {
    }

    // The copy takes the logs and counters along, so a clone made after some calls does not start
    // with an empty record.
    IFilter* Clone() const override { return new CFakeFilter(*this); }
    IConstFilterProductInfo const& GetProductInfo() const override { return m_ProductInfo; }
    IProcessInfo const& GetProcessInfo() const override { return m_ProcessInfo; }
    CProcessInfo& GetWritableProcessInfo() { return m_ProcessInfo; }

    void AddInputParam(double min, double max, double defaultValue)
    {
        // The count before growing is the index of the new last slot: with 2 params present the
        // list grows to 3 and the new one is item 2.
        int const index = m_InputParamsInfo.GetCount();
        m_InputParamsInfo.SetCount(index + 1, false);
        m_InputParamsInfo.GetItem(index) =
            Vela::DataModel::Objects::CParamInfo(2, "p", nullptr, nullptr, nullptr, nullptr, min, max, defaultValue);
    }
    void AddInputString(char const* defaultText)
    {
        int const index = m_InputStringsInfo.GetCount();
        m_InputStringsInfo.SetCount(index + 1, false);
        m_InputStringsInfo.GetItem(index).SetDefault(defaultText);
    }
    // Defaults: a constant at each description's y (or z) axis default, 0.0; an empty
    // custom property value.
    void AddInputCurve() { m_InputCurvesInfo.SetCount(m_InputCurvesInfo.GetCount() + 1, false); }
    void AddInputSurface() { m_InputSurfacesInfo.SetCount(m_InputSurfacesInfo.GetCount() + 1, false); }
    void AddInputCustomProperty()
    {
        m_InputCustomPropertiesInfo.SetCount(m_InputCustomPropertiesInfo.GetCount() + 1, false);
    }
    using CBaseCoreDSPFilter::SetInputParamsInfo;

    // AllocateBuffers copies these two into the base's m_TailLength and m_Latency, so a change
    // made here shows only once that hook runs again.
    int tailToSet = 0;
    int latencyToSet = 0;
    bool keepsProcessing = false;

    int GetCallCount() const { return m_CallCount; }
    // The index must stay below GetCallCount(): there is no bounds check, and entries past the
    // count are defaults or leftovers from before ClearCalls.
    ECall GetCall(int index) const { return m_Calls[index]; }
    int CountCalls(ECall call) const
    {
        int count = 0;
        for (int i = 0; i < m_CallCount; ++i)
            count += m_Calls[i] == call ? 1 : 0;
        return count;
    }
    void ClearCalls() { m_CallCount = 0; }
    // The first parameter value of each OnPropertiesChanged, in call order.
    double GetChangedValue(int index) const { return m_ChangedValues[index]; }
    int GetChangedValueCount() const { return m_ChangedValueCount; }
    CProcessCoreCall const& GetLastProcessCore() const { return m_LastProcessCore; }
    int GetSkippedSamples() const { return m_SkippedSamples; }
    double GetSampleRate() const { return m_SampleRate; }

protected:
    void OnPropertiesChanged(Vela::Containers::IConstValueVector<double> const& values) override
    {
        Record(ECall::PropertiesChanged);
        // An empty vector is logged as 0.0 so that the entries still line up with the calls, up to
        // kLogSize of them; a real first value of 0.0 looks the same.
        if (m_ChangedValueCount < kLogSize)
            m_ChangedValues[m_ChangedValueCount++] = values.GetCount() > 0 ? values.GetValue(0) : 0.0;
    }
    void SkipSamples(int count) override
    {
        Record(ECall::SkipSamples);
        m_SkippedSamples += count;
    }
    void OnSetupDoneBegin() override { Record(ECall::SetupBegin); }
    void OnSetupDoneEnd() override { Record(ECall::SetupEnd); }
    void AllocateBuffers() override
    {
        Record(ECall::AllocateBuffers);
        m_TailLength = tailToSet;
        m_Latency = latencyToSet;
    }
    void OnReset() override { Record(ECall::Reset); }
    void OnPostProcess(CProcessContext const&) override { Record(ECall::PostProcess); }
    bool KeepsProcessingOnSilence() const override { return keepsProcessing; }
    void ProcessCore(Vela::Containers::IVector<IAudioStream>& inputs, Vela::Containers::IVector<IAudioStream>& outputs,
                     int sampleCount, IConstFilterPropertiesVariations const* variations) override
    {
        Record(ECall::ProcessCore);
        m_LastProcessCore.inputCount = inputs.GetCount();
        // Without inputs, the length, stride and last sample keep what an earlier call stored, so
        // look at inputCount before trusting them.
        if (inputs.GetCount() > 0)
        {
            IAudioStream const& input = inputs.GetAt(inputs.GetCount() - 1);
            m_LastProcessCore.inputLength = input.GetLength();
            m_LastProcessCore.inputStride = input.GetStride();
            // Positions are scaled by the stride: for 4 samples at stride 2 the last one sits at
            // index 6. This read needs a sampleCount of at least 1.
            m_LastProcessCore.lastInputSample = input.GetData()[(sampleCount - 1) * input.GetStride()];
        }
        m_LastProcessCore.sampleCount = sampleCount;
        m_LastProcessCore.variations = variations;
        for (int channel = 0; channel < outputs.GetCount(); ++channel)
        {
            IAudioStream& output = outputs.GetAt(channel);
            for (int i = 0; i < sampleCount; ++i)
                output.GetData()[i * output.GetStride()] = 1.0f;
        }
    }

private:
    static constexpr int kLogSize = 64;

    void Record(ECall call)
    {
        // Calls past the 64th are dropped to keep the log free of allocations, so CountCalls sees
        // only the first 64 since the last ClearCalls.
        if (m_CallCount < kLogSize)
            m_Calls[m_CallCount++] = call;
    }

    CFilterProductInfo m_ProductInfo{"Maker", "Fake"};
    CProcessInfo m_ProcessInfo;
    std::array<ECall, kLogSize> m_Calls{};
    int m_CallCount = 0;
    std::array<double, kLogSize> m_ChangedValues{};
    int m_ChangedValueCount = 0;
    CProcessCoreCall m_LastProcessCore;
    int m_SkippedSamples = 0;
};
}
