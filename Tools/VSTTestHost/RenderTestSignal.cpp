/*
 * Feeds the sine to each plug-in input and collects the output in memory, without files. It
 * neither starts nor stops the plug-in and dereferences its effect unchecked, so the caller must
 * have loaded and started it.
 */
#include "VSTTestHost/RenderTestSignal.h"

#include "VSTTestHost/CChannelBuffers.h"
#include "VSTTestHost/CHostedPlugin.h"
#include "VSTTestHost/CWavRenderer.h"

namespace VSTTestHost
{
std::vector<float> RenderTestSignal(CHostedPlugin& plugin, int blocks, int blockSize, int sampleRate)
{
    Platform::VST2::AEffect const& effect = *plugin.GetEffect();
    CChannelBuffers inputs(effect.numInputs, blockSize);
    CChannelBuffers outputs(effect.numOutputs, blockSize);
    std::vector<float> rendered;
    for (int block = 0; block < blocks; ++block)
    {
        for (std::size_t channel = 0; channel < inputs.samples.size(); ++channel)
            for (int i = 0; i < blockSize; ++i)
                inputs.samples[channel][static_cast<std::size_t>(i)] = CWavRenderer::TestSignal(
                    static_cast<int>(channel), static_cast<long>(block) * blockSize + i, sampleRate);
        plugin.ProcessReplacing(inputs.pointers.data(), outputs.pointers.data(), blockSize);
        // With two outputs and blocks of 4, samples 0-3 are channel 0, 4-7 channel 1, and 8-11
        // channel 0 of the next block.
        for (std::vector<float> const& channel : outputs.samples)
            rendered.insert(rendered.end(), channel.begin(), channel.end());
    }
    return rendered;
}
}
