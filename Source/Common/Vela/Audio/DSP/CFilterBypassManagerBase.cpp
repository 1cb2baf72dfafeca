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
    CDryOutputs(IConstAudioStreams const& dry, int count, int length) : m_dry(dry), m_count(count), m_silence(length)
    {
    }

    int GetCount() const override { return m_count; }
    IAudioStream const& GetAt(int index) const override
    {
        return index < m_dry.GetCount() ? m_dry.GetAt(index) : m_silence;
    }

private:
    IConstAudioStreams const& m_dry;
    int m_count;
    CEmptyStream m_silence;
};

// A block of no samples moves no gain: only a fade that ran and stopped at 0 or 1 has ended,
// so an empty block from the host never skips a phase (which would click).
bool FadeEnded(bool running, int n)
{
    return !running && n > 0;
}
}

CFilterBypassManagerBase::CFilterBypassManagerBase(CDynamicAudioStreams* blockBuffers) : m_blockBuffers(blockBuffers) {}

void CFilterBypassManagerBase::SetBypass(bool bypass)
{
    bool const requested = !bypass;
    if (requested == m_processingEnabled)
        return;
    m_processingEnabled = requested;
    // A running fade turns round and continues from the gain it reached.
    m_step = -m_step;
    if (m_step == 0.0f || m_state != eSteady)
        return;
    if (requested)
    {
        m_state = eInputFade;
        m_gain = 0.0f;
        m_step = std::fabs(m_step);
    }
    else
    {
        m_state = eOutputFade;
        m_gain = 1.0f;
        m_step = -std::fabs(m_step);
    }
}

