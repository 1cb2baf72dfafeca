#pragma once

#include "Platform/VST2/AEffect.h"

namespace Platform::VST2
{
class AudioEffect;

// Made by each plug-in: a new effect for one instance, or null. The library's entry calls
// it once the host has said that it hosts VST 2.
// Thread: host.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);
}

// The library's entry, looked up by the host: asks the host for its VST version and
// answers no effect to a host that answers 0; otherwise the record of the effect that
// createEffectInstance made, or null. A host's call of no effect (AudioEffect::CHostCall).
// Thread: host.
extern "C" __attribute__((visibility("default"))) Platform::VST2::AEffect* VSTPluginMain(
    Platform::VST2::audioMasterCallback audioMaster);

// The same entry under the name that older hosts look up.
extern "C" __attribute__((visibility("default"))) Platform::VST2::AEffect* main_macho(
    Platform::VST2::audioMasterCallback audioMaster);
