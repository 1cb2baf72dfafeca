#pragma once

namespace Vela::AppEngine
{
class ISkinModel;
class ISkinModelExposure;
}

namespace Vela::Audio::Plugin
{
class CAudioPluginSkinGUI;

// Publishes into the skin model the current preset's values that the pre-parsed skin refers
// to: "current_preset.name", the preset's name, and "current_preset.modified", whether it
// changed since it was loaded (0 or 1). The model owns them; they read the GUI when asked and
// relay its events, so the GUI outlives the built skin.
// Thread: GUI.
void PublishCurrentPresetValues(CAudioPluginSkinGUI& gui, AppEngine::ISkinModel& skinModel,
                                AppEngine::ISkinModelExposure const& preParsedSkin);
}
