#include "Platform/VST2/AudioEffect.h"

#include "Platform/VST2/AEffEditor.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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

// The deprecated accumulating process: hosts of VST 2.4 no longer call it, and what it
// would add to is undefined, so it leaves the outputs alone.
void AccumulatingProcessEntry(AEffect*, float**, float**, VstInt32) {}

void ProcessReplacingEntry(AEffect* record, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    AudioEffect* effect = EffectOf(record);
    if (effect && sampleFrames >= 0)
        effect->processReplacing(inputs, outputs, sampleFrames);
}

void ProcessDoubleReplacingEntry(AEffect* record, double** inputs, double** outputs, VstInt32 sampleFrames)
{
    AudioEffect* effect = EffectOf(record);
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
    if (!IsEditorOpcode(opcode))
        return effect->dispatcher(opcode, index, value, ptr, opt);
    effect->m_EditorCalls.fetch_add(kEditorCall);
    VstIntPtr const answer = effect->dispatcher(opcode, index, value, ptr, opt);
    if (effect->m_EditorCalls.fetch_sub(kEditorCall) == kEditorCall + kCloseDeferred)
    {
        effect->dispatcher(effClose, 0, 0, nullptr, 0.0f);
        delete effect;
    }
    return answer;
}

AudioEffect::~AudioEffect()
{
    delete m_Editor;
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
    return m_AudioMaster ? m_AudioMaster(&m_Record, opcode, index, value, ptr, opt) : 0;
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
