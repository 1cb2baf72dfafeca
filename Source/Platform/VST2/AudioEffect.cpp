#include "Platform/VST2/AudioEffect.h"

#include "Platform/Locks/LockOrder.h"
#include "Platform/VST2/AEffEditor.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <pthread.h>
#include <unordered_map>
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

// The host's answer to these says nothing that the effect needs, and they carry no pointer: they
// can reach the host after the call.
bool IsNotification(VstInt32 opcode)
{
    return opcode == audioMasterAutomate || opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit ||
           opcode == audioMasterSizeWindow || opcode == audioMasterIOChanged || opcode == audioMasterUpdateDisplay ||
           opcode == audioMasterIdle;
}

// A notification that the calling thread held: its own, delivered by it alone. The effect stays
// while the call is held (it counts as one of the effect's calls).
struct CHeldCall
{
    VstInt32 m_Opcode = 0;
    VstInt32 m_Index = 0;
    VstIntPtr m_Value = 0;
    float m_Opt = 0.0f;
    IHostCallOwner* m_Owner = nullptr;
};

// The calling thread's held notifications by effect, each effect's in the order it made them:
// a delivery finds its effects' calls without looking at the calls that other effects' holds
// keep (an editor that the host no longer idles).
using CHeldCalls = std::unordered_map<AudioEffect*, std::deque<CHeldCall>>;

// What the calling thread knows of its calls to and from the host, in one thread-local: trivial,
// so that no destructor runs at the thread's end (which would keep the library loaded for as long
// as the thread lives) and nothing allocates but the held calls.
struct CThreadCalls
{
    // The host's calls into the library under way on the thread, the latest first.
    AudioEffect::CHostCall const* m_Calls;
    // Made at the thread's first held call, freed once none is left. Never touched on the audio
    // thread, which holds nothing.
    CHeldCalls* m_Held;
    // The deliveries under way (a host's callback may re-enter the effect).
    int m_Deliveries;
    // s_DeferredCloses when the thread last dropped its closed effects' held calls.
    unsigned m_ClosesSeen;
};
thread_local CThreadCalls t_Thread = {};

// The effects closed while a thread held calls of them: a thread that holds calls looks for
// closed effects among them only once this moved.
std::atomic<unsigned> s_DeferredCloses{0};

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

// Indices outside the declared parameters would reach past the effect's own tables. Hosts play
// automation by setting parameters on their processing threads between blocks (on whichever of
// them processed the last block): there the set is audio work, which waits for no listener.
void SetParameterEntry(AEffect* record, VstInt32 index, float value)
{
    AudioEffect* effect = EffectOf(record);
    if (!effect || !IsParameterIndex(record, index))
        return;
    if (Platform::Locks::IsProcessingThread())
    {
        Platform::Locks::CAudioEntryScope const audio;
        effect->setParameter(index, value);
    }
    else
    {
        AudioEffect::CHostCall const inside(effect);
        effect->setParameter(index, value);
    }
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
    // Only effProcessEvents is audio work: any other opcode is not, also where a host calls it
    // from inside a callback that the effect made during a processing call (an idle, a close of
    // another effect).
    if (opcode == effProcessEvents)
        return DispatchEvents(effect, index, value, ptr, opt);
    Platform::Locks::CNonAudioEntryScope const other;
    if (opcode == effClose)
    {
        // A call of the effect too: what the close does (an editor's release under the GUI lock)
        // delivers no other effect's held calls. The call's mark outlives the effect, as a
        // pointer that is only compared.
        CHostCall const inside(effect, opcode);
        // A host that closes the effect inside one of its own calls into it (from a callback:
        // the user closed the project while dragging a knob or while a state loaded), or while
        // another thread's call runs or holds a notification of it: that code still uses the
        // effect, so the close comes at the end of the last of them.
        if (effect->m_Calls.fetch_or(kCloseDeferred) != 0)
        {
            s_DeferredCloses.fetch_add(1);
            // This thread's held calls of it are dropped at once, so that they do not keep it
            // until the thread's next host call.
            DeliverHeldOf(effect);
            return 1;
        }
        effect->dispatcher(opcode, index, value, ptr, opt);
        // The record lives inside the effect: the host must not touch it after this.
        delete effect;
        return 1;
    }
    // Counted also after a close that waits: a call that another thread makes meanwhile is
    // served, and the close comes at the end of the last one.
    effect->m_Calls.fetch_add(kCall);
    VstIntPtr answer = 0;
    {
        CHostCall const inside(effect, opcode);
        answer = effect->dispatcher(opcode, index, value, ptr, opt);
    }
    EndCall(effect);
    return answer;
}

