#pragma once

#include "Vela/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/DSP/CParamsValues.h"
#include "Vela/Audio/DSP/CProcessInfo.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace VelaExt::VSTPlugin::Testing
{
// A filter that shows what the effect's processing road hands it: which road each block
// took, the block's MIDI events and, when asked, the transport. It halves input j into
// output j. Its channel counts, extra parameters and latency are chosen by the test.
// Thread: Process and ProcessSilentInput record on the audio thread (the test's); the
// latency and extra values may be changed from the test between blocks.
class CFakeRoadFilter : public Vela::Audio::DSP::CBaseCoreDSPFilter
{
public:
    // What a block's filter saw.
    struct CBlock
    {
        bool silentRoad = false;
        int sampleCount = 0;
        int inputCount = 0;
        int outputCount = 0;
        int midiEventCount = 0;
        bool hasTransport = false;
        bool hasVariations = false;
    };
    // The transport as one block read it (when reading was asked for).
    struct CTransportReading
    {
        double tempo = 0.0;
        int numerator = 0;
        int denominator = 0;
        bool playing = false;
        std::int64_t samplePosition = 0;
        double seconds = 0.0;
        double ppq = 0.0;
    };
    // The first MIDI event of the last block that had one.
    struct CMIDIReading
    {
        unsigned char data[4] = {};
        int size = 0;
        double time = 0.0;
    };

    CFakeRoadFilter(int inputCount, int outputCount, int extraCount);
    CFakeRoadFilter(CFakeRoadFilter const& other);

    Vela::Audio::DSP::IFilter* Clone() const override;
    Vela::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override { return m_ProductInfo; }
    Vela::Audio::DSP::IProcessInfo const& GetProcessInfo() const override { return m_ProcessInfo; }
    Vela::Containers::IConstValueVector<double> const& GetExtraParamsValues() const override { return m_ExtraValues; }
    int GetLatency() const override { return m_FakeLatency.load(); }

    void Process(Vela::Audio::DSP::CProcessContext const& context) override;
    bool ProcessSilentInput(Vela::Audio::DSP::CProcessContext const& context) override;

    void SetLatency(int latency) { m_FakeLatency.store(latency); }
    // Extra value i, in the parameter's range of 0 to 1.
    void SetExtraValue(int index, double value) { m_ExtraValues.SetValue(index, value); }
    // When on, every block reads the whole transport.
    void SetReadsTransport(bool reads) { m_ReadsTransport = reads; }

    std::vector<CBlock> blocks;
    std::vector<CTransportReading> transportReadings;
    CMIDIReading firstMIDIEvent;

private:
    void Record(Vela::Audio::DSP::CProcessContext const& context, bool silentRoad);

    Vela::Audio::DSP::CFilterProductInfo m_ProductInfo;
    Vela::Audio::DSP::CProcessInfo m_ProcessInfo;
    Vela::Audio::DSP::CParamsValues m_ExtraValues;
    std::atomic<int> m_FakeLatency;
    bool m_ReadsTransport;
};
}
