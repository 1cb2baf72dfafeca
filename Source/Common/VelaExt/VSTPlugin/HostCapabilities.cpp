#include "VelaExt/VSTPlugin/HostCapabilities.h"

#include <cstring>

namespace VelaExt::VSTPlugin
{
namespace
{
using Platform::VST2::VstInt32;
using Platform::VST2::VstPlugCategory;

// The editor's window follows the host's sizing, the effect sends and takes MIDI and reads the
// host's transport, and the host may bypass it.
constexpr char const* kCapabilities[] = {
    "sizeWindow",       "conformsToWindowRules", "sendVstEvents",      "sendVstMidiEvent",
    "receiveVstEvents", "receiveVstMidiEvent",   "receiveVstTimeInfo", "bypass",
};
constexpr char kCockosViewAsConfigText[] = "hasCockosViewAsConfig";
}

VstInt32 AnswerCanDo(char const* capability, bool hasEditor)
{
    if (capability == nullptr)
        return 0;
    for (char const* known : kCapabilities)
    {
        if (std::strcmp(capability, known) == 0)
            return 1;
    }
    if (std::strcmp(capability, kCockosViewAsConfigText) == 0)
        return hasEditor ? kCockosViewAsConfig : 0;
    return 0;
}

VstPlugCategory ToPlugCategory(int productCategory)
{
    switch (productCategory)
    {
    case 0:
        return Platform::VST2::kPlugCategAnalysis;
    case 1:
    case 3:
        return Platform::VST2::kPlugCategMastering;
    case 2:
    case 4:
    case 5:
        return Platform::VST2::kPlugCategEffect;
    case 7:
        return Platform::VST2::kPlugCategSynth;
    case 8:
        return Platform::VST2::kPlugCategGenerator;
    default:
        return Platform::VST2::kPlugCategUnknown;
    }
}

VstInt32 ToTailSize(int tailLength)
{
    if (tailLength == 0)
        return 1;
    // -1 is an endless tail; no other negative length means anything, and the host's
    // default is the safe reading of it.
    if (tailLength < 0)
        return 0;
    return tailLength;
}
}
