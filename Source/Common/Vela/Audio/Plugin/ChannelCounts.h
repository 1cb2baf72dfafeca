#pragma once

#include "Vela/Audio/DSP/IIOConfiguration.h"

// The channel counts of an I/O configuration as the host is told them: a side without
// channels takes the other side's count, and a configuration without any is stereo.
// Thread: any. No allocation, no lock, no log, no file.
namespace Vela::Audio::Plugin
{
// The counts of the configuration's input and output channel lists, with the defaults.
void GetChannelCounts(Vela::Audio::DSP::IIOConfiguration const& configuration, int& inputs, int& outputs);

// Applies the defaults to counts the caller already has.
void ApplyDefaultChannelCounts(int& inputs, int& outputs);
}
