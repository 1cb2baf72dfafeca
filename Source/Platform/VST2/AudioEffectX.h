#pragma once

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioEffect.h"

namespace Platform::VST2
{
struct VstEvents;
struct VstPinProperties;
struct VstSpeakerArrangement;
struct VstTimeInfo;

// The effect with the VST 2 extensions: the opcodes for MIDI events, pins, speaker
// arrangements, names, capabilities and categories, and the host calls for automation
// gestures, transport, outgoing events and window size. Plug-ins derive from it.
// Thread: as AudioEffect.
class AudioEffectX : public AudioEffect
{
public:
    // Thread: host.
    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);

    // Thread: host; audio for effProcessEvents and the opcodes hosts send while processing.
    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    // Asks the host for MIDI input (audioMasterWantMidi), as hosts expect of every resume.
    // Thread: host.
    void resume() override;

    // Thread: audio. Answers 1 when the events were taken.
    virtual VstInt32 processEvents(VstEvents* events);

    // Thread: host.
    virtual bool canParameterBeAutomated(VstInt32 index);
    virtual bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text);
    virtual bool getInputProperties(VstInt32 index, VstPinProperties* properties);
    virtual bool getOutputProperties(VstInt32 index, VstPinProperties* properties);
    virtual bool setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output);
    virtual bool setBypass(bool on);
    virtual VstInt32 getNumMidiInputChannels();
    virtual VstInt32 getNumMidiOutputChannels();
    // Samples of sound after the input stops: 0 for the host's default, 1 for none.
    virtual VstInt32 getGetTailSize();
    virtual bool getEffectName(char* name);
    virtual bool getVendorString(char* text);
    virtual bool getProductString(char* text);
    virtual VstInt32 getVendorVersion();
    // The answer to a capability text; the host reads 0 as "don't know".
    virtual VstInt32 canDo(char const* text);
    // Synth when the effect says it is one, else unknown.
    virtual VstPlugCategory getPlugCategory();

    // A user gesture on a parameter starts or ends (audioMasterBeginEdit, audioMasterEndEdit);
    // the owner, when given, is told as the call reaches the host and once the host heard it
    // (IHostCallOwner).
    // Thread: GUI, host or audio.
    virtual bool beginEdit(VstInt32 index, IHostCallOwner* owner = nullptr);
    virtual bool endEdit(VstInt32 index, IHostCallOwner* owner = nullptr);

    // The host's own answer to audioMasterCanDo: 1 yes, -1 no, 0 don't know.
    // Thread: host.
    VstInt32 canHostDo(char const* text);
    // Tells the host that the I/O or the initial delay changed. Thread: host.
    bool ioChanged();
    // Asks the host to resize the editor window. Thread: GUI.
    bool sizeWindow(VstInt32 width, VstInt32 height);
    // The host's time information for the current block (asked with the flags wanted), or
    // null. The record is the host's and valid during the processing call only.
    // Thread: audio.
    VstTimeInfo* getTimeInfo(VstInt32 filter);
    // Hands outgoing events to the host. Thread: audio.
    bool sendVstEventsToHost(VstEvents* events);

    // Thread: host.
    void isSynth(bool state = true);
    void noTail(bool state = true);
};
}
