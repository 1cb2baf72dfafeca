/*
 * Turns the host's numbered opcodes into typed virtual calls and the plug-in's requests into host
 * callbacks. The dispatcher unpacks the untyped arguments for the opcodes it knows and passes the
 * rest to AudioEffect; the operations it reaches here give default answers, mostly 0 or false,
 * until a plug-in overrides them. In the other direction, the request helpers pack their arguments
 * for callHost, whose 0 can also mean that the call was held or did not reach the host. The effect
 * flags link the two: what isSynth sets decides the default category that the host is told.
 */
#include "Platform/VST2/AudioEffectX.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/VstEvents.h"
#include "Platform/VST2/VstPinProperties.h"
#include "Platform/VST2/VstSpeakerArrangement.h"
#include "Platform/VST2/VstTimeInfo.h"

namespace Platform::VST2
{
AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : AudioEffect(audioMaster, numPrograms, numParams)
{
}

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    // Both casts view the same pointer and read nothing, so a null ptr is harmless here; the
    // opcode decides which view is valid.
    char* const text = static_cast<char*>(ptr);
    auto* const pin = static_cast<VstPinProperties*>(ptr);
    switch (opcode)
    {
    case effProcessEvents:
        return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effCanBeAutomated:
        return canParameterBeAutomated(index) ? 1 : 0;
    case effGetProgramNameIndexed:
        // The condition groups as (text && call) ? 1 : 0, so a null buffer stops before the
        // operation. The arguments swap places: index 3 with value -1 becomes
        // getProgramNameIndexed(-1, 3, text).
        return text && getProgramNameIndexed(static_cast<VstInt32>(value), index, text) ? 1 : 0;
    case effGetInputProperties:
        return pin && getInputProperties(index, pin) ? 1 : 0;
    case effGetOutputProperties:
        return pin && getOutputProperties(index, pin) ? 1 : 0;
    case effGetPlugCategory:
        return getPlugCategory();
    case effSetSpeakerArrangement:
        // The input arrangement travels in value, the output one in ptr.
        if (!value || !ptr)
            return 0;
        return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                     static_cast<VstSpeakerArrangement*>(ptr))
                   ? 1
                   : 0;
    case effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
        return text && getEffectName(text) ? 1 : 0;
    case effGetVendorString:
        return text && getVendorString(text) ? 1 : 0;
    case effGetProductString:
        return text && getProductString(text) ? 1 : 0;
    case effGetVendorVersion:
        return getVendorVersion();
    case effCanDo:
        // The answer passes through as a number, not squeezed to 0 or 1, so an override can also
        // answer a negative value.
        return text ? canDo(text) : 0;
    case effGetTailSize:
        return getGetTailSize();
    case effGetVstVersion:
        return kVstVersion;
    case effGetNumMidiInputChannels:
        return getNumMidiInputChannels();
    case effGetNumMidiOutputChannels:
        return getNumMidiOutputChannels();
    default:
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

void AudioEffectX::resume()
{
    // An override of resume that does not call this one leaves the request for MIDI unsent.
    callHost(audioMasterWantMidi, 0, 1, nullptr, 0.0f);
}

VstInt32 AudioEffectX::processEvents(VstEvents*)
{
    return 0;
}

bool AudioEffectX::canParameterBeAutomated(VstInt32)
{
    return true;
}

bool AudioEffectX::getProgramNameIndexed(VstInt32, VstInt32, char*)
{
    return false;
}

bool AudioEffectX::getInputProperties(VstInt32, VstPinProperties*)
{
    return false;
}

bool AudioEffectX::getOutputProperties(VstInt32, VstPinProperties*)
{
    return false;
}

bool AudioEffectX::setSpeakerArrangement(VstSpeakerArrangement*, VstSpeakerArrangement*)
{
    return false;
}

bool AudioEffectX::setBypass(bool)
{
    return false;
}

VstInt32 AudioEffectX::getNumMidiInputChannels()
{
    return 0;
}

VstInt32 AudioEffectX::getNumMidiOutputChannels()
{
    return 0;
}

VstInt32 AudioEffectX::getGetTailSize()
{
    return 0;
}

bool AudioEffectX::getEffectName(char*)
{
    return false;
}

bool AudioEffectX::getVendorString(char*)
{
    return false;
}

bool AudioEffectX::getProductString(char*)
{
    return false;
}

VstInt32 AudioEffectX::getVendorVersion()
{
    return 0;
}

VstInt32 AudioEffectX::canDo(char const*)
{
    return 0;
}

VstPlugCategory AudioEffectX::getPlugCategory()
{
    // The flag is read at each query, so isSynth must have run before the host asks for the
    // category.
    return hasFlag(effFlagsIsSynth) ? kPlugCategSynth : kPlugCategUnknown;
}

bool AudioEffectX::beginEdit(VstInt32 index, IHostCallOwner* owner)
{
    // False does not prove a refusal: a held notification also answers 0 and reaches the host
    // later. A given owner must therefore stay alive until its Heard is called.
    return callHost(audioMasterBeginEdit, index, 0, nullptr, 0.0f, owner) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index, IHostCallOwner* owner)
{
    return callHost(audioMasterEndEdit, index, 0, nullptr, 0.0f, owner) != 0;
}

VstInt32 AudioEffectX::canHostDo(char const* text)
{
    // The host only reads the text; the callback's pointer is untyped.
    return static_cast<VstInt32>(callHost(audioMasterCanDo, 0, 0, const_cast<char*>(text), 0.0f));
}

bool AudioEffectX::ioChanged()
{
    return callHost(audioMasterIOChanged, 0, 0, nullptr, 0.0f) != 0;
}

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height)
{
    // The width travels in index and the height in value: 800 by 600 is sent as index 800, value
    // 600.
    return callHost(audioMasterSizeWindow, width, height, nullptr, 0.0f) != 0;
}

VstTimeInfo* AudioEffectX::getTimeInfo(VstInt32 filter)
{
    // The filter travels in value and the answer is a pointer in integer form; an answer of 0
    // becomes null, which callers must check for.
    return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter, nullptr, 0.0f));
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events)
{
    // Only an answer of exactly 1 counts as success, unlike the other requests, which take any
    // nonzero one.
    return callHost(audioMasterProcessEvents, 0, 0, events, 0.0f) == 1;
}

void AudioEffectX::isSynth(bool state)
{
    setFlag(effFlagsIsSynth, state);
}

void AudioEffectX::noTail(bool state)
{
    // Changes the flag only; the answer of getGetTailSize stays as it is.
    setFlag(effFlagsNoSoundInStop, state);
}
}
