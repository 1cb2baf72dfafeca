#pragma once

#include "VSTTestHost/CHostedPlugin.h"

#include <memory>

namespace VelaExt::VSTPlugin
{
class CVSTPlug;
}

// The chorus effects that the targets drive as a host does, through the test host.
namespace Fuzz
{
// An effect of the library at the path, opened and started at 44.1 kHz; aborts when the
// library gives none.
std::unique_ptr<VSTTestHost::CHostedPlugin> LoadStarted(char const* path);
// The stereo chorus made in this process through the entry that the targets link, opened and
// started: the readers that a host cannot reach (preset files, the clipboard) are the engine's.
std::unique_ptr<VSTTestHost::CHostedPlugin> CreateStarted();
// The effect behind a plug-in made by CreateStarted.
VelaExt::VSTPlugin::CVSTPlug& EffectOf(VSTTestHost::CHostedPlugin& plugin);
// Blocks of a loud sine on every input channel through the effect; false as soon as an
// output sample is not finite.
bool RendersFiniteAudio(VSTTestHost::CHostedPlugin& plugin);
}
