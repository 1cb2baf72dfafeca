#pragma once

#include "Platform/VST2/VstPinProperties.h"
#include "Vela/Audio/DSP/IBusInfo.h"
#include "Vela/Audio/DSP/IProcessInfo.h"
#include "Vela/Core/Containers/IVector.h"

// How the effect describes its channels to a VST 2 host and which of the filter's channel
// layouts it runs for the channels that the host offers.
// Thread: any. No allocation, no lock, no log, no file.
namespace VelaExt::VSTPlugin
{
// What a host is told of one input or output channel: always active; stereo when a bus starts
// at the pin and ends at the next channel (the walk over the buses stops at the first bus
// that starts before the pin); with the accepted speaker arrangement type when there is one
// (-1: none), otherwise stereo whenever that side has two channels or more. Labels stay as
// the host gave them.
void FillPinProperties(Vela::Containers::IVector<Vela::Audio::DSP::IBusInfo> const& buses, int pin, int arrangementType,
                       int channelCount, Platform::VST2::VstPinProperties& properties);

// The index of the filter's first alternative layout whose channel counts (a side without
// channels taking the other's count, none at all giving stereo) are these, or -1.
int FindMatchingIOConfiguration(Vela::Audio::DSP::IProcessInfo const& info, int inputs, int outputs);

// Whether the filter runs with these channel counts: through its first matching alternative
// layout (its index in configuration) or else through its main one (configuration -1).
bool ChooseIOConfiguration(Vela::Audio::DSP::IProcessInfo const& info, int inputs, int outputs, int& configuration);
}
