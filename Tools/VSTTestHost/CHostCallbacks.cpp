/*
 * Plays the host towards a plug-in. The setters script the answers; Answer logs an incoming call,
 * lets AnswerLocked choose the reply from the script and then runs the test's reaction. The
 * getters return copies of the log, so a test can read it while the plug-in goes on calling. One
 * mutex guards the script and the log, and it is released before the reaction runs.
 */
#include "VSTTestHost/CHostCallbacks.h"

#include "Platform/VST2/AudioMasterOpcodes.h"

#include <cstring>
#include <utility>

namespace VSTTestHost
{
using namespace Platform::VST2;

namespace
{
// Hosts hand plug-ins 64-byte buffers for these names.
constexpr std::size_t kHostStringSize = 64;

// Clears the whole 64 bytes, so ptr must have room for them all even when the text is short. A
// null ptr is ignored.
void WriteHostString(void* ptr, char const* text)
{
    if (!ptr)
        return;
    char* const buffer = static_cast<char*>(ptr);
    std::memset(buffer, 0, kHostStringSize);
    // Copies at most 63 characters; the last byte stays zero from the memset and ends a longer
    // text.
    std::strncpy(buffer, text, kHostStringSize - 1);
}
}

CHostCallbacks::CHostCallbacks()
    : m_Version(kVstVersion)
    , m_SampleRate(44100.0f)
    , m_BlockSize(512)
    , m_CanDo{{"sendVstTimeInfo", 1}}
    , m_HasTimeInfo(false)
    , m_TimeInfo()
{
}

void CHostCallbacks::SetVersion(VstIntPtr version)
{
    std::lock_guard<std::mutex> const lock(m_Lock);
    m_Version = version;
}

void CHostCallbacks::SetSampleRate(float sampleRate)
{
    std::lock_guard<std::mutex> const lock(m_Lock);
    m_SampleRate = sampleRate;
}

void CHostCallbacks::SetBlockSize(VstInt32 blockSize)
{
    std::lock_guard<std::mutex> const lock(m_Lock);
    m_BlockSize = blockSize;
}

void CHostCallbacks::SetCanDo(std::string const& capability, VstIntPtr answer)
{
    std::lock_guard<std::mutex> const lock(m_Lock);
    m_CanDo[capability] = answer;
}

void CHostCallbacks::SetTimeInfo(VstTimeInfo const& timeInfo)
{
    std::lock_guard<std::mutex> const lock(m_Lock);
    // Overwrites the record in place, so its address stays the same and a pointer given out
    // earlier shows the new contents.
    m_TimeInfo = timeInfo;
    m_HasTimeInfo = true;
}

void CHostCallbacks::ClearTimeInfo()
{
    std::lock_guard<std::mutex> const lock(m_Lock);
    m_HasTimeInfo = false;
}

void CHostCallbacks::SetTimePosition(double samplePosition, double sampleRate)
{
    // Changes two fields and leaves m_HasTimeInfo alone: without time information
    // audioMasterGetTime still answers 0, and a later SetTimeInfo replaces both values.
    std::lock_guard<std::mutex> const lock(m_Lock);
    m_TimeInfo.samplePos = samplePosition;
    m_TimeInfo.sampleRate = sampleRate;
}

void CHostCallbacks::SetReaction(Reaction reaction)
{
    std::lock_guard<std::mutex> const lock(m_Lock);
    m_Reaction = std::move(reaction);
}

VstIntPtr CHostCallbacks::Answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    CHostCall call;
    call.opcode = opcode;
    call.index = index;
    call.value = value;
    call.opt = opt;
    call.thread = std::this_thread::get_id();
    // What ptr points at depends on the opcode, so it is read as text for this one alone.
    if (opcode == audioMasterCanDo && ptr)
        call.text = static_cast<char const*>(ptr);
    Reaction reaction;
    VstIntPtr answer = 0;
    {
        std::lock_guard<std::mutex> const lock(m_Lock);
        // Logged before it is answered, so the reaction already finds this call in GetCalls.
        m_Calls.push_back(call);
        answer = AnswerLocked(call, ptr);
        // A copy taken under the lock: SetReaction may replace the member while this one is still
        // running. The answer is settled by now too, so what the reaction scripts counts from the
        // next call on.
        reaction = m_Reaction;
    }
    // Without the lock: the reaction calls the plug-in, which may call the host again.
    if (reaction)
        reaction(call);
    return answer;
}