void CFilterBypassManagerBase::Setup(IFilter* filter, int maxBlockSize, double sampleRate)
{
    m_filter = filter;
    m_sampleRate = sampleRate;
    m_latency = 0;
    if (m_filter != nullptr)
        UpdateLatency();

    int const inputCount = GetInputCount();
    m_blockBuffers->SetCount(std::max(inputCount, GetOutputCount()), false);
    m_history.SetCount(inputCount, true);
    if (maxBlockSize > 0)
    {
        for (int k = 0; k < m_blockBuffers->GetCount(); ++k)
            m_blockBuffers->GetItem(k).SetLength(maxBlockSize);
    }
    int const historyLength = maxBlockSize > 0 ? maxBlockSize + m_latency : m_latency;
    for (int k = 0; k < m_history.GetCount(); ++k)
        m_history.GetItem(k).SetLength(historyLength);
    ClearStreams(m_history);

    m_state = eSteady;
    m_gain = m_processingEnabled ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::SetFadeTime(double milliseconds)
{
    float step = 0.0f;
    if (m_sampleRate > 0.0 && milliseconds > 0.0)
    {
        // The numerator is 1 / 0.001 taken in single precision: at 44.1 kHz a 10 ms phase
        // lasts 441 samples.
        step = static_cast<float>(999.999952502551 / (m_sampleRate * milliseconds));
        // The dry signal lags by the latency; a phase shorter than that would fade towards
        // a signal that has not arrived yet.
        if (m_latency > 0)
            step = std::min(step, static_cast<float>(1.0 / m_latency));
    }
    // A time so long that the step rounds to 0 would leave a running fade frozen for good.
    if (!(step > 0.0f))
    {
        step = 0.0f;
        m_state = eSteady;
    }
    m_step = m_processingEnabled ? step : -step;
}

void CFilterBypassManagerBase::Process(CProcessContext const& context)
{
    if (m_filter == nullptr)
        return;
    UpdateLatency();
    int const n = std::max(context.sampleCount, 0);
    CEmptyStreams none(0, n);
    IAudioStreams& inputs = context.inputs != nullptr ? *context.inputs : none;
    IAudioStreams& outputs = context.outputs != nullptr ? *context.outputs : none;
    CDryOutputs const dry(DelayInputs(inputs, n), outputs.GetCount(), n);

    switch (m_state)
    {
    case eInputFade:
    {
        int const inputCount = GetInputCount();
        SizeBlockBuffers(std::max(inputCount, GetOutputCount()), n);
        CEmptyStreams const silence(inputCount, n);
        bool const running = CrossFadeStreams(silence, inputs, *m_blockBuffers, n, m_gain, m_step);
        // The filter hears the faded input; what it makes of it is not heard yet.
        CProcessContext inPlace = context;
        inPlace.inputs = m_blockBuffers;
        inPlace.outputs = m_blockBuffers;
        m_filter->Process(inPlace);
        if (FadeEnded(running, n))
        {
            if (m_step < 0.0f)
            {
                m_state = eSteady;
            }
            else
            {
                m_state = eOutputFade;
                m_gain = 0.0f;
            }
        }
        CopyStreams(dry, outputs, n);
        break;
    }
    case eOutputFade:
    {
        SizeBlockBuffers(GetOutputCount(), n);
        CProcessContext toBuffers = context;
        toBuffers.outputs = m_blockBuffers;
        m_filter->Process(toBuffers);
        bool const running = CrossFadeStreams(dry, *m_blockBuffers, outputs, n, m_gain, m_step);
        if (FadeEnded(running, n))
        {
            if (m_step < 0.0f)
            {
                m_state = eInputFade;
                m_gain = 1.0f;
            }
            else
            {
                m_state = eSteady;
            }
        }
        break;
    }
    case eSteady:
    {
        if (m_processingEnabled)
        {
            m_filter->Process(context);
            break;
        }
        // Bypassed: the filter runs on silence so that it is ready when the bypass ends.
        SizeBlockBuffers(GetOutputCount(), n);
        CProcessContext silent = context;
        silent.inputs = nullptr;
        silent.outputs = m_blockBuffers;
        m_filter->ProcessSilentInput(silent);
        CopyStreams(dry, outputs, n);
        break;
    }
    }
}

bool CFilterBypassManagerBase::ProcessSilentInput(CProcessContext const& context)
{
    if (m_filter == nullptr)
        return false;
    UpdateLatency();
    int const n = std::max(context.sampleCount, 0);
    CEmptyStreams none(0, n);
    IAudioStreams& outputs = context.outputs != nullptr ? *context.outputs : none;
    // The history takes exact zeros, whatever the host's "silent" samples held.
    CEmptyStreams const silentInputs(GetInputCount(), n);
    CDryOutputs const dry(DelayInputs(silentInputs, n), outputs.GetCount(), n);

    CProcessContext toBuffers = context;
    toBuffers.outputs = m_blockBuffers;
    if (m_state == eOutputFade)
    {
        SizeBlockBuffers(GetOutputCount(), n);
        bool const processed = m_filter->ProcessSilentInput(toBuffers);
        // With silent input there is nothing to fade out of the filter: either way the
        // switch is complete once the output fade ends.
        if (FadeEnded(CrossFadeStreams(dry, *m_blockBuffers, outputs, n, m_gain, m_step), n))
            m_state = eSteady;
        return processed;
    }
    if (m_state == eSteady && m_processingEnabled)
        return m_filter->ProcessSilentInput(context);

    // Bypassed, or an input fade, which pauses on silence (its gain does not move): the
    // output stays dry, as it is throughout an input fade.
    SizeBlockBuffers(GetOutputCount(), n);
    bool const processed = m_filter->ProcessSilentInput(toBuffers);
    CopyStreams(dry, outputs, n);
    return processed;
}

IConstAudioStreams const& CFilterBypassManagerBase::DelayInputs(IConstAudioStreams const& inputs, int n)
{
    if (m_latency < 1)
        return inputs;
    n = std::max(n, 0);
    for (int k = 0; k < m_history.GetCount(); ++k)
    {
        CDynamicAudioStream& history = m_history.GetItem(k);
        ShiftHistory(history, n);
        float* target = history.GetData() + m_latency;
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
    return m_history;
}

int CFilterBypassManagerBase::GetInputCount() const
{
    return m_filter != nullptr ? m_filter->GetCurrentIOConfiguration().GetInputs().GetCount() : 0;
}

int CFilterBypassManagerBase::GetOutputCount() const
{
    return m_filter != nullptr ? m_filter->GetCurrentIOConfiguration().GetOutputs().GetCount() : 0;
}

void CFilterBypassManagerBase::UpdateLatency()
{
    int const latency = m_filter->GetLatency();
    m_latency = latency > 0 ? latency : 0;
}

void CFilterBypassManagerBase::SizeBlockBuffers(int count, int n)
{
    m_blockBuffers->SetCount(count, false);
    for (int k = 0; k < count; ++k)
        m_blockBuffers->GetItem(k).SetLength(n);
}

void CFilterBypassManagerBase::ShiftHistory(CDynamicAudioStream& history, int n) const
{
    int const kept = history.GetLength();
    // Growing keeps the samples, shrinking keeps the storage: what was there stays readable.
    history.SetLength(n + m_latency);
    float* const data = history.GetData();
    if (kept >= m_latency)
    {
        std::memmove(data, data + (kept - m_latency), sizeof(float) * static_cast<size_t>(m_latency));
        return;
    }
    // The latency grew past what the history holds: the missing past reads as silence.
    std::memmove(data + (m_latency - kept), data, sizeof(float) * static_cast<size_t>(kept));
    std::fill(data, data + (m_latency - kept), 0.0f);
}
}
