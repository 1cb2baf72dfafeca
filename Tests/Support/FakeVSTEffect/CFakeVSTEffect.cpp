/*
 * Plays a VST2 plug-in whose answers come from a script, and the host callback that such a plug-in
 * calls. Calls from the host enter through the static functions set in the AEffect, which find
 * their fake again through its object field. They are recorded, apart from parameter reads, and
 * answered from the script, whose hooks can step in. Calls to the host are recorded in the same
 * list and then passed to the processor, editor or parameter adapter set by the test.
 */
#include "FakeVSTEffect/CFakeVSTEffect.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/VstSpeakerArrangement.h"
#include "Vela/Audio/VSTHost/CVSTAudioProcessor.h"
#include "Vela/Audio/VSTHost/CVSTEditorAdapter.h"
#include "Vela/Audio/VSTHost/CVSTHostParamsAdapter.h"

#include <algorithm>
#include <cstring>

namespace Vela::Tests
{
using namespace Platform::VST2;

namespace
{
// The most a host is known to make room for; the fake writes up to it without a terminator
// when the script's text is that long, as careless plug-ins do.
constexpr std::size_t kTextRoom = 256;

// A text of 255 characters gets its terminator in the last byte; one of 256 or more fills all 256
// bytes and gets none.
void WriteText(void* ptr, std::string const& text)
{
    if (ptr == nullptr)
        return;
    std::size_t const length = std::min(text.size(), kTextRoom);
    std::memcpy(ptr, text.data(), length);
    if (length < kTextRoom)
        static_cast<char*>(ptr)[length] = '\0';
}

// Copies the arrangement, so the record stays valid after the host frees its own. A null pointer
// gives a default record.
CFakeVSTEffect::SArrangement ReadArrangement(VstSpeakerArrangement const* arrangement)
{
    CFakeVSTEffect::SArrangement read;
    if (arrangement == nullptr)
        return read;
    read.m_Type = arrangement->type;
    read.m_NumChannels = arrangement->numChannels;
    // The host makes room for more than the eight declared speakers.
    VstSpeakerProperties const* const speakers = arrangement->speakers;
    // Runs to numChannels, past the end of the declared array when there are more than eight, so
    // the host must have allocated that many.
    for (VstInt32 i = 0; i < arrangement->numChannels; ++i)
        read.m_SpeakerTypes.push_back(speakers[i].type);
    return read;
}
}

// The counts, flags and latency are copied from the script once, here. Adding a parameter through
// GetScript later changes what FindParam finds, but not numParams.
CFakeVSTEffect::CFakeVSTEffect(SScript script)
    : m_Script(std::move(script))
{
    m_Effect.magic = kEffectMagic;
    m_Effect.dispatcher = &CFakeVSTEffect::Dispatch;
    m_Effect.setParameter = &CFakeVSTEffect::SetParameter;
    m_Effect.getParameter = &CFakeVSTEffect::GetParameter;
    m_Effect.processReplacing = &CFakeVSTEffect::ProcessReplacing;
    m_Effect.numParams = static_cast<VstInt32>(m_Script.m_Params.size());
    m_Effect.numPrograms = static_cast<VstInt32>(m_Script.m_Programs.size());
    m_Effect.numInputs = static_cast<VstInt32>(m_Script.m_InputPins.size());
    m_Effect.numOutputs = static_cast<VstInt32>(m_Script.m_OutputPins.size());
    m_Effect.flags = m_Script.m_Flags;
    m_Effect.initialDelay = m_Script.m_Latency;
    // From relies on this pointer, so the fake has to stay at its address while the host holds the
    // effect.
    m_Effect.object = this;
    m_Effect.version = 1;
    // Room made up front lets the process and event calls record without allocating until
    // kRecordRoom entries are reached.
    m_Calls.reserve(kRecordRoom);
    m_ProcessCalls.reserve(kRecordRoom);
    m_MIDIEvents.reserve(kRecordRoom);
}

AEffect* CFakeVSTEffect::GetEffect()
{
    return &m_Effect;
}

audioMasterCallback CFakeVSTEffect::GetHostCallback()
{
    return &CFakeVSTEffect::HostCallback;
}

// The pointer is stored as given and followed by HostCallback, so it must be valid, or null,
// whenever the plug-in calls the host.
void CFakeVSTEffect::SetParamsAdapter(Vela::Audio::VSTHost::CVSTHostParamsAdapter* params)
{
    m_Params = params;
}

void CFakeVSTEffect::SetEditorAdapter(Vela::Audio::VSTHost::CVSTEditorAdapter* editor)
{
    m_Editor = editor;
}

CFakeVSTEffect::SScript& CFakeVSTEffect::GetScript()
{
    return m_Script;
}

std::vector<CFakeVSTEffect::SCall> const& CFakeVSTEffect::GetCalls() const
{
    return m_Calls;
}

// A negative opcode counts all calls of the kind. SetParameter and ProcessReplacing calls are
// recorded with opcode 0.
int CFakeVSTEffect::CountCalls(ECallKind kind, VstInt32 opcode) const
{
    return static_cast<int>(std::count_if(m_Calls.begin(), m_Calls.end(),
                                          [&](SCall const& call)
                                          { return call.m_Kind == kind && (opcode < 0 || call.m_Opcode == opcode); }));
}

void CFakeVSTEffect::SetAudioProcessor(Vela::Audio::VSTHost::CVSTAudioProcessor* processor)
{
    m_Processor = processor;
}

void CFakeVSTEffect::ClearCalls()
{
    // Clearing a vector keeps its capacity, so the room reserved by the constructor remains.
    m_Calls.clear();
    m_ProcessCalls.clear();
    m_MIDIEvents.clear();
    m_Arrangements.clear();
}

std::vector<CFakeVSTEffect::SProcessCall> const& CFakeVSTEffect::GetProcessCalls() const
{
    return m_ProcessCalls;
}

std::vector<VstMidiEvent> const& CFakeVSTEffect::GetMIDIEvents() const
{
    return m_MIDIEvents;
}

std::vector<std::pair<CFakeVSTEffect::SArrangement, CFakeVSTEffect::SArrangement>> const& CFakeVSTEffect::
    GetArrangements() const
{
    return m_Arrangements;
}

// Takes the same path as a plug-in's own call, so it appears in the records as a HostCallback.
VstIntPtr CFakeVSTEffect::CallHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return HostCallback(&m_Effect, opcode, index, value, ptr, opt);
}

