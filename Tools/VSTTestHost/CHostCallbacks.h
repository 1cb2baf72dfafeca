#pragma once

#include "Platform/VST2/AEffect.h"
#include "Platform/VST2/VstEvents.h"
#include "Platform/VST2/VstTimeInfo.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VSTTestHost
{
// One call that a plug-in made to the host, with its arguments and the thread the host heard it
// on. Text is the capability asked for by audioMasterCanDo, empty for the other opcodes.
struct CHostCall
{
    Platform::VST2::VstInt32 opcode = 0;
    Platform::VST2::VstInt32 index = 0;
    Platform::VST2::VstIntPtr value = 0;
    float opt = 0.0f;
    std::string text;
    std::thread::id thread;
};

// The host's side of the callback: scripted answers (version, sample rate, block size,
// capabilities, time information) and a record of every call, with the MIDI events that
// the plug-in sent. A test scripts the answers before it loads the plug-in.
// Thread: any. Plug-ins call the host from their audio and GUI threads; every member
// takes the object's lock, so the record is for tests, not for a real-time host.
class CHostCallbacks
{
public:
    // Version 2400, 44100 Hz, blocks of 512, "sendVstTimeInfo" answered 1, no time information.
    CHostCallbacks();

    void SetVersion(Platform::VST2::VstIntPtr version);
    void SetSampleRate(float sampleRate);
    void SetBlockSize(Platform::VST2::VstInt32 blockSize);
    // The answer to audioMasterCanDo with this exact text; texts never set answer 0.
    void SetCanDo(std::string const& capability, Platform::VST2::VstIntPtr answer);
    // The record that audioMasterGetTime answers from now on; it stays the host's.
    void SetTimeInfo(Platform::VST2::VstTimeInfo const& timeInfo);
    // audioMasterGetTime answers 0 from now on.
    void ClearTimeInfo();
    // Moves the scripted transport to a block start; nothing without time information.
    void SetTimePosition(double samplePosition, double sampleRate);

    // What the host does inside each call of the plug-in, after answering it: a host that
    // closes the editor inside an edit call, for instance. Empty does nothing.
    using Reaction = std::function<void(CHostCall const& call)>;
    void SetReaction(Reaction reaction);

    // Answers one call from the plug-in, records it and runs the reaction.
    Platform::VST2::VstIntPtr Answer(Platform::VST2::VstInt32 opcode, Platform::VST2::VstInt32 index,
                                     Platform::VST2::VstIntPtr value, void* ptr, float opt);

    std::vector<CHostCall> GetCalls() const;
    std::vector<CHostCall> GetCalls(Platform::VST2::VstInt32 opcode) const;
    // The MIDI events of every audioMasterProcessEvents so far, copied.
    std::vector<Platform::VST2::VstMidiEvent> GetSentMidiEvents() const;
    void ClearRecords();

private:
    Platform::VST2::VstIntPtr AnswerLocked(CHostCall const& call, void* ptr);
    void RecordEvents(Platform::VST2::VstEvents const* events);

    mutable std::mutex m_Lock;
    Platform::VST2::VstIntPtr m_Version;
    float m_SampleRate;
    Platform::VST2::VstInt32 m_BlockSize;
    std::map<std::string, Platform::VST2::VstIntPtr> m_CanDo;
    bool m_HasTimeInfo;
    Platform::VST2::VstTimeInfo m_TimeInfo;
    std::vector<CHostCall> m_Calls;
    std::vector<Platform::VST2::VstMidiEvent> m_SentMidiEvents;
    Reaction m_Reaction;
};
}
