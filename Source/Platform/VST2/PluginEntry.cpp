#include "Platform/VST2/PluginEntry.h"

#include "Platform/VST2/AudioEffect.h"
#include "Platform/VST2/AudioMasterOpcodes.h"

using Platform::VST2::AEffect;
using Platform::VST2::audioMasterCallback;

AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    if (!audioMaster)
        return nullptr;
    if (audioMaster(nullptr, Platform::VST2::audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    // A host's call of no effect yet: the calls that other effects held on this thread wait for
    // calls of theirs rather than reach their hosts inside this one.
    Platform::VST2::AudioEffect::CHostCall const entry(nullptr);
    Platform::VST2::AudioEffect* const effect = Platform::VST2::createEffectInstance(audioMaster);
    return effect ? effect->getAeffect() : nullptr;
}

AEffect* main_macho(audioMasterCallback audioMaster)
{
    return VSTPluginMain(audioMaster);
}