CFakeVSTEffect& CFakeVSTEffect::From(AEffect* effect)
{
    return *static_cast<CFakeVSTEffect*>(effect->object);
}

VstIntPtr CFakeVSTEffect::Dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                   float opt)
{
    CFakeVSTEffect& self = From(effect);
    self.m_Calls.push_back({ECallKind::Dispatcher, opcode, index, value, opt, ptr});
    self.Receive(opcode, value, ptr);
    // The hook runs after the call is recorded and before the answer is made, so it can inspect
    // the records and change the script for this very answer.
    if (self.m_Script.m_OnDispatch)
        self.m_Script.m_OnDispatch(self, opcode);
    return self.Answer(opcode, index, value, ptr);
}

void CFakeVSTEffect::SetParameter(AEffect* effect, VstInt32 index, float value)
{
    CFakeVSTEffect& self = From(effect);
    // Recorded even when the index matches no parameter. The float goes into the opt field, and
    // the integer value stays 0.
    self.m_Calls.push_back({ECallKind::SetParameter, 0, index, 0, value});
    if (SParam* const param = self.FindParam(index))
        param->m_Value = value;
}

void CFakeVSTEffect::Receive(VstInt32 opcode, VstIntPtr value, void* ptr)
{
    if (opcode == effProcessEvents && ptr != nullptr)
    {
        VstEvents const* const events = static_cast<VstEvents const*>(ptr);
        // The host makes room for numEvents pointers.
        VstEvent* const* const list = events->events;
        // Events are copied because the list belongs to the host. The size check keeps the copies
        // within the reserved room; further events, and those that are not MIDI, are dropped.
        for (VstInt32 i = 0; i < events->numEvents; ++i)
            if (m_MIDIEvents.size() < kRecordRoom && list[i]->type == kVstMidiType)
                m_MIDIEvents.push_back(*reinterpret_cast<VstMidiEvent const*>(list[i]));
    }
    else if (opcode == effSetSpeakerArrangement)
    {
        // This opcode carries two pointers: the input arrangement travels as an integer in value,
        // the output arrangement in ptr.
        m_Arrangements.emplace_back(ReadArrangement(reinterpret_cast<VstSpeakerArrangement const*>(value)),
                                    ReadArrangement(static_cast<VstSpeakerArrangement const*>(ptr)));
    }
}

