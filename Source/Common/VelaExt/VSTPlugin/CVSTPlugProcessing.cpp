#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include "VelaExt/VSTPlugin/CVSTTransportInfo.h"

#include "Platform/VST2/VstEvents.h"
#include "Vela/Audio/DSP/CAudioStreams.h"
#include "Vela/Audio/DSP/CProcessContext.h"
#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/Plugin/CMIDICCMessage.h"
#include "Vela/Core/Containers/IVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VelaExt::VSTPlugin
{
namespace
{
using Platform::VST2::VstInt32;

// Louder than this, a sample counts as sound: the silent road lets the filter skip work.
constexpr double kSilenceThreshold = 1e-10;

// The block's queued events as the filter reads them, over the queue's own array.
// Thread: audio, for one processing call.
class CMIDIEventsView final : public Vela::Containers::IConstVector<Vela::Audio::MIDI::IConstMIDIEvent>
{
public:
    CMIDIEventsView(Vela::Audio::MIDI::CMIDIEvent const* events, int count)
        : m_Events(events)
        , m_Count(count)
    {
    }
    int GetCount() const override { return m_Count; }
    Vela::Audio::MIDI::IConstMIDIEvent const& GetAt(int index) const override { return m_Events[index]; }

private:
    Vela::Audio::MIDI::CMIDIEvent const* m_Events;
    int m_Count;
};

// True when no sample of the first channelCount streams is louder than the threshold; the
// test stops at the first loud sample.
bool IsSilent(Vela::Audio::DSP::CAudioStream const* streams, int channelCount, int sampleCount)
{
    for (int channel = 0; channel < channelCount; ++channel)
    {
        float const* samples = streams[channel].GetData();
        for (int i = 0; i < sampleCount; ++i)
        {
            if (std::fabs(samples[i]) > kSilenceThreshold)
                return false;
        }
    }
    return true;
}
}

bool CVSTPlug::FillOutgoingMIDIEvent(Vela::Audio::MIDI::IConstMIDIEvent const& source,
                                     Platform::VST2::VstMidiEvent& target)
{
    std::memset(&target, 0, sizeof(target));
    target.type = Platform::VST2::kVstMidiType;
    int const size = source.GetSize();
    if (size <= 0)
        return false;
    int const copied = std::min(size, 3);
    std::memcpy(target.midiData, source.GetData(), static_cast<std::size_t>(copied));
    target.byteSize = static_cast<VstInt32>(sizeof(Platform::VST2::VstMidiEvent));
    target.deltaFrames = static_cast<VstInt32>(source.GetTime());
    return true;
}

void CVSTPlug::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    CEngine::CAudioCall const audio(m_Engine, "processReplacing");
    CEngine::CProcessingScope const processing(m_Engine);
    Vela::Audio::DSP::IFilter* const filter = m_Engine.GetFilter();
    if (filter == nullptr)
    {
        // Shut down: the host still hears silence rather than what its buffers held.
        for (int channel = 0; outputs != nullptr && channel < m_OutputChannelCount; ++channel)
        {
            if (outputs[channel] != nullptr && sampleFrames > 0)
                std::fill_n(outputs[channel], sampleFrames, 0.0f);
        }
        return;
    }
    m_Engine.GetBypassManager().SetBypass(IsBypassed());
    int const sampleCount = std::max(sampleFrames, 0);
    int const filterOutputs = filter->GetCurrentIOConfiguration().GetOutputs().GetCount();
    // The engine holds buffers for kMaxBlockSize frames at most, whatever the host announced.
    int firstEvent = 0;
    int done = 0;
    do
    {
        int const count = std::min(sampleCount - done, kMaxBlockSize);
        ProcessSlice(*filter, inputs, outputs, done, count, done + count == sampleCount, firstEvent);
        done += count;
    } while (done < sampleCount);
    if (filterOutputs == 0)
        copyInputsToOutputs(inputs, outputs, sampleCount);
    m_MIDIQueue.SetCount(0, false);

    // The host learns of the new delay at the next suspend: hosts accept it only then.
    VstInt32 delay = getAeffect()->initialDelay;
    if (m_Engine.CheckLatency(delay))
    {
        setInitialDelay(delay);
        m_LatencyChanged.store(true);
    }
}

