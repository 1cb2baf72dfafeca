/*
 * Fills the list in its constructor, entry i naming the filter's preset i, and leaves it unfilled
 * without an engine or a filter.
 */
#include "Vela/Audio/Plugin/CAudioPluginLegacyPresets.h"

#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/DSP/ILegacyPresets.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

namespace Vela::Audio::Plugin
{
CAudioPluginLegacyPresets::CAudioPluginLegacyPresets(CAudioPluginInternalsBase* engine)
{
    if (engine == nullptr || engine->GetFilter() == nullptr)
        return;
    int const count = engine->GetFilter()->GetFactoryPresets().GetCount();
    // The entries must exist before the loop assigns to them by index.
    SetCount(count, false);
    for (int i = 0; i < count; ++i)
        GetItem(i) = CAudioPluginLegacyPreset(engine, i);
}
}
