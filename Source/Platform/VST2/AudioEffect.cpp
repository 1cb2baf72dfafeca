#include "Platform/VST2/AudioEffect.h"

#include "Platform/Locks/LockOrder.h"
#include "Platform/VST2/AEffEditor.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>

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
    AudioEffect* m_Effect = nullptr;
    VstInt32 m_Opcode = 0;
    VstInt32 m_Index = 0;
    VstIntPtr m_Value = 0;
    float m_Opt = 0.0f;
    CHostCallHeard m_Heard;
};

// The calling thread's held notifications, of all effects, in the order it made them: made at
// its first held call and freed once they are delivered. A pointer, since a thread-local object
// with a destructor would keep the library loaded for as long as the thread lives. Never touched
// on the audio thread, which holds nothing.
thread_local std::deque<CHeldCall>* t_HeldCalls = nullptr;

bool HasHeldCalls()
{
    return t_HeldCalls != nullptr && !t_HeldCalls->empty();
}

bool HasHeldCallsOf(AudioEffect const* effect)
{
    return t_HeldCalls != nullptr && std::any_of(t_HeldCalls->begin(), t_HeldCalls->end(),
                                                 [effect](CHeldCall const& call) { return call.m_Effect == effect; });
}

// The calling thread's host calls of effects under way, the latest first: the record's entries
// push one on the C++ stack for their scope, so that the thread knows which effects it is inside
// a call of. Plain pointers: no allocation, nothing for the thread's end to destroy. The audio
// work pushes none: its calls reach the host at once, and it holds none.
class CHostCallFrame;
thread_local CHostCallFrame const* t_Frames = nullptr;
// The deliveries of held calls under way on the calling thread (a host's callback may re-enter
// the effect).
thread_local int t_Deliveries = 0;

class CHostCallFrame
{
public:
    explicit CHostCallFrame(AudioEffect const* effect)
        : m_Effect(effect)
        , m_Outer(t_Frames)
    {
        t_Frames = this;
    }
    // The thread's held calls of the effects it is still inside a call of, this one included, go
    // to the host at the end of the call (closed effects' are dropped): another effect's calls
    // held in a call of this one wait for a call of theirs. Not inside a delivery, which goes on
    // to them, nor under a lock that holds host calls, nor inside the audio work.
    ~CHostCallFrame()
    {
        if (HasHeldCalls() && t_Deliveries == 0 && !Platform::Locks::IsInAudioEntry() &&
            !Platform::Locks::HoldsHostCalls())
            AudioEffect::DeliverHeldHostCalls();
        t_Frames = m_Outer;
    }
    CHostCallFrame(CHostCallFrame const&) = delete;
    CHostCallFrame& operator=(CHostCallFrame const&) = delete;

    static bool IsInsideCallOf(AudioEffect const* effect)
    {
        for (CHostCallFrame const* frame = t_Frames; frame != nullptr; frame = frame->m_Outer)
        {
            if (frame->m_Effect == effect)
                return true;
        }
        return false;
    }

private:
    AudioEffect const* const m_Effect;
    CHostCallFrame const* const m_Outer;
};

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
        CHostCallFrame const inside(effect);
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
        // A host that closes the effect inside one of its own calls into it (from a callback:
        // the user closed the project while dragging a knob or while a state loaded), or while
        // another thread's call runs or holds a notification of it: that code still uses the
        // effect, so the close comes at the end of the last of them.
        if (effect->m_Calls.fetch_or(kCloseDeferred) != 0)
        {
            // This thread's held calls of it are dropped at once, so that they do not keep it
            // until the thread's next host call.
            if (HasHeldCalls())
                DeliverHeld(EHeld::kOfClosedEffects);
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
        CHostCallFrame const inside(effect);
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
    DeliverHeld(t_Frames == nullptr ? EHeld::kAll : EHeld::kOfEffectsCalled);
}

void AudioEffect::DeliverHeld(EHeld which)
{
    ++t_Deliveries;
    // One at a time, the first that may go each time: the host's callback may re-enter the
    // plug-in, hold more of this thread's calls and deliver them, after those made before.
    while (t_HeldCalls != nullptr)
    {
        auto const next =
            std::find_if(t_HeldCalls->begin(), t_HeldCalls->end(),
                         [which](CHeldCall const& call)
                         {
                             return which == EHeld::kAll || call.m_Effect->IsClosed() ||
                                    (which == EHeld::kOfEffectsCalled && CHostCallFrame::IsInsideCallOf(call.m_Effect));
                         });
        if (next == t_HeldCalls->end())
            break;
        CHeldCall const call = *next;
        t_HeldCalls->erase(next);
        AudioEffect* const effect = call.m_Effect;
        // An effect that the host closed meanwhile says nothing more; it goes at the end of its
        // last call, which may be this one.
        if (!effect->IsClosed())
        {
            call.m_Heard.Reach(call.m_Opt);
            effect->m_AudioMaster(&effect->m_Record, call.m_Opcode, call.m_Index, call.m_Value, nullptr, call.m_Opt);
        }
        call.m_Heard.Run();
        EndCall(effect);
    }
    if (t_HeldCalls != nullptr && t_HeldCalls->empty())
    {
        delete t_HeldCalls;
        t_HeldCalls = nullptr;
    }
    --t_Deliveries;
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

void AudioEffect::setParameterAutomated(VstInt32 index, float value, CHostCallHeard heard)
{
    setParameter(index, value);
    automate(index, value, heard);
}

void AudioEffect::automate(VstInt32 index, float value, CHostCallHeard heard)
{
    callHost(audioMasterAutomate, index, 0, nullptr, value, heard);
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
                                CHostCallHeard heard)
{
    if (!m_AudioMaster || (m_Calls.load() & kCloseDeferred) != 0)
    {
        heard.Run();
        return 0;
    }
    bool const notification = IsNotification(opcode) && ptr == nullptr;
    // A query's answer cannot wait for the end of the hold, so the query must not be made there.
    if (!notification)
        Platform::Locks::CheckHostQuery(opcode);
    // The thread's held notifications of the effect go first, also while it delivers them (a
    // host's callback re-entering the effect, a heard function): the host hears each thread's in
    // its order. A notification made inside a host call of another effect only (a control of
    // this effect's editor moved in another editor's idle) waits for a call of this one.
    if (Platform::Locks::IsInAudioEntry() ||
        (!Platform::Locks::HoldsHostCalls() &&
         !(notification && (HasHeldCallsOf(this) || (t_Frames != nullptr && !CHostCallFrame::IsInsideCallOf(this))))))
    {
        heard.Reach(opt);
        VstIntPtr const answer = m_AudioMaster(&m_Record, opcode, index, value, ptr, opt);
        heard.Run();
        return answer;
    }
    if (notification)
    {
        // Held for this thread alone, which delivers it; counted as a call, so that the effect
        // stays until then.
        if (BeginCall())
        {
            if (t_HeldCalls == nullptr)
                t_HeldCalls = new std::deque<CHeldCall>;
            t_HeldCalls->push_back({this, opcode, index, value, opt, heard});
        }
        else
        {
            heard.Run();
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
