#pragma once

#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

namespace Vela::Audio::Plugin
{
// The engine as the host wrapper creates it: over the process's static settings, made on
// the first call from the description's package information.
class CAudioPluginInternals : public CAudioPluginInternalsBase
{
public:
    // Thread: host.
    explicit CAudioPluginInternals(CAudioPluginDescription const& description);
    ~CAudioPluginInternals() override = default;
};
}