// The caller holds m_Lock. std::mutex is not recursive, so nothing in here may call a member that
// locks it again.
VstIntPtr CHostCallbacks::AnswerLocked(CHostCall const& call, void* ptr)
{
    VstInt32 const opcode = call.opcode;

    switch (opcode)
    {
    case audioMasterVersion:
        return m_Version;
    case audioMasterWantMidi:
    case audioMasterIOChanged:
    case audioMasterSizeWindow:
    case audioMasterUpdateDisplay:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        return 1;
    case audioMasterGetTime:
        // The plug-in reads the record during its processing call; the host keeps it.
        return m_HasTimeInfo ? reinterpret_cast<VstIntPtr>(&m_TimeInfo) : 0;
    case audioMasterProcessEvents:
        RecordEvents(static_cast<VstEvents const*>(ptr));
        return 1;
    case audioMasterGetSampleRate:
        // The answer is an integer, so a fraction is cut off: 44100.5 Hz is answered as 44100.
        return static_cast<VstIntPtr>(m_SampleRate);
    case audioMasterGetBlockSize:
        return m_BlockSize;
    case audioMasterGetVendorString:
        WriteHostString(ptr, "Vela");
        return 1;
    case audioMasterGetProductString:
        WriteHostString(ptr, "VST Test Host");
        return 1;
    case audioMasterGetVendorVersion:
        return 1000;
    case audioMasterCanDo:
    {
        // Uses find instead of the index operator, so asking about an unknown text adds no entry
        // to the script.
        auto const answer = m_CanDo.find(call.text);
        return answer == m_CanDo.end() ? 0 : answer->second;
    }
    case audioMasterGetLanguage:
        return kVstLangEnglish;
    default:
        return 0;
    }
}

std::vector<CHostCall> CHostCallbacks::GetCalls() const
{
    std::lock_guard<std::mutex> const lock(m_Lock);
    return m_Calls;
}

std::vector<CHostCall> CHostCallbacks::GetCalls(VstInt32 opcode) const
{
    std::lock_guard<std::mutex> const lock(m_Lock);
    // Keeps the order of the calls, which CEditorWindow needs to find the latest size request.
    std::vector<CHostCall> calls;
    for (CHostCall const& call : m_Calls)
        if (call.opcode == opcode)
            calls.push_back(call);
    return calls;
}

std::vector<VstMidiEvent> CHostCallbacks::GetSentMidiEvents() const
{
    std::lock_guard<std::mutex> const lock(m_Lock);
    return m_SentMidiEvents;
}

void CHostCallbacks::ClearRecords()
{
    std::lock_guard<std::mutex> const lock(m_Lock);
    // Empties the log but leaves the scripted answers, the time information and the reaction as
    // they are.
    m_Calls.clear();
    m_SentMidiEvents.clear();
}

void CHostCallbacks::RecordEvents(VstEvents const* events)
{
    if (!events)
        return;
    // The record is declared with two pointers and holds numEvents of them.
    VstEvent* const* const pointers = events->events;
    for (VstInt32 i = 0; i < events->numEvents; ++i)
    {
        VstEvent const* const event = pointers[i];
        // The type is checked before the cast because other kinds of event need not have the MIDI
        // layout; null entries are skipped. The event is copied, so the log does not depend on the
        // plug-in's memory.
        if (event && event->type == kVstMidiType)
            m_SentMidiEvents.push_back(*reinterpret_cast<VstMidiEvent const*>(event));
    }
}
}