void CFakeVSTEffect::ProcessReplacing(AEffect* effect, float** inputs, float** outputs, VstInt32 frames)
{
    CFakeVSTEffect& self = From(effect);
    self.m_Calls.push_back({ECallKind::ProcessReplacing, 0, 0, frames, 0.0f, nullptr});
    SProcessCall call;
    call.m_Frames = frames;
    // Only the buffer addresses are kept, not the samples, and just for the first kRecordedPins
    // pins.
    for (VstInt32 i = 0; i < std::min<VstInt32>(effect->numInputs, kRecordedPins); ++i)
        call.m_Inputs[i] = inputs[i];
    for (VstInt32 j = 0; j < std::min<VstInt32>(effect->numOutputs, kRecordedPins); ++j)
        call.m_Outputs[j] = outputs[j];
    self.m_ProcessCalls.push_back(call);
    // A process hook replaces the default processing entirely, so it must fill the outputs itself.
    if (self.m_Script.m_OnProcess)
    {
        self.m_Script.m_OnProcess(self, inputs, outputs, frames);
        return;
    }
    // Every sample of every channel is touched, as a plug-in does: a channel array or buffer
    // shorter than the plug-in's pins and the frames shows under AddressSanitizer.
    float volatile unused = 0.0f;
    // Reads the inputs that have no output to be copied to: with three inputs and two outputs,
    // only input 2. The volatile sum keeps the compiler from removing the reads.
    for (VstInt32 i = effect->numOutputs; i < effect->numInputs; ++i)
        for (VstInt32 k = 0; k < frames; ++k)
            unused = unused + inputs[i][k];
    // With one input and two outputs, output 0 gets the input and output 1 silence. The copy is a
    // memmove because a host may pass the same buffer for both.
    for (VstInt32 j = 0; j < effect->numOutputs; ++j)
    {
        if (j < effect->numInputs)
            std::memmove(outputs[j], inputs[j], sizeof(float) * static_cast<std::size_t>(frames));
        else
            std::fill_n(outputs[j], frames, 0.0f);
    }
}

float CFakeVSTEffect::GetParameter(AEffect* effect, VstInt32 index)
{
    SParam const* const param = From(effect).FindParam(index);
    return param != nullptr ? param->m_Value : 0.0f;
}

VstIntPtr CFakeVSTEffect::HostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                       float opt)
{
    CFakeVSTEffect& self = From(effect);
    self.m_Calls.push_back({ECallKind::HostCallback, opcode, index, value, opt, ptr});
    // Answered before the adapters are consulted, since index names no parameter here. The time
    // info pointer is returned as an integer, 0 without a processor.
    if (opcode == audioMasterGetTime)
        return self.m_Processor != nullptr ? reinterpret_cast<VstIntPtr>(self.m_Processor->GetTimeInfo()) : 0;
    if (self.m_Editor != nullptr)
    {
        if (opcode == audioMasterCanDo && ptr != nullptr &&
            std::strcmp(static_cast<char const*>(ptr), "sizeWindow") == 0)
        {
            self.m_Editor->SetSizeWindowSupported(true);
            return 1;
        }
        if (opcode == audioMasterSizeWindow)
        {
            // Support is noted here as well, for a plug-in that resizes without asking first. The
            // width comes in index and the height in value.
            self.m_Editor->SetSizeWindowSupported(true);
            self.m_Editor->SetSize(Vela::Core::C2DSize(index, static_cast<int>(value)));
            return 1;
        }
    }
    // For the remaining opcodes index is taken as a parameter number; an unknown one, or no
    // adapter, ends the call with 0.
    Vela::Audio::VSTHost::CVSTHostParamAdapter* const param =
        self.m_Params != nullptr ? self.m_Params->Find(index) : nullptr;
    if (param == nullptr)
        return 0;
    if (opcode == audioMasterAutomate)
        param->OnAutomate();
    else if (opcode == audioMasterBeginEdit)
        param->OnBeginEdit();
    else if (opcode == audioMasterEndEdit)
        param->OnEndEdit();
    return 0;
}

