/*
 * Makes chorus effects for the fuzz targets, either from a library file or in this process through
 * the linked entry point, and renders sound through them. Both ways prepare the scratch folder,
 * make the plug-in, abort with the host's error if that fails, and start it at the same rate and
 * block size. The caller owns the result.
 */
#include "HostedChorus.h"

#include "CShownHostWindow.h"
#include "FuzzSupport.h"

#include "Platform/VST2/AudioEffect.h"
#include "Platform/VST2/PluginEntry.h"
#include "VSTTestHost/RenderTestSignal.h"
#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include <algorithm>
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
    // Comes before the plug-in exists, because the first call redirects HOME and the XDG folders,
    // which a plug-in may read.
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
    // The void pointer goes back first to AudioEffect, the type it was stored as; a direct cast to
    // the derived class could give a wrong address.
    return static_cast<VelaExt::VSTPlugin::CVSTPlug&>(
        *static_cast<Platform::VST2::AudioEffect*>(plugin.GetEffect()->object));
}

bool RendersFiniteAudio(VSTTestHost::CHostedPlugin& plugin)
{
    // 8 blocks of 256 samples are 2048 samples, about 46 ms at 44100 Hz.
    std::vector<float> const rendered =
        VSTTestHost::RenderTestSignal(plugin, kBlocks, kBlockSize, static_cast<int>(kSampleRate));
    return std::all_of(rendered.begin(), rendered.end(), [](float sample) { return std::isfinite(sample); });
}
}