VstIntPtr AudioEffect::DispatchEvents(AudioEffect* effect, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    effect->m_Calls.fetch_add(kCall);
    VstIntPtr answer = 0;
    {
        Platform::Locks::CAudioEntryScope const audio;
        answer = effect->dispatcher(effProcessEvents, index, value, ptr, opt);
    }
    EndCall(effect);
    return answer;
}

bool AudioEffect::BeginCall()
{
    unsigned calls = m_Calls.load();
    do
    {
        if ((calls & kCloseDeferred) != 0)
            return false;
    } while (!m_Calls.compare_exchange_weak(calls, calls + kCall));
    return true;
}

void AudioEffect::EndCall(AudioEffect* effect)
{
    if (effect->m_Calls.fetch_sub(kCall) == kCall + kCloseDeferred)
    {
        effect->dispatcher(effClose, 0, 0, nullptr, 0.0f);
        delete effect;
    }
}

AudioEffect::~AudioEffect()
{
    delete m_Editor;
}

bool AudioEffect::IsClosed() const
{
    return (m_Calls.load() & kCloseDeferred) != 0;
}

void AudioEffect::DeliverHeldHostCalls()
{
    DeliverHeld(t_Thread.m_Calls == nullptr);
}

bool AudioEffect::IsInHostStateCall()
{
    for (CHostCall const* call = t_Thread.m_Calls; call != nullptr; call = call->m_Outer)
    {
        if (call->m_State)
            return true;
    }
    return false;
}

std::uint64_t AudioEffect::CallingThreadNumber()
{
    // The thread's control block, whose address no other running thread shares: read without the
    // thread-local lookup that a library's own variable costs, on a controller's every call. It
    // lies below 2^47 and is aligned to 16 bytes at least.
    return static_cast<std::uint64_t>(pthread_self()) >> 4;
}

AudioEffect::CHostCall::CHostCall(AudioEffect* effect, VstInt32 opcode)
    : m_Effect(effect)
    , m_State(opcode == effGetChunk || opcode == effSetChunk)
    , m_Outer(t_Thread.m_Calls)
{
    t_Thread.m_Calls = this;
}

AudioEffect::CHostCall::~CHostCall()
{
    // Another effect's calls held in a call of this one wait for a call of theirs; a closed
    // effect's are dropped. Not inside a delivery, which goes on to them, nor under a lock that
    // holds host calls, nor inside the audio work.
    if (t_Thread.m_Held != nullptr && t_Thread.m_Deliveries == 0 && !Platform::Locks::IsInAudioEntry() &&
        !Platform::Locks::HoldsHostCalls())
        DeliverHeld(false);
    t_Thread.m_Calls = m_Outer;
}

bool AudioEffect::IsInsideItsCall() const
{
    for (CHostCall const* call = t_Thread.m_Calls; call != nullptr; call = call->m_Outer)
    {
        if (call->m_Effect == this)
            return true;
    }
    return false;
}

bool AudioEffect::HasHeldCalls()
{
    return t_Thread.m_Held != nullptr && t_Thread.m_Held->count(this) != 0;
}

void AudioEffect::DeliverHeld(bool all)
{
    if (t_Thread.m_Held == nullptr)
        return;
    ++t_Thread.m_Deliveries;
    DropHeldOfClosedEffects();
    if (all)
    {
        while (t_Thread.m_Held != nullptr && !t_Thread.m_Held->empty())
            DeliverHeldOf(t_Thread.m_Held->begin()->first);
    }
    else
    {
        // The calls under way are the delivery's enclosing scopes: they outlive it.
        for (CHostCall const* call = t_Thread.m_Calls; call != nullptr; call = call->m_Outer)
        {
            if (call->m_Effect != nullptr)
                DeliverHeldOf(call->m_Effect);
        }
    }
    --t_Thread.m_Deliveries;
    if (t_Thread.m_Deliveries == 0 && t_Thread.m_Held != nullptr && t_Thread.m_Held->empty())
    {
        delete t_Thread.m_Held;
        t_Thread.m_Held = nullptr;
    }
}

