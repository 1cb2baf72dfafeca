#pragma once

namespace Vela::AppEngine
{
class ISkinModel;
class ISkinModelExposure;
}

namespace Vela::Audio::Plugin
{
class CPresetStatus;

// Publishes into the skin model the current preset's values that the pre-parsed skin refers
// to: "current_preset.name", the preset's name, and "current_preset.modified", whether it
// changed since it was loaded (0 or 1). The model owns them; they read the status when asked and
// relay its events, so the status outlives the built skin.
// Thread: GUI.
void PublishCurrentPresetValues(CPresetStatus& status, AppEngine::ISkinModel& skinModel,
                                AppEngine::ISkinModelExposure const& preParsedSkin);
}
