#pragma once

#include "Vela/Audio/DSP/CAudioStream.h"
#include "Vela/Audio/DSP/CAudioStreams.h"
#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"
#include "Vela/Audio/DSP/CProcessContext.h"
#include "Vela/Audio/DSP/CProcessSetup.h"
#include "Vela/Audio/DSP/IFilter.h"

#include <initializer_list>

// Drives a filter block by block the way the plug-in engine does: parameter changes made
// between two blocks become the end values of the next block and ramp over it; a block
// without changes carries no variations.
class CFilterDriver
{
public:
    CFilterDriver(Vela::Audio::DSP::IFilter& filter, double sampleRate, int order = 1)
        : m_Filter(filter)
    {
        m_Variations.ResetToDefaults(filter, order);
        Vela::Audio::DSP::CProcessSetup setup;
        setup.applyDefaults = true;
        setup.variationsOrder = order;
        filter.Initialize(setup, sampleRate);
        // The defaults are already in: the first block has nothing left to apply.
        m_Variations.CommitEndValues();
    }

    // The value reaches the filter as a ramp over the next block.
    void Set(int index, double value)
    {
        m_Variations.GetEndProperties().GetParamsValues().SetValue(index, value);
        m_Variations.GetEndProperties().GetDirtyFlags(0).GetAt(index).SetDirty();
        m_Changed = true;
    }

    // Applies the pending changes at once, as the engine does between blocks.
    void Apply()
    {
        m_Filter.UpdateProperties(m_Variations.GetEndProperties());
        m_Variations.CommitEndValues();
        m_Changed = false;
    }

    // One block over one buffer per channel, each read and written with its stride.
    // Lists rather than vectors: the driver itself must not allocate inside a counted block.
    bool Process(std::initializer_list<float*> inputs, std::initializer_list<float*> outputs, int sampleCount,
                 int inputStride = 1, int outputStride = 1, bool silent = false)
    {
        Vela::Audio::DSP::CAudioStream in[2];
        Vela::Audio::DSP::CAudioStream out[2];
        int channel = 0;
        for (float* buffer : inputs)
            Point(in[channel++], buffer, sampleCount, inputStride);
        channel = 0;
        for (float* buffer : outputs)
            Point(out[channel++], buffer, sampleCount, outputStride);
        Vela::Audio::DSP::CAudioStreams inStreams(static_cast<int>(inputs.size()), in);
        Vela::Audio::DSP::CAudioStreams outStreams(static_cast<int>(outputs.size()), out);
        if (m_Changed)
            m_Variations.ComputeVariations(sampleCount);
        Vela::Audio::DSP::CProcessContext const context{
            &inStreams, &outStreams, sampleCount, m_Changed ? &m_Variations : nullptr, nullptr, nullptr};
        bool processed = true;
        if (silent)
            processed = m_Filter.ProcessSilentInput(context);
        else
            m_Filter.Process(context);
        if (m_Changed)
            m_Variations.CommitEndValues();
        m_Changed = false;
        return processed;
    }

    bool ProcessMono(float* input, float* output, int sampleCount) { return Process({input}, {output}, sampleCount); }

private:
    static void Point(Vela::Audio::DSP::CAudioStream& stream, float* buffer, int sampleCount, int stride)
    {
        stream.SetBuffer(buffer);
        stream.SetStride(stride);
        stream.SetSize(sampleCount * stride);
    }

    Vela::Audio::DSP::IFilter& m_Filter;
    Vela::Audio::DSP::CFilterPropertiesVariations m_Variations;
    bool m_Changed = false;
};