void AudioEffect::DeliverHeldOf(AudioEffect* effect)
{
    // One at a time, looked up each time: the host's callback may re-enter the plug-in, hold more
    // of this thread's calls of the effect and deliver them, after those made before.
    while (t_Thread.m_Held != nullptr)
    {
        auto const found = t_Thread.m_Held->find(effect);
        if (found == t_Thread.m_Held->end())
            return;
        CHeldCall const call = found->second.front();
        found->second.pop_front();
        if (found->second.empty())
            t_Thread.m_Held->erase(found);
        // An effect that the host closed meanwhile says nothing more; it goes at the end of its
        // last call, which may be this one.
        if (!effect->IsClosed())
        {
            float opt = call.m_Opt;
            if (call.m_Owner == nullptr || call.m_Opcode != audioMasterAutomate || call.m_Owner->Reach(opt, true))
                effect->m_AudioMaster(&effect->m_Record, call.m_Opcode, call.m_Index, call.m_Value, nullptr, opt);
        }
        if (call.m_Owner != nullptr)
            call.m_Owner->Heard();
        EndCall(effect);
    }
}

void AudioEffect::DropHeldOfClosedEffects()
{
    unsigned const closes = s_DeferredCloses.load();
    if (closes == t_Thread.m_ClosesSeen || t_Thread.m_Held == nullptr)
        return;
    t_Thread.m_ClosesSeen = closes;
    // Listed first: dropping a call may hold more (its owner hears of it) and change the table.
    std::vector<AudioEffect*> closed;
    for (auto const& held : *t_Thread.m_Held)
    {
        if (held.first->IsClosed())
            closed.push_back(held.first);
    }
    for (AudioEffect* const effect : closed)
        DeliverHeldOf(effect);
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
    automate(index, value);
}

void AudioEffect::automate(VstInt32 index, float value, IHostCallOwner* owner)
{
    callHost(audioMasterAutomate, index, 0, nullptr, value, owner);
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

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt,
                                IHostCallOwner* owner)
{
    if (!m_AudioMaster || IsClosed())
    {
        if (owner != nullptr)
            owner->Heard();
        return 0;
    }
    bool const notification = IsNotification(opcode) && ptr == nullptr;
    // A query's answer cannot wait for the end of the hold, so the query must not be made there.
    if (!notification)
        Platform::Locks::CheckHostQuery(opcode);
    // The thread's held notifications of the effect go first, also while it delivers them (a
    // host's callback re-entering the effect, an owner's heard): the host hears each thread's in
    // its order. A notification made inside a host call of another effect only (a control of
    // this effect's editor moved in another editor's idle) waits for a call of this one.
    if (Platform::Locks::IsInAudioEntry() ||
        (!Platform::Locks::HoldsHostCalls() &&
         !(notification && (HasHeldCalls() || (t_Thread.m_Calls != nullptr && !IsInsideItsCall())))))
    {
        if (owner != nullptr && opcode == audioMasterAutomate && !owner->Reach(opt, false))
        {
            owner->Heard();
            return 0;
        }
        VstIntPtr const answer = m_AudioMaster(&m_Record, opcode, index, value, ptr, opt);
        if (owner != nullptr)
            owner->Heard();
        return answer;
    }
    if (notification)
    {
        // Held for this thread alone, which delivers it; counted as a call, so that the effect
        // stays until then.
        if (BeginCall())
        {
            if (t_Thread.m_Held == nullptr)
                t_Thread.m_Held = new CHeldCalls;
            (*t_Thread.m_Held)[this].push_back({opcode, index, value, opt, owner});
        }
        else if (owner != nullptr)
        {
            owner->Heard();
        }
        return 0;
    }
    // A call that needs its answer now, or hands the host a pointer, cannot wait.
    return 0;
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
