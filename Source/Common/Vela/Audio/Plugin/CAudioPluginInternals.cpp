/*
 * Constructs the engine over static settings obtained from the description's package information,
 * which may be null.
 */
#include "Vela/Audio/Plugin/CAudioPluginInternals.h"

#include "Vela/Audio/Plugin/TAudioPluginConfig.h"

namespace Vela::Audio::Plugin
{
CAudioPluginInternals::CAudioPluginInternals(CAudioPluginDescription const& description)
    : CAudioPluginInternalsBase(description, GetStaticSettings(description.packageInfo))
{
}
}
