/*
 * Fills in channel counts that a configuration leaves at zero: one side from the other, or stereo
 * when both are zero.
 */
#include "Vela/Audio/Plugin/ChannelCounts.h"

namespace Vela::Audio::Plugin
{
namespace
{
// Hosts get a stereo plug-in when a configuration says nothing about its channels.
constexpr int kDefaultChannelCount = 2;
}

void GetChannelCounts(Vela::Audio::DSP::IIOConfiguration const& configuration, int& inputs, int& outputs)
{
    inputs = configuration.GetInputs().GetCount();
    outputs = configuration.GetOutputs().GetCount();
    ApplyDefaultChannelCounts(inputs, outputs);
}

void ApplyDefaultChannelCounts(int& inputs, int& outputs)
{
    if (inputs == 0)
        inputs = outputs;
    // Inputs 1 and outputs 0 become 1 and 1; 0 and 0 pass both copies unchanged and reach the
    // default below.
    if (outputs == 0)
        outputs = inputs;
    if (inputs == 0 && outputs == 0)
    {
        inputs = kDefaultChannelCount;
        outputs = kDefaultChannelCount;
    }
}
}
