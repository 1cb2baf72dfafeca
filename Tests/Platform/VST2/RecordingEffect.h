#pragma once

#include "Platform/Locks/LockOrder.h"
#include "Platform/VST2/AEffEditor.h"
#include "Platform/VST2/AudioEffectX.h"
#include "Platform/VST2/ERect.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Platform::VST2::Testing
{
// Makes the calling thread hold host calls as a thread that holds a state lock does, or no
// longer, without a lock: the lock checks' notes of a hold.
inline void SetHoldingHostCalls(bool holding)
{
    static char const s_StateLock = 0;
    thread_local bool t_Holding = false;
    if (holding == t_Holding)
        return;
    t_Holding = holding;
    if (holding)
        Platform::Locks::NoteHold(Platform::Locks::ELock::State, &s_StateLock);
    else
        Platform::Locks::NoteRelease(Platform::Locks::ELock::State, &s_StateLock);
}

// One call, on either side: which operation and the arguments that reached it.
struct CCall
{
    std::string name;
    VstInt32 index = 0;
    VstIntPtr value = 0;
    void const* ptr = nullptr;
    float opt = 0.0f;

    bool operator==(CCall const& other) const
    {
        return name == other.name && index == other.index && value == other.value && ptr == other.ptr &&
               opt == other.opt;
    }
};

inline std::ostream& operator<<(std::ostream& stream, CCall const& call)
{
    return stream << call.name << "(index " << call.index << ", value " << call.value << ", ptr " << call.ptr
                  << ", opt " << call.opt << ")";
}

// A host callback that records every call in one log shared with the effect, so that the
// order across both sides shows. Answers come from a table by opcode (0 otherwise).
class CFakeHost
{
public:
    explicit CFakeHost(std::vector<CCall>& log)
        : m_Log(log)
    {
        s_Current = this;
    }
    ~CFakeHost() { s_Current = nullptr; }

    static VstIntPtr Callback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
    {
        return s_Current ? s_Current->Answer(opcode, index, value, ptr, opt) : 0;
    }

    void SetAnswer(VstInt32 opcode, VstIntPtr answer) { m_Answers.push_back({opcode, answer}); }

private:
    VstIntPtr Answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
    {
        m_Log.push_back({"host " + std::to_string(opcode), index, value, ptr, opt});
        for (auto const& answer : m_Answers)
            if (answer.first == opcode)
                return answer.second;
        return 0;
    }

    static inline CFakeHost* s_Current = nullptr;
    std::vector<CCall>& m_Log;
    std::vector<std::pair<VstInt32, VstIntPtr>> m_Answers;
};

// Records the operations that the host's opcodes reach, with their arguments.
class CRecordingEditor : public AEffEditor
{
public:
    CRecordingEditor(AudioEffect* effect, std::vector<CCall>& log)
        : AEffEditor(effect)
        , m_Log(log)
        , m_Rect{0, 0, 480, 640}
    {
    }

    bool getRect(ERect** rect) override
    {
        m_Log.push_back({"getRect", 0, 0, rect});
        *rect = &m_Rect;
        return true;
    }
    bool open(void* parent) override
    {
        m_Log.push_back({"open", 0, 0, parent});
        AEffEditor::open(parent);
        return true;
    }
    void close() override
    {
        m_Log.push_back({"close"});
        AEffEditor::close();
    }
    void idle() override
    {
        if (m_OnIdle)
            m_OnIdle();
        m_Log.push_back({"idle"});
    }

    // What idle does before it records its call (nothing when empty).
    std::function<void()> m_OnIdle;

private:
    std::vector<CCall>& m_Log;
    ERect m_Rect;
};

// An effect whose every overridable operation records its call and its arguments; bools
// answer true and numbers answer distinct values, so that a test sees the answer travel.
class CRecordingEffect : public AudioEffectX
{
public:
    static constexpr VstInt32 kNumParams = 4;

    // What the audio entries and the state's get and set do before they record their call
    // (nothing when empty): the record then shows whether the effect ran on after it.
    std::function<void()> m_OnCall;
    // What close does before it records its call, as an effect's close releases its editor.
    std::function<void()> m_OnClose;

    CRecordingEffect(audioMasterCallback audioMaster, std::vector<CCall>& log, bool* destroyed = nullptr)
        : AudioEffectX(audioMaster, 2, kNumParams)
        , m_Log(log)
        , m_Destroyed(destroyed)
    {
    }
    ~CRecordingEffect() override
    {
        if (m_Destroyed)
            *m_Destroyed = true;
    }

    void open() override { Record("open"); }
    void close() override
    {
        if (m_OnClose)
            m_OnClose();
        Record("close");
    }
    void suspend() override { Record("suspend"); }
    void resume() override
    {
        Record("resume");
        AudioEffectX::resume();
    }
    void setSampleRate(float rate) override
    {
        m_Log.push_back({"setSampleRate", 0, 0, nullptr, rate});
        AudioEffectX::setSampleRate(rate);
    }
    void setBlockSize(VstInt32 size) override
    {
        m_Log.push_back({"setBlockSize", 0, size});
        AudioEffectX::setBlockSize(size);
    }
    void processReplacing(float** inputs, float**, VstInt32 frames) override
    {
        RunOnCall();
        m_Log.push_back({"processReplacing", 0, frames, inputs});
    }
    void processDoubleReplacing(double** inputs, double**, VstInt32 frames) override
    {
        RunOnCall();
        m_Log.push_back({"processDoubleReplacing", 0, frames, inputs});
    }
    void setParameter(VstInt32 index, float value) override
    {
        m_Log.push_back({"setParameter", index, 0, nullptr, value});
    }
    float getParameter(VstInt32 index) override
    {
        m_Log.push_back({"getParameter", index});
        return 0.25f;
    }
    void setProgram(VstInt32 program) override
    {
        m_Log.push_back({"setProgram", 0, program});
        AudioEffectX::setProgram(program);
    }
    void setProgramName(char const* name) override { m_Log.push_back({"setProgramName", 0, 0, name}); }
    void getProgramName(char* name) override { m_Log.push_back({"getProgramName", 0, 0, name}); }
    void getParameterLabel(VstInt32 index, char* text) override
    {
        m_Log.push_back({"getParameterLabel", index, 0, text});
    }
    void getParameterDisplay(VstInt32 index, char* text) override
    {
        m_Log.push_back({"getParameterDisplay", index, 0, text});
    }
    void getParameterName(VstInt32 index, char* text) override
    {
        m_Log.push_back({"getParameterName", index, 0, text});
    }
    VstInt32 getChunk(void** data, bool isPreset) override
    {
        RunOnCall();
        m_Log.push_back({"getChunk", 0, isPreset, data});
        return 42;
    }
    VstInt32 setChunk(void* data, VstInt32 size, bool isPreset) override
    {
        RunOnCall();
        m_Log.push_back({"setChunk", isPreset, size, data});
        return 1;
    }
    VstInt32 processEvents(VstEvents* events) override
    {
        RunOnCall();
        m_Log.push_back({"processEvents", 0, 0, events});
        return 1;
    }
    bool canParameterBeAutomated(VstInt32 index) override
    {
        m_Log.push_back({"canParameterBeAutomated", index});
        return true;
    }
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override
    {
        m_Log.push_back({"getProgramNameIndexed", index, category, text});
        return true;
    }
    bool getInputProperties(VstInt32 index, VstPinProperties* pin) override
    {
        m_Log.push_back({"getInputProperties", index, 0, pin});
        return true;
    }
    bool getOutputProperties(VstInt32 index, VstPinProperties* pin) override
    {
        m_Log.push_back({"getOutputProperties", index, 0, pin});
        return true;
    }
    bool setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output) override
    {
        m_Log.push_back({"setSpeakerArrangement", 0, reinterpret_cast<VstIntPtr>(input), output});
        return true;
    }
    bool setBypass(bool on) override
    {
        m_Log.push_back({"setBypass", 0, on});
        return true;
    }
    VstInt32 getNumMidiInputChannels() override { return Record("getNumMidiInputChannels", 16); }
    VstInt32 getNumMidiOutputChannels() override { return Record("getNumMidiOutputChannels", 15); }
    VstInt32 getGetTailSize() override { return Record("getGetTailSize", 7); }
    bool getEffectName(char* text) override { return RecordText("getEffectName", text); }
    bool getVendorString(char* text) override { return RecordText("getVendorString", text); }
    bool getProductString(char* text) override { return RecordText("getProductString", text); }
    VstInt32 getVendorVersion() override { return Record("getVendorVersion", 4100); }
    VstInt32 canDo(char const* text) override
    {
        m_Log.push_back({"canDo", 0, 0, text});
        return 1;
    }
    VstPlugCategory getPlugCategory() override
    {
        return static_cast<VstPlugCategory>(Record("getPlugCategory", kPlugCategEffect));
    }

private:
    void RunOnCall()
    {
        if (m_OnCall)
            m_OnCall();
    }
    VstInt32 Record(char const* name, VstInt32 answer = 0)
    {
        m_Log.push_back({name});
        return answer;
    }
    bool RecordText(char const* name, char* text)
    {
        m_Log.push_back({name, 0, 0, text});
        return true;
    }

    std::vector<CCall>& m_Log;
    bool* m_Destroyed;
};
}
