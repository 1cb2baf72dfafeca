/*
 * Builds what a test needs to run the hosted processor without a real plug-in. A script describes
 * the fake effect, CHostedEffect ties that effect to a processor, and Initialize prepares the
 * processor for a block size and rate. For a block, the test fills channels, a MIDI list and a
 * transport, and Context gathers them into the structure that describes it. The helpers keep no
 * global state, so each test owns the objects it creates.
 */
#pragma once

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Support/CAudioChannels.h"
#include "Vela/Audio/DSP/ITransportInfo.h"
#include "Vela/Audio/MIDI/CMIDIEvent.h"
#include "Vela/Audio/VSTHost/CVSTAudioProcessor.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// What the hosted audio processor's tests share: scripted pins, the processor over the fake
// effect, and the host side of a block (channels, MIDI events, transport).
namespace Vela::Audio::VSTHost::Testing
{
using Vela::Audio::VSTHost::CVSTAudioProcessor;
using Vela::Testing::CAudioChannels;
using Vela::Tests::CFakeVSTEffect;
using Kind = CFakeVSTEffect::ECallKind;

// The pin starts zeroed, so only the label is set. A label too long for the array is cut short and
// still ends in a null character, and the "%s" format keeps a percent sign in the text from being
// read as a format.
inline Platform::VST2::VstPinProperties Pin(std::string const& label)
{
    Platform::VST2::VstPinProperties pin{};
    std::snprintf(pin.label, sizeof(pin.label), "%s", label.c_str());
    return pin;
}

// A plug-in with inputs and outputs pins labelled "In 1", "Out 1" and so on.
inline CFakeVSTEffect::SScript Script(int inputs, int outputs, int latency = 0,
                                      std::vector<std::string> canDo = std::vector<std::string>())
{
    CFakeVSTEffect::SScript script;
    for (int i = 0; i < inputs; ++i)
        script.m_InputPins.push_back(Pin("In " + std::to_string(i + 1)));
    for (int j = 0; j < outputs; ++j)
        script.m_OutputPins.push_back(Pin("Out " + std::to_string(j + 1)));
    script.m_Latency = latency;
    script.m_CanDo = std::move(canDo);
    return script;
}

// The fake effect and the processor that hosts it, with the fake's host callback answering
// the processor's time information.
class CHostedEffect
{
public:
    // The processor is built from the fake's effect, and the fake learns of the processor only in
    // the constructor's body, once both exist. The fake is given the member's address, so this
    // object should stay where it was created.
    explicit CHostedEffect(CFakeVSTEffect::SScript script)
        : m_Fake(std::move(script))
        , m_Processor(m_Fake.GetEffect(), CFakeVSTEffect::GetHostCallback())
    {
        m_Fake.SetAudioProcessor(&m_Processor);
    }

    CFakeVSTEffect& Fake() { return m_Fake; }
    CVSTAudioProcessor& Processor() { return m_Processor; }
    Platform::VST2::AEffect& Effect() { return *m_Fake.GetEffect(); }

    // The constructor does not call this, so a test chooses when to initialize. Channel counts of
    // -1 are passed on unchanged, and the sample rate travels beside the setup, not in it.
    void Initialize(int maxBlockSize, int inputs = -1, int outputs = -1, double sampleRate = 44100.0)
    {
        DSP::CProcessSetup setup;
        setup.maxBlockSize = maxBlockSize;
        setup.inputChannels = inputs;
        setup.outputChannels = outputs;
        m_Processor.Initialize(setup, sampleRate);
    }

private:
    // Declared before the processor because its effect is needed to construct it; destruction runs
    // in reverse, so the processor goes first.
    CFakeVSTEffect m_Fake;
    CVSTAudioProcessor m_Processor;
};

// The block's MIDI events, held by value.
class CMIDIEventList : public Containers::IConstVector<MIDI::IConstMIDIEvent>
{
public:
    // A three-byte note-on at time.
    void Add(double time, int size = 3)
    {
        // The second byte is the event's index, which lets a test recognise events by order: the
        // third event carries 2, and the 129th wraps to 0 because the mask keeps data bytes below
        // 128. All three bytes are written whatever size is passed.
        MIDI::CMIDIEvent event;
        event.GetData()[0] = 0x90;
        event.GetData()[1] = static_cast<unsigned char>(m_Events.size() & 0x7f);
        event.GetData()[2] = 0x7f;
        event.SetSize(size);
        event.SetTime(time);
        m_Events.push_back(event);
    }

    int GetCount() const override { return static_cast<int>(m_Events.size()); }
    // The index is not checked and must lie from 0 to GetCount() - 1. A later Add may move the
    // storage, so don't keep the reference across one.
    MIDI::IConstMIDIEvent const& GetAt(int index) const override { return m_Events[static_cast<std::size_t>(index)]; }

private:
    std::vector<MIDI::CMIDIEvent> m_Events;
};

// A host transport whose answers the test sets.
struct CFakeTransport : public DSP::ITransportInfo
{
    double GetTempo() const override { return m_Tempo; }
    int GetTimeSigNumerator() const override { return m_Numerator; }
    int GetTimeSigDenominator() const override { return m_Denominator; }
    bool IsPlaying() const override { return m_Playing; }
    bool IsCycleActive() const override { return m_Cycle; }
    bool IsRecording() const override { return m_Recording; }
    std::int64_t GetSamplePosition() const override { return m_SamplePosition; }
    // Fixed at zero, so it does not follow m_SamplePosition.
    double GetTimeInSeconds() const override { return 0.0; }
    double GetPPQPosition() const override { return m_PPQ; }
    double GetBarStartPosition() const override { return m_BarStart; }
    double GetCycleStartPosition() const override { return m_CycleStart; }
    double GetCycleEndPosition() const override { return m_CycleEnd; }
    int GetSMPTEFrameRate() const override { return m_FrameRate; }
    double GetSMPTEOffset() const override { return m_SMPTEOffset; }

    double m_Tempo = 120.0;
    int m_Numerator = 3;
    int m_Denominator = 8;
    bool m_Playing = false;
    bool m_Cycle = false;
    bool m_Recording = false;
    std::int64_t m_SamplePosition = 0;
    double m_PPQ = 0.0;
    double m_BarStart = 0.0;
    double m_CycleStart = 0.0;
    double m_CycleEnd = 0.0;
    int m_FrameRate = 0;
    double m_SMPTEOffset = 0.0;
};

inline DSP::CProcessContext Context(CAudioChannels* inputs, CAudioChannels* outputs, int count,
                                    CMIDIEventList const* events = nullptr,
                                    DSP::ITransportInfo const* transport = nullptr)
{
    // The values are matched by position, so their order must follow the structure's members. A
    // null channel set stays null, and count is not compared with the length of the channels.
    return {inputs != nullptr ? inputs->Get() : nullptr,
            outputs != nullptr ? outputs->Get() : nullptr,
            count,
            nullptr,
            events,
            transport};
}
}
