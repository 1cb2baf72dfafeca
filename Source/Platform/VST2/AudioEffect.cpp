#include "Platform/VST2/AudioEffect.h"

#include "Platform/VST2/AEffEditor.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/Locks/LockOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::VST2
{
namespace
{
// The identity of an effect that never set its own: 'NoEf', as hosts know it.
constexpr VstInt32 kUnsetUniqueID = 0x4E6F4566;

AudioEffect* EffectOf(AEffect* record)
{
    return record ? static_cast<AudioEffect*>(record->object) : nullptr;
}

bool IsParameterIndex(AEffect* record, VstInt32 index)
{
    return index >= 0 && index < record->numParams;
}

bool IsEditorOpcode(VstInt32 opcode)
{
    return opcode == effEditGetRect || opcode == effEditOpen || opcode == effEditClose || opcode == effEditIdle;
}

// The host's answer to these says nothing that the effect needs, and they carry no pointer: they
// can reach the host after the call.
bool IsNotification(VstInt32 opcode)
{
    return opcode == audioMasterAutomate || opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit ||
           opcode == audioMasterSizeWindow || opcode == audioMasterIOChanged || opcode == audioMasterUpdateDisplay ||
           opcode == audioMasterIdle;
}

// The calls that threads held, of every effect of the image, in the order they were made.
struct CHeldCall
{
    // The thread that still holds the call; none once it let go of what held it.
    std::thread::id m_Thread;
    AudioEffect* m_Effect = nullptr;
    VstInt32 m_Opcode = 0;
    VstInt32 m_Index = 0;
    VstIntPtr m_Value = 0;
    float m_Opt = 0.0f;
};

struct CHeldCalls
{
    std::mutex m_Mutex;
    std::deque<CHeldCall> m_Calls;
    // The effects whose held calls a thread delivers right now, one entry per delivery.
    std::vector<AudioEffect*> m_Delivering;
};

CHeldCalls& GetHeldCalls()
{
    static CHeldCalls calls;
    return calls;
}

// With the held calls' lock held: the first call that its thread let go whose effect's earlier
// calls all reached the host. An effect's host hears its calls in the order they were made, from
// whichever threads: a call waits behind a call of its effect that another thread still holds or
// delivers (an edit that one thread ended while the thread that began it still held the begin).
std::deque<CHeldCall>::iterator FindDeliverable(CHeldCalls& held)
{
    std::vector<AudioEffect*> waiting = held.m_Delivering;
    for (auto call = held.m_Calls.begin(); call != held.m_Calls.end(); ++call)
    {
        bool const waits = std::find(waiting.begin(), waiting.end(), call->m_Effect) != waiting.end();
        if (!waits && call->m_Thread == std::thread::id())
            return call;
        if (!waits)
            waiting.push_back(call->m_Effect);
    }
    return held.m_Calls.end();
}

// The deprecated accumulating process: hosts of VST 2.4 no longer call it, and what it
// would add to is undefined, so it leaves the outputs alone.
void AccumulatingProcessEntry(AEffect*, float**, float**, VstInt32) {}

void ProcessReplacingEntry(AEffect* record, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    AudioEffect* effect = EffectOf(record);
    Platform::Locks::CAudioEntryScope const audio;
    if (effect && sampleFrames >= 0)
        effect->processReplacing(inputs, outputs, sampleFrames);
}

void ProcessDoubleReplacingEntry(AEffect* record, double** inputs, double** outputs, VstInt32 sampleFrames)
{
    AudioEffect* effect = EffectOf(record);
    Platform::Locks::CAudioEntryScope const audio;
    if (effect && sampleFrames >= 0)
        effect->processDoubleReplacing(inputs, outputs, sampleFrames);
}

// Indices outside the declared parameters would reach past the effect's own tables.
void SetParameterEntry(AEffect* record, VstInt32 index, float value)
{
    AudioEffect* effect = EffectOf(record);
    if (effect && IsParameterIndex(record, index))
        effect->setParameter(index, value);
}

float GetParameterEntry(AEffect* record, VstInt32 index)
{
    AudioEffect* effect = EffectOf(record);
    return effect && IsParameterIndex(record, index) ? effect->getParameter(index) : 0.0f;
}
}

AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : m_AudioMaster(audioMaster)
    , m_Editor(nullptr)
    , m_SampleRate(kDefaultSampleRate)
    , m_BlockSize(kDefaultBlockSize)
    , m_NumPrograms(numPrograms)
    , m_CurrentProgram(0)
    , m_Record()
{
    std::memset(&m_Record, 0, sizeof(m_Record));
    m_Record.magic = kEffectMagic;
    m_Record.dispatcher = DispatchFromRecord;
    m_Record.process = AccumulatingProcessEntry;
    m_Record.setParameter = SetParameterEntry;
    m_Record.getParameter = GetParameterEntry;
    m_Record.numPrograms = numPrograms;
    m_Record.numParams = numParams;
    // One input and two outputs until the effect says otherwise, as hosts expect.
    m_Record.numInputs = 1;
    m_Record.numOutputs = 2;
    m_Record.ioRatio = 1.0f;
    m_Record.object = this;
    m_Record.uniqueID = kUnsetUniqueID;
    m_Record.version = 1;
    m_Record.processReplacing = ProcessReplacingEntry;
    m_Record.processDoubleReplacing = ProcessDoubleReplacingEntry;
}

VstIntPtr AudioEffect::DispatchFromRecord(AEffect* record, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                          float opt)
{
    AudioEffect* const effect = EffectOf(record);
    if (!effect)
        return 0;
    if (opcode == effClose)
    {
        // A host that closes the effect inside one of the editor's calls to it (the user
        // closed the project while dragging a knob): the editor's code is still on the stack,
        // so the close waits for the end of the editor's call. The same for an editor call
        // that another thread makes meanwhile, served or refused: the close comes at the end
        // of the last one.
        if (effect->m_EditorCalls.fetch_or(kCloseDeferred) != 0)
            return 1;
        effect->dispatcher(opcode, index, value, ptr, opt);
        // The record lives inside the effect: the host must not touch it after this.
        delete effect;
        return 1;
    }
    if (opcode == effProcessEvents)
    {
        // The host's audio thread, as in the processing entries: its calls to the host never wait.
        Platform::Locks::CAudioEntryScope const audio;
        return effect->dispatcher(opcode, index, value, ptr, opt);
    }
    if (!IsEditorOpcode(opcode))
        return effect->dispatcher(opcode, index, value, ptr, opt);
    effect->m_EditorCalls.fetch_add(kEditorCall);
    VstIntPtr const answer = effect->dispatcher(opcode, index, value, ptr, opt);
    EndCall(effect);
    return answer;
}

bool AudioEffect::BeginCall()
{
    unsigned calls = m_EditorCalls.load();
    do
    {
        if ((calls & kCloseDeferred) != 0)
            return false;
    } while (!m_EditorCalls.compare_exchange_weak(calls, calls + kEditorCall));
    return true;
}

void AudioEffect::EndCall(AudioEffect* effect)
{
    if (effect->m_EditorCalls.fetch_sub(kEditorCall) == kEditorCall + kCloseDeferred)
    {
        effect->dispatcher(effClose, 0, 0, nullptr, 0.0f);
        delete effect;
    }
}

AudioEffect::~AudioEffect()
{
    delete m_Editor;
    // Dropped under the held calls' lock: a delivery that found one of them counts itself
    // while the effect still exists.
    CHeldCalls& held = GetHeldCalls();
    std::lock_guard<std::mutex> const lock(held.m_Mutex);
    held.m_Calls.erase(std::remove_if(held.m_Calls.begin(), held.m_Calls.end(),
                                      [this](CHeldCall const& call) { return call.m_Effect == this; }),
                       held.m_Calls.end());
}

void AudioEffect::holdHostCallsWhile(bool (*condition)())
{
    m_HoldHostCalls = condition;
}

void AudioEffect::DeliverHeldHostCalls()
{
    CHeldCalls& held = GetHeldCalls();
    std::thread::id const self = std::this_thread::get_id();
    {
        std::lock_guard<std::mutex> const lock(held.m_Mutex);
        for (CHeldCall& call : held.m_Calls)
        {
            if (call.m_Thread == self)
                call.m_Thread = std::thread::id();
        }
    }
    for (;;)
    {
        CHeldCall call;
        {
            std::lock_guard<std::mutex> const lock(held.m_Mutex);
            auto const found = FindDeliverable(held);
            if (found == held.m_Calls.end())
                return;
            call = *found;
            held.m_Calls.erase(found);
            // Still in the list, so the effect exists; once counted, its close waits for the end
            // of the call. An effect that the host closed meanwhile says nothing more.
            if (!call.m_Effect->BeginCall())
            {
                call.m_Effect->m_HeldCalls.fetch_sub(1);
                continue;
            }
            held.m_Delivering.push_back(call.m_Effect);
        }
        AudioEffect* const effect = call.m_Effect;
        effect->m_AudioMaster(&effect->m_Record, call.m_Opcode, call.m_Index, call.m_Value, nullptr, call.m_Opt);
        {
            std::lock_guard<std::mutex> const lock(held.m_Mutex);
            held.m_Delivering.erase(std::find(held.m_Delivering.begin(), held.m_Delivering.end(), effect));
            effect->m_HeldCalls.fetch_sub(1);
        }
        EndCall(effect);
    }
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    char* const text = static_cast<char*>(ptr);
    switch (opcode)
    {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        return 0;
    case effSetProgram:
        if (value >= 0 && value < m_NumPrograms)
            setProgram(static_cast<VstInt32>(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (text)
            setProgramName(text);
        return 0;
    case effGetProgramName:
        if (text)
            getProgramName(text);
        return 0;
    case effGetParamLabel:
        if (text)
            getParameterLabel(index, text);
        return 0;
    case effGetParamDisplay:
        if (text)
            getParameterDisplay(index, text);
        return 0;
    case effGetParamName:
        if (text)
            getParameterName(index, text);
        return 0;
    case effSetSampleRate:
        // A rate that is not a positive number would only end in divisions by it.
        if (std::isfinite(opt) && opt > 0.0f)
            setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        if (value > 0 && value <= INT32_MAX)
            setBlockSize(static_cast<VstInt32>(value));
        return 0;
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effEditGetRect:
        return m_Editor && ptr && m_Editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        return m_Editor && m_Editor->open(ptr) ? 1 : 0;
    case effEditClose:
        if (m_Editor)
            m_Editor->close();
        return 0;
    case effEditIdle:
        if (m_Editor)
            m_Editor->idle();
        return 0;
    case effGetChunk:
        return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk:
        if (!ptr || value < 0 || value > INT32_MAX)
            return 0;
        return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    default:
        return 0;
    }
}

void AudioEffect::open() {}

void AudioEffect::close() {}

void AudioEffect::suspend() {}

void AudioEffect::resume() {}

void AudioEffect::setSampleRate(float sampleRate)
{
    m_SampleRate = sampleRate;
}

void AudioEffect::setBlockSize(VstInt32 blockSize)
{
    m_BlockSize = blockSize;
}

void AudioEffect::processDoubleReplacing(double**, double**, VstInt32) {}

void AudioEffect::setParameter(VstInt32, float) {}

float AudioEffect::getParameter(VstInt32)
{
    return 0.0f;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value)
{
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::setProgram(VstInt32 program)
{
    m_CurrentProgram = program;
}

void AudioEffect::setProgramName(char const*) {}

VstInt32 AudioEffect::getProgram()
{
    return m_CurrentProgram;
}

void AudioEffect::getProgramName(char* name)
{
    *name = '\0';
}

void AudioEffect::getParameterLabel(VstInt32, char* label)
{
    *label = '\0';
}

void AudioEffect::getParameterDisplay(VstInt32, char* text)
{
    *text = '\0';
}

void AudioEffect::getParameterName(VstInt32, char* text)
{
    *text = '\0';
}

VstInt32 AudioEffect::getChunk(void**, bool)
{
    return 0;
}

VstInt32 AudioEffect::setChunk(void*, VstInt32, bool)
{
    return 0;
}

void AudioEffect::setUniqueID(VstInt32 id)
{
    m_Record.uniqueID = id;
}

void AudioEffect::setNumInputs(VstInt32 inputs)
{
    m_Record.numInputs = inputs;
}

void AudioEffect::setNumOutputs(VstInt32 outputs)
{
    m_Record.numOutputs = outputs;
}

void AudioEffect::setInitialDelay(VstInt32 delay)
{
    m_Record.initialDelay = delay;
}

void AudioEffect::canProcessReplacing(bool state)
{
    setFlag(effFlagsCanReplacing, state);
}

void AudioEffect::canDoubleReplacing(bool state)
{
    setFlag(effFlagsCanDoubleReplacing, state);
}

void AudioEffect::programsAreChunks(bool state)
{
    setFlag(effFlagsProgramChunks, state);
}

void AudioEffect::setEditor(AEffEditor* editor)
{
    m_Editor = editor;
    setFlag(effFlagsHasEditor, editor != nullptr);
}

AEffEditor* AudioEffect::getEditor() const
{
    return m_Editor;
}

AEffect* AudioEffect::getAeffect()
{
    return &m_Record;
}

float AudioEffect::getSampleRate() const
{
    return m_SampleRate;
}

VstInt32 AudioEffect::getBlockSize() const
{
    return m_BlockSize;
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    if (!m_AudioMaster || (m_EditorCalls.load() & kCloseDeferred) != 0)
        return 0;
    bool const notification = IsNotification(opcode) && ptr == nullptr;
    // A query's answer cannot wait for the end of the hold, so the query must not be made there.
    if (!notification)
    {
        if (char const* const lock = Platform::Locks::HeldLockForbiddingHostCalls())
            Platform::Locks::AbortHostCallUnderLock(opcode, lock);
    }
    if (m_HoldHostCalls == nullptr || !m_HoldHostCalls())
    {
        if (!notification || Platform::Locks::IsInAudioEntry() || m_HeldCalls.load() == 0 || !JoinHeldCalls(opcode, index, value, opt))
            return m_AudioMaster(&m_Record, opcode, index, value, ptr, opt);
        return 0;
    }
    if (notification)
    {
        CHeldCalls& held = GetHeldCalls();
        std::lock_guard<std::mutex> const lock(held.m_Mutex);
        held.m_Calls.push_back({std::this_thread::get_id(), this, opcode, index, value, opt});
        m_HeldCalls.fetch_add(1);
    }
    return 0;
}

bool AudioEffect::JoinHeldCalls(VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt)
{
    CHeldCalls& held = GetHeldCalls();
    std::lock_guard<std::mutex> const lock(held.m_Mutex);
    if (m_HeldCalls.load() == 0)
        return false;
    // Let go at once: it waits only behind the effect's earlier calls, and the thread that
    // delivers the last of them delivers it next.
    held.m_Calls.push_back({std::thread::id(), this, opcode, index, value, opt});
    m_HeldCalls.fetch_add(1);
    return true;
}

void AudioEffect::setFlag(VstInt32 flag, bool state)
{
    if (state)
        m_Record.flags |= flag;
    else
        m_Record.flags &= ~flag;
}

bool AudioEffect::hasFlag(VstInt32 flag) const
{
    return (m_Record.flags & flag) != 0;
}
}
