#pragma once

#include "Platform/VST2/AEffect.h"

#include <atomic>
#include <cstdint>

namespace Platform::VST2
{
class AEffEditor;

// The owner of a notification that keeps what the host heard of it (a parameter's edit): told,
// on the thread that makes or delivers the call, as an automation reaches the host, and once the
// host heard any of its calls (or it was kept from the host, or dropped with its closed effect).
// What an automation carries, and whether it goes at all, is the owner's to decide there; its
// functions call the host only through the effect's own calls.
class IHostCallOwner
{
public:
    // Just before the host hears an automation: false keeps it from the host. value is what it
    // carries, which the owner may change; held says it waited for its delivery, so that the value
    // it was made with may be out of date.
    virtual bool Reach(float& value, bool held) = 0;
    virtual void Heard() = 0;

protected:
    ~IHostCallOwner() = default;
};

// The plug-in side of one effect record: the record's entries (dispatcher, processing,
// parameters) reach the virtual operations of this object, and the object offers the
// host's callback to its subclasses. Plug-ins derive from AudioEffectX. The host deletes
// the object through the record with effClose; while any of the host's opcodes runs (on any
// thread: a close from a callback made inside effSetChunk, effGetChunk or effEditIdle; the calls
// that come meanwhile are served) or a thread holds a notification of the effect, at the end of
// the last of them. From effClose on the effect no longer calls the host: its held calls are
// dropped, on the closing thread at once, on another at the end of its next host call.
// A host may hold its own lock across any of its calls and take it in its callback: a thread
// that holds a lock which such a call may wait for (the GUI lock of a plug-in image, the state
// lock of a plug-in's engine) must not call the host. Each thread's calls reach the host on
// that thread, and no thread delivers, waits behind or joins another's. Every call to the host
// for an effect is made inside a host's call to that same effect (CHostCall marks each thread's
// calls under way: the record's entries and the library's entry), except on a thread inside no
// host call at all (the plug-in's own). While the calling thread holds a lock whose row of the
// lock table holds host calls (Platform::Locks::HoldsHostCalls), the effect's notifications
// (automation, begin and end of an edit, size, I/O and display changes, idle) are held for that
// thread, answered 0, and delivered in the order it made them by the same thread's
// DeliverHeldHostCalls as it lets the last such lock go (the release hook that the plug-in sets):
// those of the effects it is inside a call of; another effect's stay held, in order, until the
// end of that effect's next host call on the thread. A notification made inside a call of
// another effect only is held so too, and one made while the thread holds calls of its effect
// goes behind them. The effect's other calls, which need an answer now or carry a pointer,
// answer 0 without reaching the host while such a lock is held.
// The audio work's calls reach the host at once, whatever locks the thread holds. Audio work is
// the host's processing calls (processReplacing, processDoubleReplacing, effProcessEvents) on
// whichever thread makes them, and its parameter sets on a thread that has processed an effect
// (Platform::Locks::IsProcessingThread), but no other opcode, also where the host makes it from
// inside a callback of a processing call.
// Thread: host and audio. The host calls the dispatcher from its main thread (and a few
// opcodes from its audio thread), processing from its audio threads and the parameter
// entries from either; nothing here takes a lock, and only a held call allocates (never on the
// audio thread, which holds no such lock). A delivery's cost grows with the calls it delivers,
// not with the calls that other effects' holds keep.
class AudioEffect
{
public:
    // The sample rate and block size that hold until the host sets its own.
    static constexpr float kDefaultSampleRate = 44100.0f;
    static constexpr VstInt32 kDefaultBlockSize = 1024;

    // Thread: host.
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    AudioEffect(AudioEffect const&) = delete;
    AudioEffect& operator=(AudioEffect const&) = delete;
    // Deletes the editor that is still attached.
    virtual ~AudioEffect();

    // Routes a host opcode to its virtual operation and answers for it; opcodes that no
    // operation takes answer 0. Pointer arguments that the operation would write or read
    // are checked: a null one answers 0 without the call.
    // Thread: host; audio for the opcodes that hosts send while processing.
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    // Thread: host.
    virtual void open();
    // Called by effClose; the record's entry then deletes this object.
    virtual void close();
    virtual void suspend();
    virtual void resume();
    virtual void setSampleRate(float sampleRate);
    virtual void setBlockSize(VstInt32 blockSize);

