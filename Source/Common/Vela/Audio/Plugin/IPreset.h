#pragma once

#include "Vela/Audio/Plugin/CPresetResult.h"

namespace Vela::Audio::Plugin
{
// One entry of the plug-in's preset lists, as the presets menu and the preset
// stepping see it.
class IPreset
{
public:
    // The display name, owned by the preset; never null.
    virtual char const* GetName() const = 0;
    // Makes this the engine's current preset and loads it; a failure, with the current preset
    // and the state as they were, when loading failed.
    virtual CPresetResult Apply() = 0;
    virtual ~IPreset() = default;
};
}
