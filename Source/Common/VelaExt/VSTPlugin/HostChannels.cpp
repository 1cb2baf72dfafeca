/*
 * Turns the filter's buses and channel layouts into what a VST 2 host understands: flags for one
 * pin, or the index of a layout whose channel counts equal the host's. The layout choice tries the
 * alternatives in list order and falls back to the main layout. Nothing is kept between calls;
 * results go into the caller's references.
 */
#include "VelaExt/VSTPlugin/HostChannels.h"

#include "Vela/Audio/Plugin/ChannelCounts.h"

namespace VelaExt::VSTPlugin
{
void FillPinProperties(Vela::Containers::IVector<Vela::Audio::DSP::IBusInfo> const& buses, int pin, int arrangementType,
                       int channelCount, Platform::VST2::VstPinProperties& properties)
{
    Platform::VST2::VstInt32 flags = Platform::VST2::kVstPinIsActive;
    for (int i = 0; i < buses.GetCount(); ++i)
    {
        Vela::Audio::DSP::IBusInfo const& bus = buses.GetAt(i);
        if (bus.GetFirstChannel() < pin)
            break;
        if (bus.GetFirstChannel() == pin && bus.GetSecondChannel() == pin + 1)
        {
            flags |= Platform::VST2::kVstPinIsStereo;
            break;
        }
    }
    if (arrangementType != -1)
    {
        flags |= Platform::VST2::kVstPinUseSpeaker;
        properties.arrangementType = arrangementType;
    }
    else if (channelCount >= 2)
    {
        // With no arrangement and two channels, pins 0 and 1 both get the stereo flag here,
        // whatever the bus walk found.
        flags |= Platform::VST2::kVstPinIsStereo;
    }
    // Replaces the flags the structure came with, while arrangementType keeps its earlier value
    // when none was accepted.
    properties.flags = flags;
}

int FindMatchingIOConfiguration(Vela::Audio::DSP::IProcessInfo const& info, int inputs, int outputs)
{
    auto const& configurations = info.GetIOConfigurations();
    for (int i = 0; i < configurations.GetCount(); ++i)
    {
        int configurationInputs = 0;
        int configurationOutputs = 0;
        Vela::Audio::Plugin::GetChannelCounts(configurations.GetAt(i), configurationInputs, configurationOutputs);
        if (configurationInputs == inputs && configurationOutputs == outputs)
            return i;
    }
    return -1;
}

bool ChooseIOConfiguration(Vela::Audio::DSP::IProcessInfo const& info, int inputs, int outputs, int& configuration)
{
    // Written even on failure: -1 stands both for a match of the main layout and for no match, so
    // only the return value tells them apart.
    configuration = FindMatchingIOConfiguration(info, inputs, outputs);
    if (configuration >= 0)
        return true;
    int defaultInputs = 0;
    int defaultOutputs = 0;
    Vela::Audio::Plugin::GetChannelCounts(info, defaultInputs, defaultOutputs);
    return defaultInputs == inputs && defaultOutputs == outputs;
}
}
