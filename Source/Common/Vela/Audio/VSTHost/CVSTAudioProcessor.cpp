/*
 * Runs a VST 2 effect inside the host's block processing. Initialize gives the plug-in its sample
 * rate, block size and speaker layout, switches it on and sizes the buffers. Process then
 * refreshes the transport record, cuts the block into pieces no longer than those buffers and, for
 * each piece, sends the MIDI events, points the pins at host or scratch memory, calls
 * processReplacing and fills the host outputs that are left. For a plug-in without a bypass of its
 * own, a delay line follows the input, so that bypassed sound keeps the plug-in's latency.
 */
#include "Vela/Audio/VSTHost/CVSTAudioProcessor.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/VstPinProperties.h"
#include "Platform/VST2/VstSpeakerArrangement.h"
#include "Vela/Audio/DSP/ITransportInfo.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ThreadChecks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace Vela::Audio::VSTHost
{
using namespace Platform::VST2;

namespace
{
constexpr double kDefaultTempo = 100.0;
constexpr VstInt32 kDefaultTimeSignature = 4;
// smpteOffset counts eightieths of a frame.
constexpr double kSubframesPerFrame = 80.0;
constexpr int kStandardSpeakers = 8;
// The VST frame rate of each transport frame-rate code from 1 on; 0 is none.
constexpr VstInt32 kFrameRates[] = {kVstSmpte24fps,  kVstSmpte25fps,  kVstSmpte2997fps, kVstSmpte2997dfps,
                                    kVstSmpte30fps,  kVstSmpte30dfps, kVstSmpte239fps,  kVstSmpte249fps,
                                    kVstSmpte599fps, kVstSmpte60fps};
// Derived from the table, so a rate added there also widens the range that UpdateTimeInfo accepts.
constexpr int kFrameRateCodes = static_cast<int>(sizeof(kFrameRates) / sizeof(kFrameRates[0]));
constexpr VstInt32 kStateFlags = kVstTransportPlaying | kVstTransportRecording;

// Keeps a pin count reported by the plug-in between 0 and kMaxPins before anything is sized from
// it.
int BoundPins(VstInt32 count)
{
    return std::clamp(static_cast<int>(count), 0, CVSTAudioProcessor::kMaxPins);
}

// n samples of source from sample offset on, into contiguous memory; no data reads silence.
void ReadStream(DSP::IAudioStream const& source, int offset, float* destination, int n)
{
    float const* const data = source.GetData();
    if (data == nullptr)
    {
        std::fill_n(destination, n, 0.0f);
        return;
    }
    // The stride is the distance between neighbouring samples of one channel: with stride 2 and
    // offset 64, the first sample is read from index 128.
    long const stride = source.GetStride();
    for (long i = 0; i < n; ++i)
        destination[i] = data[(offset + i) * stride];
}

// n contiguous samples into destination from sample offset on; no data takes nothing.
void WriteStream(float const* source, DSP::IAudioStream& destination, int offset, int n)
{
    float* const data = destination.GetData();
    if (data == nullptr)
        return;
    long const stride = destination.GetStride();
    for (long i = 0; i < n; ++i)
        data[(offset + i) * stride] = source[i];
}

// n samples from sample offset on; a source without data writes silence, a stream copied onto
// itself is left alone.
void CopyStreamPart(DSP::IAudioStream const& source, DSP::IAudioStream& destination, int offset, int n)
{
    float const* const from = source.GetData();
    float* const to = destination.GetData();
    if (to == nullptr || (from == to && source.GetStride() == destination.GetStride()))
        return;
    long const fromStride = source.GetStride();
    long const toStride = destination.GetStride();
    for (long i = 0; i < n; ++i)
        to[(offset + i) * toStride] = from != nullptr ? from[(offset + i) * fromStride] : 0.0f;
}

void ClearStreamPart(DSP::IAudioStream& destination, int offset, int n)
{
    float* const data = destination.GetData();
    if (data == nullptr)
        return;
    long const stride = destination.GetStride();
    for (long i = 0; i < n; ++i)
        data[(offset + i) * stride] = 0.0f;
}

bool IsContiguous(DSP::IAudioStream& stream)
{
    return stream.GetData() != nullptr && stream.GetStride() == 1;
}

// The block sample an event falls on: its time truncated, kept inside the block.
int EventFrame(double time, int count)
{
    // Written as a negation so that NaN also ends up on sample 0 instead of reaching the cast. In
    // a block of 512, time 10.9 gives sample 10 and time 600 gives 511.
    if (!(time >= 0.0))
        return 0;
    if (time >= count)
        return count - 1;
    return static_cast<int>(time);
}

VstInt32 ToSubframes(double frames)
{
    double const subframes = frames * kSubframesPerFrame;
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
    // For ordinary input, 1.5 frames give 120 subframes.
    if (std::isnan(subframes))
        return 0;
    return static_cast<VstInt32>(std::clamp(subframes, static_cast<double>(std::numeric_limits<VstInt32>::min()),
                                            static_cast<double>(std::numeric_limits<VstInt32>::max())));
}

// A speaker arrangement record for channels speakers, with room for the standard eight and one
// more record per channel beyond them; every speaker undefined.
std::vector<unsigned char> MakeArrangement(int channels)
{
    int const room = std::max(channels, kStandardSpeakers);
    // The size is counted from the offset of the speaker array, because the record may need more
    // speakers than the struct declares. Six channels give a user-defined layout with count 6 and
    // eight speaker records; ten channels give ten records.
    std::size_t const first = offsetof(VstSpeakerArrangement, speakers);
    std::vector<unsigned char> record(first + static_cast<std::size_t>(room) * sizeof(VstSpeakerProperties));
    VstInt32 const type = channels == 0   ? kSpeakerArrEmpty
                          : channels == 1 ? kSpeakerArrMono
                          : channels == 2 ? kSpeakerArrStereo
                                          : kSpeakerArrUserDefined;
    VstInt32 const count = channels;
    std::memcpy(record.data() + offsetof(VstSpeakerArrangement, type), &type, sizeof(type));
    std::memcpy(record.data() + offsetof(VstSpeakerArrangement, numChannels), &count, sizeof(count));
    VstSpeakerProperties speaker{};
    speaker.type = kSpeakerUndefined;
    for (int i = 0; i < room; ++i)
        std::memcpy(record.data() + first + static_cast<std::size_t>(i) * sizeof(speaker), &speaker, sizeof(speaker));
    return record;
}
}

// The events record with room for kMaxEvents pointers, laid out as VstEvents.
struct CVSTAudioProcessor::SEventList
{
    VstInt32 numEvents = 0;
    VstIntPtr reserved = 0;
    VstEvent* events[kMaxEvents] = {};
};

// The part of a block that one processReplacing call covers.
struct CVSTAudioProcessor::SPiece
{
    int offset = 0;
    int length = 0;
};

// The effect is dereferenced in the initialiser list already, so it must not be null. Pin names
// are asked for once, here; the pin lists keep the size they get now even if the plug-in changes
// its counts later.
CVSTAudioProcessor::CVSTAudioProcessor(AEffect* effect, audioMasterCallback hostCallback)
    : m_Params(effect, hostCallback)
    , m_Effect(effect)
    , m_ProcessInfo(BoundPins(effect->numInputs), BoundPins(effect->numOutputs))
    , m_Events(std::make_unique<SEventList>())
    , m_EventRecords(std::make_unique<VstMidiEvent[]>(kMaxEvents))
{
    // SendEvents hands this list over cast to VstEvents, so the fields must lie at the same
    // offsets. A mismatch stops the build.
    static_assert(offsetof(SEventList, numEvents) == offsetof(VstEvents, numEvents));
    static_assert(offsetof(SEventList, reserved) == offsetof(VstEvents, reserved));
    static_assert(offsetof(SEventList, events) == offsetof(VstEvents, events));
    ResetTimeInfo();
    // A pin the plug-in does not describe keeps its default name.
    auto const namePins = [this](VstInt32 opcode, auto& pins)
    {
        for (int i = 0; i < pins.GetCount(); ++i)
        {
            VstPinProperties pin{};
            if (Dispatch(opcode, i, 0, &pin) == 0)
                continue;
            // The plug-in may fill the whole label without a terminator, so one is forced before
            // the text is read.
            pin.label[kVstMaxLabelLen - 1] = '\0';
            pins.GetItem(i).SetName(pin.label);
        }
    };
    namePins(effGetInputProperties, m_ProcessInfo.GetInputs());
    namePins(effGetOutputProperties, m_ProcessInfo.GetOutputs());
    // Process steps through a block by the prepared length, so buffers of the default size exist
    // even before the first Initialize.
    PrepareBuffers(kDefaultBlockSize);
    for (int i = 0; i < kMaxEvents; ++i)
        m_Events->events[i] = reinterpret_cast<VstEvent*>(&m_EventRecords[static_cast<std::size_t>(i)]);
    // Spelled as these texts, not as the plug-in capability "receiveVstTimeInfo".
    char bypass[] = "bypass";
    char receiveTimeInfo[] = "receiveTimeInfo";
    // Only the answer 1 counts as yes; 0 (don't know) and -1 (no) leave the bypass to the delay
    // line. A "no" to the time question is not final: GetTimeInfo turns the updates on later.
    m_PluginCanBypass = Dispatch(effCanDo, 0, 0, bypass) == 1;
    m_TimeInfoWanted.store(Dispatch(effCanDo, 0, 0, receiveTimeInfo) == 1, std::memory_order_relaxed);
}

CVSTAudioProcessor::~CVSTAudioProcessor() = default;

VstIntPtr CVSTAudioProcessor::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return m_Effect->dispatcher(m_Effect, opcode, index, value, ptr, opt);
}