void CVSTPlug::ProcessSlice(Vela::Audio::DSP::IFilter& filter, float** inputs, float** outputs, int offset,
                            int sampleCount, bool last, int& firstEvent)
{
    // The filter's configuration says how many channels it works on; the host gives no more
    // buffers than the effect announced, so a configuration that asks for more gets fewer.
    Vela::Audio::DSP::IIOConfiguration const& configuration = filter.GetCurrentIOConfiguration();
    int const inputCount = m_InputStreams.Point(
        inputs, std::min(configuration.GetInputs().GetCount(), m_InputChannelCount), offset, sampleCount);
    int const outputCount = m_OutputStreams.Point(
        outputs, std::min(configuration.GetOutputs().GetCount(), m_OutputChannelCount), offset, sampleCount);
    bool const silent = IsSilent(m_InputStreams.GetStreams(), inputCount, sampleCount);
    Vela::Audio::DSP::CAudioStreams inputStreams(inputCount, m_InputStreams.GetStreams());
    Vela::Audio::DSP::CAudioStreams outputStreams(outputCount, m_OutputStreams.GetStreams());

    Vela::Audio::MIDI::CMIDIEvent* const events = m_MIDIQueue.GetData();
    int endEvent = firstEvent;
    while (endEvent < m_MIDIQueue.GetCount() && (last || events[endEvent].GetTime() < offset + sampleCount))
    {
        if (offset > 0)
            events[endEvent].SetTime(events[endEvent].GetTime() - offset);
        ++endEvent;
    }
    CMIDIEventsView const midiEvents(events + firstEvent, endEvent - firstEvent);
    firstEvent = endEvent;

    Vela::Audio::DSP::CFilterPropertiesVariations* const variations = m_Engine.PrepareBlock(sampleCount);
    CVSTTransportInfo const transport(*this);
    Vela::Audio::DSP::CProcessContext const context{&inputStreams, &outputStreams,
                                                    sampleCount,   variations,
                                                    &midiEvents,   m_HostSendsTimeInfo.load() ? &transport : nullptr};

    m_Engine.ProcessBlock(context, silent);
    m_Engine.EndBlock(sampleCount, variations);
    UpdateHostOutputs();
}

VstInt32 CVSTPlug::processEvents(Platform::VST2::VstEvents* events)
{
    CEngine::CAudioCall const audio(m_Engine, "processEvents");
    if (events == nullptr)
        return 1;
    Vela::Audio::Plugin::CMIDICCMessage message;
    bool changed = false;
    // The record is declared with two pointers and the host makes room for numEvents of them:
    // indexing the declared array past two would be out of its bounds.
    Platform::VST2::VstEvent* const* const list = events->events;
    for (int i = 0; i < events->numEvents; ++i)
    {
        Platform::VST2::VstEvent const* const event = list[i];
        if (event == nullptr || event->type != Platform::VST2::kVstMidiType)
            continue;
        auto const* const midiEvent = reinterpret_cast<Platform::VST2::VstMidiEvent const*>(event);
        std::memcpy(m_InputScratchEvent.GetData(), midiEvent->midiData, sizeof(midiEvent->midiData));
        m_InputScratchEvent.SetSize(3);
        m_InputScratchEvent.SetTime(static_cast<double>(midiEvent->deltaFrames));
        // Events beyond the queue's reserved room would make it allocate: the filter misses
        // them, the engine's MIDI control still sees them.
        int const queued = m_MIDIQueue.GetCount();
        if (queued < kMIDIQueueCapacity)
        {
            m_MIDIQueue.SetCount(queued + 1, false);
            m_MIDIQueue.GetData()[queued] = m_InputScratchEvent;
        }
        if (m_Engine.ApplyMIDIInputEvent(m_InputScratchEvent, message))
            changed = true;
    }
    if (changed)
        m_Engine.GetMIDIController().GetCCMessage().Set(message, true);
    return 1;
}

void CVSTPlug::UpdateHostOutputs()
{
    Vela::Audio::DSP::IFilter* const filter = m_Engine.GetFilter();
    if (filter == nullptr)
        return;
    bool const due = m_Engine.BeginOutputsUpdate();
    if (due)
    {
        auto const& values = filter->GetExtraParamsValues();
        auto const& settings = m_Engine.GetMIDIController().GetOutputSettings();
        int const extraCount = std::min(GetExtraParamCount(), values.GetCount());
        int const outgoingCapacity = static_cast<int>(m_OutgoingMIDIEvents.size());
        int count = 0;
        for (int i = 0; i < extraCount; ++i)
        {
            CVSTParamAdapter& adapter = m_ExtraAdapters.GetItem(i);
            double const value = values.GetValue(i);
            if (i < settings.GetCount() && settings.GetAt(i).IsAutomationEnabled())
            {
                if (!adapter.IsCaptured())
                    adapter.BeginCapture();
                adapter.SetValue(value);
            }
            else
            {
                adapter.PublishValue(value);
            }
            if (count < outgoingCapacity && m_Engine.MakeMIDIOutputEvent(i, m_OutputScratchEvent))
            {
                auto& outgoing = *reinterpret_cast<Platform::VST2::VstMidiEvent*>(m_OutgoingEvents.events[count]);
                if (FillOutgoingMIDIEvent(m_OutputScratchEvent, outgoing))
                    ++count;
            }
        }
        m_OutgoingEvents.numEvents = count;
        if (count > 0)
            sendVstEventsToHost(reinterpret_cast<Platform::VST2::VstEvents*>(&m_OutgoingEvents));
    }
    m_Engine.EndOutputsUpdate(due);
}

void CVSTPlug::copyInputsToOutputs(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (inputs == nullptr || outputs == nullptr || sampleFrames <= 0 || m_InputChannelCount < 1 ||
        m_OutputChannelCount < 1)
        return;
    for (int channel = 0; channel < m_OutputChannelCount; ++channel)
    {
        float const* const source = inputs[std::min(channel, m_InputChannelCount - 1)];
        float* const target = outputs[channel];
        // A host that processes in place hands the same buffer for both.
        if (source != nullptr && target != nullptr && source != target)
            std::memmove(target, source, static_cast<std::size_t>(sampleFrames) * sizeof(float));
    }
}
}