    // Thread: audio. No allocation, no lock, no log, no file.
    virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) = 0;
    // Thread: audio. Does nothing unless overridden.
    virtual void processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames);

    // Thread: host or audio.
    virtual void setParameter(VstInt32 index, float value);
    virtual float getParameter(VstInt32 index);
    // setParameter, then automate.
    virtual void setParameterAutomated(VstInt32 index, float value);
    // audioMasterAutomate with the index and the value, without the effect's setParameter: for a
    // caller that stored the value already; its owner, when given, is told as it reaches the
    // host and once the host heard it (IHostCallOwner). An override decides which values the
    // host hears and calls nothing else of the effect.
    virtual void automate(VstInt32 index, float value, IHostCallOwner* owner = nullptr);

    // Thread: host. Text buffers come from the host without a size: writers keep to the
    // limits that hosts in use give room for.
    virtual void setProgram(VstInt32 program);
    virtual void setProgramName(char const* name);
    virtual VstInt32 getProgram();
    virtual void getProgramName(char* name);
    virtual void getParameterLabel(VstInt32 index, char* label);
    virtual void getParameterDisplay(VstInt32 index, char* text);
    virtual void getParameterName(VstInt32 index, char* text);
    // Points *data at the state and answers its size in bytes.
    virtual VstInt32 getChunk(void** data, bool isPreset);
    // Answers 1 when the state was taken.
    virtual VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset);

    // Thread: host.
    void setUniqueID(VstInt32 id);
    void setNumInputs(VstInt32 inputs);
    void setNumOutputs(VstInt32 outputs);
    void setInitialDelay(VstInt32 delay);
    void canProcessReplacing(bool state = true);
    void canDoubleReplacing(bool state = true);
    void programsAreChunks(bool state = true);
    // Attaches the editor (null detaches) and sets the has-editor flag to match. The
    // effect deletes the editor that is attached when it is destroyed.
    void setEditor(AEffEditor* editor);
    AEffEditor* getEditor() const;
    AEffect* getAeffect();
    // Delivers the notifications that the calling thread held, each effect's in the order it made
    // them, to its effect's host: those of the effects that the thread is inside a host call of, or
    // of all effects on a thread inside none; another effect's stay held. Those of an effect that
    // the host closed meanwhile are dropped, and a close that comes during a delivery (from the
    // host's callback, or from another thread) takes effect at its end. Other threads' held calls
    // stay theirs. The caller no longer holds what held the calls.
    // Thread: any; takes no lock.
    static void DeliverHeldHostCalls();
    // Whether the calling thread is inside a host's state call (effGetChunk, effSetChunk) of any
    // effect, which calls the host for nothing.
    // Thread: any. No lock, no allocation.
    static bool IsInHostStateCall();
    // A number of the calling thread's own while it runs, never 0 and below 2^43: a party that
    // lets one thread at a time call the host for something tells the threads apart by it.
    // Thread: any. No lock, no allocation.
    static std::uint64_t CallingThreadNumber();

    // A host's call into the library on the calling thread, for the scope's length: a call of
    // an effect (the record's entries make one), or the library's entry, which makes a new effect
    // (a null effect: a call of no effect yet). At its end the thread's held calls of the effects
    // it is still inside a call of go to their hosts, unless the thread holds a lock that holds
    // host calls or is delivering already.
    // Thread: host. No lock, no allocation but a delivery's.
    class CHostCall
    {
    public:
        explicit CHostCall(AudioEffect* effect, VstInt32 opcode = -1);
        ~CHostCall();
        CHostCall(CHostCall const&) = delete;
        CHostCall& operator=(CHostCall const&) = delete;

    private:
        friend class AudioEffect;
        AudioEffect* const m_Effect;
        bool const m_State;
        CHostCall const* const m_Outer;
    };

    // Thread: any.
    float getSampleRate() const;
    VstInt32 getBlockSize() const;

protected:
    // Calls the host; answers 0 when there is no host callback, once the host closed the effect,
    // and while the thread holds a lock that holds host calls (a notification is then held for
    // this thread). A notification never overtakes the thread's own held ones of the effect:
    // while they wait for delivery, it is held behind them; one made inside a host call of
    // another effect only is held until a call of this one. The owner of a notification, when
    // given, is told as the call reaches the host and once the host heard it (IHostCallOwner).
    // Thread: any; what the host does on that thread is the host's. Allocates when it holds the
    // call.
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt,
                       IHostCallOwner* owner = nullptr);
    void setFlag(VstInt32 flag, bool state);
    bool hasFlag(VstInt32 flag) const;

private:
    // The record's dispatcher: routes to dispatcher, and deletes the object at effClose.
    static VstIntPtr DispatchFromRecord(AEffect* record, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                        float opt);
    // effProcessEvents, as audio work (Platform::Locks::CAudioEntryScope).
    static VstIntPtr DispatchEvents(AudioEffect* effect, VstInt32 index, VstIntPtr value, void* ptr, float opt);
    // The thread's held calls: all of them, or those of the effects that it is inside a host call
    // of; a closed effect's are dropped in each case.
    static void DeliverHeld(bool all);
    // The thread's held calls of the effect, one at a time, each to the host or, once the host
    // closed the effect, dropped.
    static void DeliverHeldOf(AudioEffect* effect);
    // Drops the thread's held calls of the effects closed since it last looked.
    static void DropHeldOfClosedEffects();
    // Whether the calling thread holds calls of this effect, and whether it is inside a host's
    // call of it.
    bool HasHeldCalls();
    bool IsInsideItsCall() const;
    bool IsClosed() const;
    // A held call, which the close waits for: false, uncounted, once the host closed the effect.
    bool BeginCall();
    // Ends it; the effect is deleted here when the host closed it meanwhile.
    static void EndCall(AudioEffect* effect);

    audioMasterCallback m_AudioMaster;
    AEffEditor* m_Editor;
    float m_SampleRate;
    VstInt32 m_BlockSize;
    VstInt32 m_NumPrograms;
    VstInt32 m_CurrentProgram;
    AEffect m_Record;
    // The host's opcodes under way and the notifications held, on any thread, counted in steps
    // of kCall, and in the lowest bit the host's effClose, set for good (deferred when it came
    // during one of them). One word: the end of the last call and a close at the same moment
    // agree on which of them deletes the effect.
    static constexpr unsigned kCloseDeferred = 1;
    static constexpr unsigned kCall = 2;
    std::atomic<unsigned> m_Calls{0};
};
}