int CVSTAudioProcessor::GetTailLength()
{
    // In VST 2 an answer of 1 means no tail, reported here as 0, while 0 means that the plug-in
    // gives no size, reported as -1. Other sizes pass through, limited to the range of int.
    VstIntPtr const tail = Dispatch(effGetTailSize);
    if (tail == 0)
        return -1;
    if (tail == 1)
        return 0;
    return static_cast<int>(
        std::clamp<VstIntPtr>(tail, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int CVSTAudioProcessor::GetLatency() const
{
    // Read from the effect on each call, so a latency that the plug-in changes while running is
    // seen by the next block.
    return m_Effect->initialDelay;
}

void CVSTAudioProcessor::Initialize(DSP::CProcessSetup const& setup, double sampleRate)
{
    // The plug-in is switched off first because VST 2 plug-ins expect a new sample rate and block
    // size while suspended. StartProcessing below switches it on again.
    StopProcessing();
    m_SampleRate.store(sampleRate, std::memory_order_relaxed);
    Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    // 0 stands for an unknown block size. It is stored as such, while the plug-in, the buffers and
    // GetBlockSize use the default instead.
    int const blockSize = setup.maxBlockSize < 1 ? 0 : setup.maxBlockSize;
    m_BlockSize.store(blockSize, std::memory_order_relaxed);
    int const length = blockSize > 0 ? blockSize : kDefaultBlockSize;
    Dispatch(effSetBlockSize, 0, length);
    // A negative channel count skips the arrangement. Otherwise the host's count is cut to the
    // plug-in's pins: six host outputs on a plug-in with two give a stereo record.
    if (setup.inputChannels >= 0 && setup.outputChannels >= 0)
        SendSpeakerArrangements(std::min(setup.inputChannels, BoundPins(m_Effect->numInputs)),
                                std::min(setup.outputChannels, BoundPins(m_Effect->numOutputs)));
    StartProcessing();
    // Comes after the start so that pin counts or a latency which the plug-in sets while being
    // switched on are already included. The length is the one announced with effSetBlockSize, so
    // no piece is longer than the plug-in was told.
    PrepareBuffers(length);
}

void CVSTAudioProcessor::SendSpeakerArrangements(int inputs, int outputs)
{
    std::vector<unsigned char> input = MakeArrangement(inputs);
    std::vector<unsigned char> output = MakeArrangement(outputs);
    // Both records travel as raw pointers, the input one in the integer argument, so the vectors
    // must live until the call returns.
    Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(input.data()), output.data());
}

void CVSTAudioProcessor::PrepareBuffers(int length)
{
    // The counts are remembered because the plug-in can change its own later. Process compares the
    // live counts with these to tell which pins have a buffer.
    m_PreparedInputs = BoundPins(m_Effect->numInputs);
    m_PreparedOutputs = BoundPins(m_Effect->numOutputs);
    m_PreparedLength = length;
    // One set of buffers serves both directions: two inputs and six outputs need six. Input i and
    // output i may therefore share a buffer, and the plug-in then works in place.
    m_Scratch.SetCount(std::max(m_PreparedInputs, m_PreparedOutputs), true);
    for (int i = 0; i < m_Scratch.GetCount(); ++i)
        m_Scratch.GetItem(i).SetLength(length, true);
    m_Silence.SetLength(length, true);
    m_Discard.SetLength(length, true);
    // A plug-in may report any latency: the line holds at most kMaxLatencySeconds of it.
    double const longest = kMaxLatencySeconds * GetSampleRate();
    // The clamp is done in double, before the cast, and turns a negative latency into 0.
    int const latency = static_cast<int>(std::clamp(static_cast<double>(GetLatency()), 0.0, longest));
    // Only a channel with both an input and an output can pass through on bypass, hence the
    // smaller count.
    m_BypassDelay.Configure(latency, std::min(m_PreparedInputs, m_PreparedOutputs));
}

void CVSTAudioProcessor::StartProcessing()
{
    // The flag makes repeated calls harmless: the plug-in gets on and off strictly in turn.
    if (m_MainsOn)
        return;
    m_MainsOn = true;
    Dispatch(effMainsChanged, 0, 1);
}

void CVSTAudioProcessor::StopProcessing()
{
    // Stands before the early return, so the thread role is released even when the plug-in is
    // already off.
    m_AudioThread.Release();
    if (!m_MainsOn)
        return;
    m_MainsOn = false;
    Dispatch(effMainsChanged, 0, 0);
}

void CVSTAudioProcessor::SetBypass(bool bypass)
{
    if (m_PluginCanBypass)
        Dispatch(effSetBypass, 0, bypass ? 1 : 0);
    // Stored in both cases so that IsBypassed reports it, though Process acts on it only when the
    // plug-in has no bypass of its own.
    m_Bypassed.store(bypass, std::memory_order_relaxed);
}

void CVSTAudioProcessor::SetParamValue(int index, double value)
{
    // Checked against the live parameter count, so an index that the plug-in no longer has is
    // ignored.
    if (index < 0 || index >= m_Effect->numParams || m_Effect->setParameter == nullptr)
        return;
    m_Effect->setParameter(m_Effect, index, static_cast<float>(value));
}

int CVSTAudioProcessor::GetBlockSize() const
{
    int const blockSize = m_BlockSize.load(std::memory_order_relaxed);
    return blockSize >= 1 ? blockSize : kDefaultBlockSize;
}

VstTimeInfo* CVSTAudioProcessor::GetTimeInfo()
{
    // The first request switches the per-block updates on. The caller gets the member itself,
    // which later updates rewrite in place.
    m_TimeInfoWanted.store(true, std::memory_order_relaxed);
    return &m_TimeInfo;
}

void CVSTAudioProcessor::ResetTimeInfo()
{
    // Wipes flags and positions as well; the zero tempo and time signature left behind are then
    // replaced with defaults by CompleteTimeInfo.
    m_TimeInfo = VstTimeInfo{};
    m_TimeInfo.sampleRate = GetSampleRate();
    CompleteTimeInfo();
}

void CVSTAudioProcessor::UpdateTimeInfo(DSP::ITransportInfo const* transport)
{
    if (!IsTimeInfoWanted())
        return;
    if (transport == nullptr)
    {
        ResetTimeInfo();
        return;
    }
    VstTimeInfo& info = m_TimeInfo;
    info.sampleRate = GetSampleRate();
    info.samplePos = static_cast<double>(transport->GetSamplePosition());
    info.tempo = transport->GetTempo();
    info.timeSigNumerator = transport->GetTimeSigNumerator();
    info.timeSigDenominator = transport->GetTimeSigDenominator();
    info.ppqPos = transport->GetPPQPosition();
    info.barStartPos = transport->GetBarStartPosition();
    VstInt32 const state =
        (transport->IsPlaying() ? kVstTransportPlaying : 0) | (transport->IsRecording() ? kVstTransportRecording : 0);
    // The record still holds the state of the previous update. The first block after a start
    // therefore carries the changed flag, and the second one, with the same state, drops it.
    if ((info.flags & kStateFlags) == state)
        info.flags &= ~kVstTransportChanged;
    else
        info.flags = (info.flags & ~kStateFlags) | state | kVstTransportChanged;
    if (transport->IsCycleActive())
    {
        info.cycleStartPos = transport->GetCycleStartPosition();
        info.cycleEndPos = transport->GetCycleEndPosition();
        info.flags |= kVstTransportCycleActive | kVstCyclePosValid;
    }
    else
    {
        // Flags last from block to block, so each condition must clear its bits as well as set
        // them. The old cycle positions stay in the record but are no longer marked valid.
        info.flags &= ~(kVstTransportCycleActive | kVstCyclePosValid);
    }
    info.smpteOffset = ToSubframes(transport->GetSMPTEOffset());
    int const frameRate = transport->GetSMPTEFrameRate();
    if (frameRate >= 1 && frameRate <= kFrameRateCodes)
    {
        // Codes start at 1 and the table at 0, so code 1 picks 24 frames per second.
        info.smpteFrameRate = kFrameRates[frameRate - 1];
        info.flags |= kVstSmpteValid;
    }
    else
    {
        // No SMPTE, or a code this host does not know.
        info.smpteFrameRate = 0;
        info.flags &= ~kVstSmpteValid;
    }
    CompleteTimeInfo();
}

void CVSTAudioProcessor::CompleteTimeInfo()
{
    VstTimeInfo& info = m_TimeInfo;
    info.nanoSeconds = static_cast<double>(System::CPreciseCPUWatch::ReadHostTicks());
    info.flags |= kVstNanosValid;
    // A zero tempo gets a usable default for plug-ins that read the field without checking its
    // flag; the cleared flag tells the others that it is not real.
    if (info.tempo == 0.0)
    {
        info.tempo = kDefaultTempo;
        info.flags &= ~kVstTempoValid;
    }
    else
    {
        info.flags |= kVstTempoValid;
    }
    // One zero replaces both numbers: 3/0 becomes 4/4, marked as not valid.
    if (info.timeSigNumerator == 0 || info.timeSigDenominator == 0)
    {
        info.timeSigNumerator = kDefaultTimeSignature;
        info.timeSigDenominator = kDefaultTimeSignature;
        info.flags &= ~kVstTimeSigValid;
    }
    else
    {
        info.flags |= kVstTimeSigValid;
    }
    // Set after a reset too, when both positions are 0.
    info.flags |= kVstPpqPosValid | kVstBarsValid;
}

void CVSTAudioProcessor::Process(DSP::CProcessContext const& context)
{
    System::CThreadRoleCall const audio(m_AudioThread, "CVSTAudioProcessor::Process");
    int const count = context.sampleCount;
    if (count < 1)
        return;
    VstInt32 const pluginInputs = m_Effect->numInputs;
    VstInt32 const pluginOutputs = m_Effect->numOutputs;
    // Done once per block and before the plug-in runs. In a block cut into pieces, each piece sees
    // the position of the block's start.
    UpdateTimeInfo(context.transport);
    if (!m_PluginCanBypass)
    {
        m_BypassDelay.SetDelay(GetLatency());
        if (IsBypassed())
        {
            Bypass(context, pluginOutputs);
            return;
        }
        // Keeps feeding the line while the plug-in is active, so a switch to bypass finds the
        // recent input in it. It runs before the plug-in does, because host outputs may share
        // memory with the inputs.
        m_BypassDelay.Record(context);
    }
    // A plug-in with more pins than the channel arrays hold would read and write past them.
    bool const callable = m_Effect->processReplacing != nullptr && pluginInputs >= 0 && pluginOutputs >= 0 &&
                          pluginInputs <= kMaxPins && pluginOutputs <= kMaxPins;
    // Pins added after the buffers were prepared write to the discard buffer, so they don't count
    // as written. When the plug-in can't be called, 0 makes FillHostOutputs fill every host
    // output.
    int const written = callable ? std::min(static_cast<int>(pluginOutputs), m_PreparedOutputs) : 0;
    // A block of 1000 with a prepared length of 512 gives the pieces (0, 512) and (512, 488).
    for (int offset = 0; offset < count; offset += m_PreparedLength)
    {
        SPiece const piece{offset, std::min(count - offset, m_PreparedLength)};
        if (callable)
        {
            // Events must arrive before the processReplacing call they belong to, since their
            // frames count from the start of its buffer.
            SendEvents(context, piece, count);
            PointInputs(context, piece, pluginInputs);
            PointOutputs(context, piece, pluginOutputs);
            m_Effect->processReplacing(m_Effect, m_InputPointers, m_OutputPointers, piece.length);
            CopyBackOutputs(context, piece, written);
        }
        FillHostOutputs(context, piece, written, pluginOutputs == 1);
    }
}

void CVSTAudioProcessor::Bypass(DSP::CProcessContext const& context, int pluginOutputs)
{
    m_BypassDelay.Process(context);
    if (context.outputs == nullptr)
        return;
    // Channels that the delay line covers are done; the rest are filled as in normal processing.
    // No scratch buffer is involved, so the whole block goes as one piece.
    int written = std::min(context.outputs->GetCount(), m_BypassDelay.GetChannelCount());
    if (context.inputs != nullptr)
        written = std::min(written, context.inputs->GetCount());
    FillHostOutputs(context, SPiece{0, context.sampleCount}, written, pluginOutputs == 1);
}

void CVSTAudioProcessor::SendEvents(DSP::CProcessContext const& context, SPiece const& piece, int count)
{
    if (context.midiEvents == nullptr)
        return;
    Containers::IConstVector<MIDI::IConstMIDIEvent> const& events = *context.midiEvents;
    int filled = 0;
    // Each piece scans the whole list and takes only the events that fall inside it. Once
    // kMaxEvents are taken, the remaining ones of that piece are dropped.
    for (int k = 0; k < events.GetCount() && filled < kMaxEvents; ++k)
    {
        MIDI::IConstMIDIEvent const& event = events.GetAt(k);
        int const size = event.GetSize();
        unsigned char const* const data = event.GetData();
        // midiData holds four bytes: a longer message (SysEx) would run past the record.
        if (size < 0 || size > static_cast<int>(sizeof(VstMidiEvent::midiData)) || (size > 0 && data == nullptr))
            continue;
        int const frame = EventFrame(event.GetTime(), count);
        if (frame < piece.offset || frame >= piece.offset + piece.length)
            continue;
        VstMidiEvent& record = m_EventRecords[static_cast<std::size_t>(filled)];
        // Cleared first so that a short message doesn't keep bytes of an earlier event in its
        // record.
        record = VstMidiEvent{};
        record.type = kVstMidiType;
        record.byteSize = static_cast<VstInt32>(sizeof(VstMidiEvent));
        // Counted from the start of the piece: an event at sample 700 in the piece (512, 488) gets
        // 188.
        record.deltaFrames = frame - piece.offset;
        if (size > 0)
            std::memcpy(record.midiData, data, static_cast<std::size_t>(size));
        // The plug-in may have moved the pointers of the last list.
        m_Events->events[filled] = reinterpret_cast<VstEvent*>(&record);
        ++filled;
    }
    if (filled == 0)
        return;
    m_Events->numEvents = filled;
    m_Events->reserved = 0;
    // List and records are members, so they stay valid after this call, until the plug-in reads
    // them in processReplacing.
    Dispatch(effProcessEvents, 0, 0, reinterpret_cast<VstEvents*>(m_Events.get()));
}

void CVSTAudioProcessor::PointInputs(DSP::CProcessContext const& context, SPiece const& piece, int pluginInputs)
{
    int const hostInputs = context.inputs != nullptr ? context.inputs->GetCount() : 0;
    for (int i = 0; i < pluginInputs; ++i)
    {
        // The plug-in has gained inputs since the buffers were prepared; they all read the one
        // silent buffer.
        if (i >= m_PreparedInputs)
        {
            m_InputPointers[i] = m_Silence.GetData();
            continue;
        }
        float* const scratch = m_Scratch.GetItem(i).GetData();
        m_InputPointers[i] = scratch;
        if (i < hostInputs)
        {
            DSP::IAudioStream& stream = context.inputs->GetAt(i);
            // Samples that already lie side by side are read straight from host memory; only other
            // streams cost a copy into scratch.
            if (IsContiguous(stream))
                m_InputPointers[i] = stream.GetData() + piece.offset;
            else
                ReadStream(stream, piece.offset, scratch, piece.length);
        }
        else if (hostInputs == 1)
        {
            // A single host input feeds all the prepared pins, each later pin through its own
            // copy, so a stereo plug-in hears a mono source on both sides.
            ReadStream(context.inputs->GetAt(0), piece.offset, scratch, piece.length);
        }
        else
        {
            std::fill_n(scratch, piece.length, 0.0f);
        }
    }
    // A plug-in that writes into its inputs must not leave sound in the shared silence.
    if (pluginInputs > m_PreparedInputs)
        std::fill_n(m_Silence.GetData(), piece.length, 0.0f);
}

void CVSTAudioProcessor::PointOutputs(DSP::CProcessContext const& context, SPiece const& piece, int pluginOutputs)
{
    int const hostOutputs = context.outputs != nullptr ? context.outputs->GetCount() : 0;
    for (int j = 0; j < pluginOutputs; ++j)
    {
        // Outputs without a prepared buffer all write to one buffer that nobody reads. The others
        // go straight to contiguous host memory or, failing that, to scratch for CopyBackOutputs.
        if (j >= m_PreparedOutputs)
            m_OutputPointers[j] = m_Discard.GetData();
        else if (j < hostOutputs && IsContiguous(context.outputs->GetAt(j)))
            m_OutputPointers[j] = context.outputs->GetAt(j).GetData() + piece.offset;
        else
            m_OutputPointers[j] = m_Scratch.GetItem(j).GetData();
    }
}

void CVSTAudioProcessor::CopyBackOutputs(DSP::CProcessContext const& context, SPiece const& piece, int written)
{
    if (context.outputs == nullptr)
        return;
    int const channels = std::min(written, context.outputs->GetCount());
    for (int j = 0; j < channels; ++j)
    {
        DSP::IAudioStream& stream = context.outputs->GetAt(j);
        // Contiguous streams were the plug-in's target already, so only the others need their
        // samples from scratch. This must run before FillHostOutputs, which may copy host output
        // 0.
        if (!IsContiguous(stream))
            WriteStream(m_OutputPointers[j], stream, piece.offset, piece.length);
    }
}

void CVSTAudioProcessor::FillHostOutputs(DSP::CProcessContext const& context, SPiece const& piece, int first,
                                         bool monoPlugin)
{
    if (context.outputs == nullptr)
        return;
    int const hostInputs = context.inputs != nullptr ? context.inputs->GetCount() : 0;
    // Starts behind the outputs already written. With two written, four host inputs and six host
    // outputs, outputs 2 and 3 repeat their inputs and 4 and 5 fall silent.
    for (int j = std::max(first, 0); j < context.outputs->GetCount(); ++j)
    {
        DSP::IAudioStream& stream = context.outputs->GetAt(j);
        // The sound of a mono plug-in is spread from output 0 to the other outputs, but only if
        // output 0 was really written; otherwise the dry input is used.
        if (monoPlugin && first >= 1)
            CopyStreamPart(context.outputs->GetAt(0), stream, piece.offset, piece.length);
        else if (j < hostInputs)
            CopyStreamPart(context.inputs->GetAt(j), stream, piece.offset, piece.length);
        else
            ClearStreamPart(stream, piece.offset, piece.length);
    }
}
}
