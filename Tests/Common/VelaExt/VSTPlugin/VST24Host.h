#pragma once

#include "Platform/VST2/AEffect.h"
#include "Platform/VST2/AudioMasterOpcodes.h"

namespace VelaExt::VSTPlugin::Testing
{
// A host callback that answers only its VST version, 2.4.
inline Platform::VST2::VstIntPtr VST24Host(Platform::VST2::AEffect*, Platform::VST2::VstInt32 opcode,
                                           Platform::VST2::VstInt32, Platform::VST2::VstIntPtr, void*, float)
{
    return opcode == Platform::VST2::audioMasterVersion ? 2400 : 0;
}
}
