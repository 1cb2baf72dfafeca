#include "HostedChorus.h"

#include "CShownHostWindow.h"
#include "FuzzSupport.h"

#include "Platform/VST2/AudioEffect.h"
#include "Platform/VST2/PluginEntry.h"
#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace Fuzz
{
namespace
{
constexpr float kSampleRate = 44100.0f;
constexpr int kBlockSize = 256;
// Long enough for the chorus's longest delay to reach the output.
constexpr int kBlocks = 8;

void RequireMade(bool made, std::string const& error)
{
    if (!made)
        std::fprintf(stderr, "%s\n", error.c_str());
    Require(made, "the chorus effect is made");
}
}

std::unique_ptr<VSTTestHost::CHostedPlugin> LoadStarted(char const* path)
{
    GetScratchFolder();
    auto plugin = std::make_unique<VSTTestHost::CHostedPlugin>();
    std::string error;
    RequireMade(plugin->Load(path, error), error);
    plugin->Start(kSampleRate, kBlockSize);
    return plugin;
}

std::unique_ptr<VSTTestHost::CHostedPlugin> CreateStarted()
{
    GetScratchFolder();
    // The effect chooses its editor's window system as it is made.
    GetMemoryWindowSystem();
    auto plugin = std::make_unique<VSTTestHost::CHostedPlugin>();
    std::string error;
    RequireMade(plugin->Create(&VSTPluginMain, error), error);
    plugin->Start(kSampleRate, kBlockSize);
    return plugin;
}

VelaExt::VSTPlugin::CVSTPlug& EffectOf(VSTTestHost::CHostedPlugin& plugin)
{
    return static_cast<VelaExt::VSTPlugin::CVSTPlug&>(
        *static_cast<Platform::VST2::AudioEffect*>(plugin.GetEffect()->object));
}

bool RendersFiniteAudio(VSTTestHost::CHostedPlugin& plugin)
{
    Platform::VST2::AEffect const& effect = *plugin.GetEffect();
    std::vector<std::vector<float>> inputs(static_cast<std::size_t>(effect.numInputs), std::vector<float>(kBlockSize));
    std::vector<std::vector<float>> outputs(static_cast<std::size_t>(effect.numOutputs),
                                            std::vector<float>(kBlockSize));
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;
    for (auto& channel : inputs)
        inputPointers.push_back(channel.data());
    for (auto& channel : outputs)
        outputPointers.push_back(channel.data());
    for (int block = 0; block < kBlocks; ++block)
    {
        for (auto& channel : inputs)
            for (int i = 0; i < kBlockSize; ++i)
                channel[static_cast<std::size_t>(i)] = std::sin(0.05f * static_cast<float>(block * kBlockSize + i));
        plugin.ProcessReplacing(inputPointers.data(), outputPointers.data(), kBlockSize);
        for (auto const& channel : outputs)
            for (float const sample : channel)
                if (!std::isfinite(sample))
                    return false;
    }
    return true;
}
}
