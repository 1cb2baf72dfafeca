/*
 * Serves as a test filter that writes down what each processing call hands it and produces output
 * that is easy to predict. Both processing calls first pass their context to Record, which appends
 * one entry to blocks and so keeps the order in which the two roads were taken. After that, one
 * road writes halved input and the other writes zeros. The records are plain public members
 * without a lock, so a test should read them only when no block is being processed.
 */
#include "CFakeRoadFilter.h"

#include "Vela/Audio/DSP/ITransportInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <algorithm>
#include <cstdio>

namespace VelaExt::VSTPlugin::Testing
{
CFakeRoadFilter::CFakeRoadFilter(int inputCount, int outputCount, int extraCount)
    : m_ProductInfo("Vela Tests", "Fake Road Filter", "1.0")
    , m_ProcessInfo(inputCount, outputCount)
    , m_ExtraValues(extraCount)
    , m_FakeLatency(0)
    , m_ReadsTransport(false)
{
    m_ExtraParamsInfo.SetCount(extraCount, false);
    // The names count from zero, so an extraCount of 2 gives "Extra 0" and "Extra 1", each at the
    // same index as its value in m_ExtraValues.
    for (int i = 0; i < extraCount; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "Extra %d", i);
        Vela::DataModel::Objects::CParamInfo& info = m_ExtraParamsInfo.GetItem(i);
        info.SetType(Vela::DataModel::Objects::kParamTypeReal);
        info.SetName(name);
        info.SetMin(0.0);
        info.SetMax(1.0);
        info.SetDefault(0.0);
    }
}

// The latency is loaded explicitly because an atomic cannot be copied. The recorded blocks and
// readings are not taken over, so a clone starts with empty records.
CFakeRoadFilter::CFakeRoadFilter(CFakeRoadFilter const& other)
    : CBaseCoreDSPFilter(other)
    , m_ProductInfo("Vela Tests", "Fake Road Filter", "1.0")
    , m_ProcessInfo(other.m_ProcessInfo)
    , m_ExtraValues(other.m_ExtraValues)
    , m_FakeLatency(other.m_FakeLatency.load())
    , m_ReadsTransport(other.m_ReadsTransport)
{
}

Vela::Audio::DSP::IFilter* CFakeRoadFilter::Clone() const
{
    return new CFakeRoadFilter(*this);
}

void CFakeRoadFilter::Process(Vela::Audio::DSP::CProcessContext const& context)
{
    Record(context, false);
    int const inputs = context.inputs != nullptr ? context.inputs->GetCount() : 0;
    int const outputs = context.outputs != nullptr ? context.outputs->GetCount() : 0;
    for (int j = 0; j < outputs; ++j)
    {
        float* target = context.outputs->GetAt(j).GetData();
        // An output with no matching input is filled with silence: with one input and two outputs,
        // output 0 gets half of input 0 and output 1 gets zeros.
        float const* source = j < inputs ? context.inputs->GetAt(j).GetData() : nullptr;
        for (int i = 0; i < context.sampleCount; ++i)
            target[i] = source != nullptr ? 0.5f * source[i] : 0.0f;
    }
}

bool CFakeRoadFilter::ProcessSilentInput(Vela::Audio::DSP::CProcessContext const& context)
{
    Record(context, true);
    int const outputs = context.outputs != nullptr ? context.outputs->GetCount() : 0;
    for (int j = 0; j < outputs; ++j)
        std::fill_n(context.outputs->GetAt(j).GetData(), context.sampleCount, 0.0f);
    return false;
}

void CFakeRoadFilter::Record(Vela::Audio::DSP::CProcessContext const& context, bool silentRoad)
{
    CBlock block;
    block.silentRoad = silentRoad;
    block.sampleCount = context.sampleCount;
    // A count of -1 marks a list that was null, as distinct from 0 for one that was present but
    // empty.
    block.inputCount = context.inputs != nullptr ? context.inputs->GetCount() : -1;
    block.outputCount = context.outputs != nullptr ? context.outputs->GetCount() : -1;
    block.midiEventCount = context.midiEvents != nullptr ? context.midiEvents->GetCount() : -1;
    block.hasTransport = context.transport != nullptr;
    block.hasVariations = context.variations != nullptr;
    blocks.push_back(block);

    // The test also rules out a null list, whose count is -1. A block without events leaves the
    // earlier reading in place.
    if (block.midiEventCount > 0)
    {
        Vela::Audio::MIDI::IConstMIDIEvent const& event = context.midiEvents->GetAt(0);
        std::copy_n(event.GetData(), 4, firstMIDIEvent.data);
        firstMIDIEvent.size = event.GetSize();
        firstMIDIEvent.time = event.GetTime();
    }
    // Blocks without a transport add no reading, so an index into transportReadings need not match
    // the one into blocks.
    if (m_ReadsTransport && context.transport != nullptr)
    {
        Vela::Audio::DSP::ITransportInfo const& transport = *context.transport;
        CTransportReading reading;
        reading.tempo = transport.GetTempo();
        reading.numerator = transport.GetTimeSigNumerator();
        reading.denominator = transport.GetTimeSigDenominator();
        reading.playing = transport.IsPlaying();
        reading.samplePosition = transport.GetSamplePosition();
        reading.seconds = transport.GetTimeInSeconds();
        reading.ppq = transport.GetPPQPosition();
        transportReadings.push_back(reading);
    }
}
}
