#pragma once

#include "Platform/VST2/AEffect.h"

#include <atomic>

namespace Platform::VST2
{
class AEffEditor;

// The plug-in side of one effect record: the record's entries (dispatcher, processing,
// parameters) reach the virtual operations of this object, and the object offers the
// host's callback to its subclasses. Plug-ins derive from AudioEffectX. The host deletes
// the object through the record with effClose; inside an editor opcode (from one of the
// editor's calls to the host, or on another thread) at the end of the last editor opcode.
// Thread: host and audio. The host calls the dispatcher from its main thread (and a few
// opcodes from its audio thread), processing from its audio thread and the parameter
// entries from either; nothing here takes a lock or allocates.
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
    // setParameter, then audioMasterAutomate with the index and the value.
    virtual void setParameterAutomated(VstInt32 index, float value);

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

    // Thread: any.
    float getSampleRate() const;
    VstInt32 getBlockSize() const;

protected:
    // Calls the host; answers 0 when there is no host callback.
    // Thread: any; what the host does on that thread is the host's.
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
    void setFlag(VstInt32 flag, bool state);
    bool hasFlag(VstInt32 flag) const;

private:
    // The record's dispatcher: routes to dispatcher, and deletes the object at effClose.
    static VstIntPtr DispatchFromRecord(AEffect* record, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                        float opt);

    audioMasterCallback m_AudioMaster;
    AEffEditor* m_Editor;
    float m_SampleRate;
    VstInt32 m_BlockSize;
    VstInt32 m_NumPrograms;
    VstInt32 m_CurrentProgram;
    AEffect m_Record;
    // Editor opcodes under way on any thread (nested through the editor's calls to the host),
    // counted in steps of kEditorCall, and in the lowest bit an effClose that came during one
    // of them. One word: the end of the last call and a close at the same moment agree on
    // which of them deletes the effect.
    static constexpr unsigned kCloseDeferred = 1;
    static constexpr unsigned kEditorCall = 2;
    std::atomic<unsigned> m_EditorCalls{0};
};
}
