#include "Vela/Audio/DSP/CFilterBypassManagerBase.h"

#include "Vela/Audio/DSP/CEmptyStream.h"
#include "Vela/Audio/DSP/CEmptyStreams.h"
#include "Vela/Audio/DSP/IFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vela::Audio::DSP
{
namespace
{
// The dry signal as every output sees it. Outputs beyond the inputs read silence, so that
// while the output is dry or fading they never keep what the host left in its buffers.
class CDryOutputs : public IConstAudioStreams
{
public:
    CDryOutputs(IConstAudioStreams const& dry, int count, int length)
        : m_Dry(dry)
        , m_Count(count)
        , m_Silence(length)
    {
    }

    int GetCount() const override { return m_Count; }
    IAudioStream const& GetAt(int index) const override
    {
        return index < m_Dry.GetCount() ? m_Dry.GetAt(index) : m_Silence;
    }

private:
    IConstAudioStreams const& m_Dry;
    int m_Count;
    CEmptyStream m_Silence;
};

// A block of no samples moves no gain: only a fade that ran and stopped at 0 or 1 has ended,
// so an empty block from the host never skips a phase (which would click).
bool FadeEnded(bool running, int n)
{
    return !running && n > 0;
}
}

CFilterBypassManagerBase::CFilterBypassManagerBase(CDynamicAudioStreams* blockBuffers)
    : m_BlockBuffers(blockBuffers)
{
}

void CFilterBypassManagerBase::SetBypass(bool bypass)
{
    bool const requested = !bypass;
    if (requested == m_ProcessingEnabled)
        return;
    m_ProcessingEnabled = requested;
    // A running fade turns round and continues from the gain it reached.
    m_Step = -m_Step;
    if (m_Step == 0.0f || m_State != eSteady)
        return;
    if (requested)
    {
        m_State = eInputFade;
        m_Gain = 0.0f;
        m_Step = std::fabs(m_Step);
    }
    else
    {
        m_State = eOutputFade;
        m_Gain = 1.0f;
        m_Step = -std::fabs(m_Step);
    }
}

void CFilterBypassManagerBase::Setup(IFilter* filter, int maxBlockSize, double sampleRate)
{
    m_Filter = filter;
    m_SampleRate = sampleRate;
    m_Latency = 0;
    if (m_Filter != nullptr)
        UpdateLatency();

    int const inputCount = GetInputCount();
    m_BlockBuffers->SetCount(std::max(inputCount, GetOutputCount()), false);
    m_History.SetCount(inputCount, true);
    if (maxBlockSize > 0)
    {
        for (int k = 0; k < m_BlockBuffers->GetCount(); ++k)
            m_BlockBuffers->GetItem(k).SetLength(maxBlockSize);
    }
    int const historyLength = maxBlockSize > 0 ? maxBlockSize + m_Latency : m_Latency;
    for (int k = 0; k < m_History.GetCount(); ++k)
        m_History.GetItem(k).SetLength(historyLength);
    ClearStreams(m_History);

    m_State = eSteady;
    m_Gain = m_ProcessingEnabled ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::SetFadeTime(double milliseconds)
{
    float step = 0.0f;
    if (m_SampleRate > 0.0 && milliseconds > 0.0)
    {
        // The numerator is 1 / 0.001 taken in single precision: at 44.1 kHz a 10 ms phase
        // lasts 441 samples.
        step = static_cast<float>(999.999952502551 / (m_SampleRate * milliseconds));
        // The dry signal lags by the latency; a phase shorter than that would fade towards
        // a signal that has not arrived yet.
        if (m_Latency > 0)
            step = std::min(step, static_cast<float>(1.0 / m_Latency));
    }
    // A time so long that the step rounds to 0 would leave a running fade frozen for good.
    if (!(step > 0.0f))
    {
        step = 0.0f;
        m_State = eSteady;
    }
    m_Step = m_ProcessingEnabled ? step : -step;
}

void CFilterBypassManagerBase::Process(CProcessContext const& context)
{
    if (m_Filter == nullptr)
        return;
    UpdateLatency();
    int const n = std::max(context.sampleCount, 0);
    CEmptyStreams none(0, n);
    IAudioStreams& inputs = context.inputs != nullptr ? *context.inputs : none;
    IAudioStreams& outputs = context.outputs != nullptr ? *context.outputs : none;
    CDryOutputs const dry(DelayInputs(inputs, n), outputs.GetCount(), n);

    switch (m_State)
    {
    case eInputFade:
    {
        int const inputCount = GetInputCount();
        SizeBlockBuffers(std::max(inputCount, GetOutputCount()), n);
        CEmptyStreams const silence(inputCount, n);
        bool const running = CrossFadeStreams(silence, inputs, *m_BlockBuffers, n, m_Gain, m_Step);
        // The filter hears the faded input; what it makes of it is not heard yet.
        CProcessContext inPlace = context;
        inPlace.inputs = m_BlockBuffers;
        inPlace.outputs = m_BlockBuffers;
        m_Filter->Process(inPlace);
        if (FadeEnded(running, n))
        {
            if (m_Step < 0.0f)
            {
                m_State = eSteady;
            }
            else
            {
                m_State = eOutputFade;
                m_Gain = 0.0f;
            }
        }
        CopyStreams(dry, outputs, n);
        break;
    }
    case eOutputFade:
    {
        SizeBlockBuffers(GetOutputCount(), n);
        CProcessContext toBuffers = context;
        toBuffers.outputs = m_BlockBuffers;
        m_Filter->Process(toBuffers);
        bool const running = CrossFadeStreams(dry, *m_BlockBuffers, outputs, n, m_Gain, m_Step);
        if (FadeEnded(running, n))
        {
            if (m_Step < 0.0f)
            {
                m_State = eInputFade;
                m_Gain = 1.0f;
            }
            else
            {
                m_State = eSteady;
            }
        }
        break;
    }
    case eSteady:
    {
        if (m_ProcessingEnabled)
        {
            m_Filter->Process(context);
            break;
        }
        // Bypassed: the filter runs on silence so that it is ready when the bypass ends.
        SizeBlockBuffers(GetOutputCount(), n);
        CProcessContext silent = context;
        silent.inputs = nullptr;
        silent.outputs = m_BlockBuffers;
        m_Filter->ProcessSilentInput(silent);
        CopyStreams(dry, outputs, n);
        break;
    }
    }
}

bool CFilterBypassManagerBase::ProcessSilentInput(CProcessContext const& context)
{
    if (m_Filter == nullptr)
        return false;
    UpdateLatency();
    int const n = std::max(context.sampleCount, 0);
    CEmptyStreams none(0, n);
    IAudioStreams& outputs = context.outputs != nullptr ? *context.outputs : none;
    // The history takes exact zeros, whatever the host's "silent" samples held.
    CEmptyStreams const silentInputs(GetInputCount(), n);
    CDryOutputs const dry(DelayInputs(silentInputs, n), outputs.GetCount(), n);

    CProcessContext toBuffers = context;
    toBuffers.outputs = m_BlockBuffers;
    if (m_State == eOutputFade)
    {
        SizeBlockBuffers(GetOutputCount(), n);
        bool const processed = m_Filter->ProcessSilentInput(toBuffers);
        // With silent input there is nothing to fade out of the filter: either way the
        // switch is complete once the output fade ends.
        if (FadeEnded(CrossFadeStreams(dry, *m_BlockBuffers, outputs, n, m_Gain, m_Step), n))
            m_State = eSteady;
        return processed;
    }
    if (m_State == eSteady && m_ProcessingEnabled)
        return m_Filter->ProcessSilentInput(context);

    // Bypassed, or an input fade, which pauses on silence (its gain does not move): the
    // output stays dry, as it is throughout an input fade.
    SizeBlockBuffers(GetOutputCount(), n);
    bool const processed = m_Filter->ProcessSilentInput(toBuffers);
    CopyStreams(dry, outputs, n);
    return processed;
}

IConstAudioStreams const& CFilterBypassManagerBase::DelayInputs(IConstAudioStreams const& inputs, int n)
{
    if (m_Latency < 1)
        return inputs;
    n = std::max(n, 0);
    for (int k = 0; k < m_History.GetCount(); ++k)
    {
        CDynamicAudioStream& history = m_History.GetItem(k);
        ShiftHistory(history, n);
        float* target = history.GetData() + m_Latency;
        float const* source = nullptr;
        int stride = 0;
        if (k < inputs.GetCount())
        {
            source = inputs.GetAt(k).GetData();
            stride = inputs.GetAt(k).GetStride();
        }
        if (source == nullptr)
        {
            std::fill(target, target + n, 0.0f);
            continue;
        }
        for (int i = 0; i < n; ++i, source += stride)
            target[i] = *source;
    }
    return m_History;
}

int CFilterBypassManagerBase::GetInputCount() const
{
    return m_Filter != nullptr ? m_Filter->GetCurrentIOConfiguration().GetInputs().GetCount() : 0;
}

int CFilterBypassManagerBase::GetOutputCount() const
{
    return m_Filter != nullptr ? m_Filter->GetCurrentIOConfiguration().GetOutputs().GetCount() : 0;
}

void CFilterBypassManagerBase::UpdateLatency()
{
    int const latency = m_Filter->GetLatency();
    m_Latency = latency > 0 ? latency : 0;
}

void CFilterBypassManagerBase::SizeBlockBuffers(int count, int n)
{
    m_BlockBuffers->SetCount(count, false);
    for (int k = 0; k < count; ++k)
        m_BlockBuffers->GetItem(k).SetLength(n);
}

void CFilterBypassManagerBase::ShiftHistory(CDynamicAudioStream& history, int n) const
{
    int const kept = history.GetLength();
    // Growing keeps the samples, shrinking keeps the storage: what was there stays readable.
    history.SetLength(n + m_Latency);
    float* const data = history.GetData();
    if (kept >= m_Latency)
    {
        std::memmove(data, data + (kept - m_Latency), sizeof(float) * static_cast<size_t>(m_Latency));
        return;
    }
    // The latency grew past what the history holds: the missing past reads as silence.
    std::memmove(data + (m_Latency - kept), data, sizeof(float) * static_cast<size_t>(kept));
    std::fill(data, data + (m_Latency - kept), 0.0f);
}
}
