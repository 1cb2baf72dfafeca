#pragma once

#include "Vela/Audio/DSP/IBusInfo.h"
#include "Vela/Audio/DSP/IInputInfo.h"
#include "Vela/Audio/DSP/IOutputInfo.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/DataModel/IObjectInfo.h"

namespace Vela::Audio::DSP
{
// One channel layout of a filter: one description per input and per output channel (the
// counts of these lists are the channel counts) and the buses grouping them.
// Thread: any; built once and not changed while the filter runs.
class IIOConfiguration : public virtual Vela::DataModel::IConstObjectInfo
{
public:
    virtual Vela::Containers::IVector<IInputInfo> const& GetInputs() const = 0;
    virtual Vela::Containers::IVector<IOutputInfo> const& GetOutputs() const = 0;
    virtual Vela::Containers::IVector<IBusInfo> const& GetInputBuses() const = 0;
    virtual Vela::Containers::IVector<IBusInfo> const& GetOutputBuses() const = 0;
};
}
