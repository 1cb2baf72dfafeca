#pragma once

#include "Vela/Audio/DSP/IIOConfiguration.h"
#include "Vela/Core/Containers/IVector.h"

namespace Vela::Audio::DSP
{
// A filter's channel layout: itself its main configuration, plus the alternative
// configurations a host may choose by index.
// Thread: any; built once and not changed while the filter runs.
class IProcessInfo : public virtual IIOConfiguration
{
public:
    virtual Vela::Containers::IVector<IIOConfiguration> const& GetIOConfigurations() const = 0;
};
}
