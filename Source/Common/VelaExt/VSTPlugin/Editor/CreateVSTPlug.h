#pragma once

#include "Platform/VST2/AEffect.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"

#include <cstdint>

namespace VelaExt::VSTPlugin
{
class CVSTPlug;

// The effect factory: a new effect over the description's filter, with the product's unique
// ID, or null when the description has no filter or the host cannot host VST 2 (it answers 0
// when asked for its version). Before the effect exists the filter is initialised once for
// 44100 Hz with per-sample variations of order 2. With a GUI in the description the effect gets
// its editor over it, and the GUI the engine's connections; such an effect holds the image's GUI
// lock through its whole destruction (Platform/Cocoa/GUILock.h), and its calls to the host made
// under that lock reach the host once the calling thread let it go. A null result leaves the
// description's filter and GUI with the caller.
// Thread: host.
CVSTPlug* CreateVSTPlug(Platform::VST2::audioMasterCallback audioMaster, std::int32_t uniqueID,
                        Vela::Audio::Plugin::CAudioPluginDescription const& description);
}
