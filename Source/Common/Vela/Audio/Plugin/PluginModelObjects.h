#pragma once

#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/Audio/Plugin/IPluginGUIConnections.h"
#include "Vela/Core/ICommand.h"

namespace Vela::Audio::Plugin
{
// Publishes the engine's values in a skin model under the fixed "dsp." and "midi."
// identifiers, each behind a 50 ms timer proxy on the model's timer provider, every "dsp."
// vector object with a writable "<identifier>.paused" switch. Only the identifiers the
// exposure references are created (all of them, with flags 7, for a null exposure);
// "midi.last_message" always is when the engine has a MIDI controller. The commands, each
// may be null, run when a published input object changes; the model owns everything made
// here, the engine and the commands must outlive it. Duplicates go to the model's log.
// Thread: the model's owner; the proxies then publish on the timer provider's thread.
void CreatePluginModelObjects(IPluginGUIConnections& connections, AppEngine::ISkinModel& model,
                              AppEngine::ISkinModelExposure* exposure, Core::ICommand* pluginObjectChangedCommand,
                              Core::ICommand* pluginStateChangedCommand, Core::ICommand* midiInputSettingChangedCommand,
                              Core::ICommand* midiOutputSettingChangedCommand);
}