VstIntPtr CFakeVSTEffect::Answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr)
{
    // Copies one pin's properties to the host; a null pointer or an index outside the list leaves
    // its memory untouched and answers 0.
    auto const pin = [&](std::vector<VstPinProperties> const& pins) -> VstIntPtr
    {
        if (ptr == nullptr || index < 0 || index >= static_cast<VstInt32>(pins.size()))
            return 0;
        *static_cast<VstPinProperties*>(ptr) = pins[static_cast<std::size_t>(index)];
        return 1;
    };
    auto const program = [&](VstInt32 number) -> std::string
    {
        return number >= 0 && number < static_cast<VstInt32>(m_Script.m_Programs.size())
                   ? m_Script.m_Programs[static_cast<std::size_t>(number)]
                   : std::string();
    };
    // Null when index is no parameter number; the text opcodes then write an empty string.
    SParam const* const param = FindParam(index);
    switch (opcode)
    {
    case effGetParamName:
        WriteText(ptr, param != nullptr ? param->m_Name : std::string());
        return 0;
    case effGetParamLabel:
        WriteText(ptr, param != nullptr ? param->m_Label : std::string());
        return 0;
    case effGetParamDisplay:
        WriteText(ptr, param != nullptr ? param->m_Display : std::string());
        return 0;
    case effGetEffectName:
        WriteText(ptr, m_Script.m_EffectName);
        return 1;
    case effGetVendorString:
        WriteText(ptr, m_Script.m_Vendor);
        return 1;
    case effGetProductString:
        WriteText(ptr, m_Script.m_Product);
        return 1;
    case effGetPlugCategory:
        return m_Script.m_Category;
    // The host receives a pointer to the script's own rectangle, not a copy, so later changes to
    // the script show through it.
    case effEditGetRect:
        if (ptr == nullptr || !m_Script.m_HasRect)
            return 0;
        *static_cast<ERect**>(ptr) = &m_Script.m_Rect;
        return 1;
    case effCanDo:
        if (ptr == nullptr)
            return -1;
        // An ability missing from the script gets -1, a definite no, rather than 0.
        return std::find(m_Script.m_CanDo.begin(), m_Script.m_CanDo.end(), static_cast<char const*>(ptr)) !=
                       m_Script.m_CanDo.end()
                   ? 1
                   : -1;
    // Lends the host the script's own bytes, which stay valid only until the chunk is next
    // changed, for instance by effSetChunk.
    case effGetChunk:
        if (ptr == nullptr)
            return 0;
        *static_cast<void**>(ptr) = m_Script.m_Chunk.data();
        return static_cast<VstIntPtr>(m_Script.m_Chunk.size());
    case effSetChunk:
        if (ptr == nullptr || value < 0)
            return 0;
        m_Script.m_Chunk.assign(static_cast<char const*>(ptr), static_cast<char const*>(ptr) + value);
        return 1;
    case effGetProgram:
        return m_Script.m_Program;
    case effSetProgram:
        // Stored without a range check; a number outside the list then reads back as is, with an
        // empty name.
        m_Script.m_Program = static_cast<VstInt32>(value);
        return 0;
    case effGetProgramName:
        WriteText(ptr, program(m_Script.m_Program));
        return 0;
    case effGetProgramNameIndexed:
        WriteText(ptr, program(index));
        return index >= 0 && index < static_cast<VstInt32>(m_Script.m_Programs.size()) ? 1 : 0;
    case effGetInputProperties:
        return pin(m_Script.m_InputPins);
    case effGetOutputProperties:
        return pin(m_Script.m_OutputPins);
    case effGetTailSize:
        return m_Script.m_Tail;
    default:
        return 0;
    }
}

CFakeVSTEffect::SParam* CFakeVSTEffect::FindParam(VstInt32 index)
{
    // The check for negative numbers must precede the cast to an unsigned type. The returned
    // pointer lasts until the script's parameter list is resized.
    if (index < 0 || index >= static_cast<VstInt32>(m_Script.m_Params.size()))
        return nullptr;
    return &m_Script.m_Params[static_cast<std::size_t>(index)];
}
}
