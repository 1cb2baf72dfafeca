#pragma once

#include "Vela/Audio/Plugin/IPreset.h"

namespace Vela::Audio::Plugin
{
class CAudioPluginInternalsBase;

// One of the filter's built-in presets as an entry of the engine's factory preset list. Its
// index in the filter's list is also its global preset index, since factory presets come first.
// Kept by value in CAudioPluginLegacyPresets.
// Thread: host or GUI, as the engine's preset operations.
class CAudioPluginLegacyPreset : public virtual IPreset
{
public:
    // No engine, index -1: names nothing and applies nothing.
    CAudioPluginLegacyPreset();
    // The engine is not owned and must outlive the preset.
    CAudioPluginLegacyPreset(CAudioPluginInternalsBase* engine, int index);

    // The built-in preset's name; the empty text without an engine, for an index outside the
    // filter's list or for an unnamed preset.
    char const* GetName() const override;
    // Makes this the engine's current preset, sets "Bypass" to 0 and then the filter's
    // parameters: a plain preset (type 0) sets each to its stored value, a random preset
    // (type 1) sets each parameter whose stored switch is not 0 to a random value within its
    // range; each parameter inside its own capture. A preset that holds fewer values than the
    // filter has parameters sets only those it holds. False, with nothing changed, without an
    // engine or for an index outside the filter's list.
    CPresetResult Apply() override;

private:
    CAudioPluginInternalsBase* m_Engine;
    int m_Index;
};
}
