#pragma once

#include "Vela/Audio/Plugin/CAudioPluginLegacyPreset.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/TNCDynamicVector.h"

namespace Vela::Audio::Plugin
{
// The filter's built-in presets as the engine's factory preset list, one entry per built-in
// preset in the filter's order. Built once with the engine and owned by it.
class CAudioPluginLegacyPresets
    : public Vela::CoreUtilities::TDynamicCollection<
          CAudioPluginLegacyPreset, IPreset, Vela::Containers::IVector<IPreset>,
          Vela::Core::TNCDynamicVector<CAudioPluginLegacyPreset, Vela::Core::CStepGrowthStrategy>>
{
public:
    // Thread: host, while the engine is built. Not owned; the engine's filter must be set.
    explicit CAudioPluginLegacyPresets(CAudioPluginInternalsBase* engine);
};
}
