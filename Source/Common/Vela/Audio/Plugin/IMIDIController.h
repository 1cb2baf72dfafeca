#pragma once

#include "Vela/Audio/Plugin/IMIDICCMessage.h"
#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/Core/Containers/IVector.h"

namespace Vela::Audio::Plugin
{
// The engine's MIDI side: one setting per input parameter (element 0 belongs to "Bypass"),
// one per extra parameter, and the last control change that arrived. The lists keep their
// sizes for the controller's life.
class IMIDIController
{
public:
    virtual Vela::Containers::IVector<IMIDICCSetting> const& GetInputSettings() const = 0;
    virtual Vela::Containers::IVector<IMIDICCSetting>& GetInputSettings() = 0;
    virtual Vela::Containers::IVector<IMIDICCSetting> const& GetOutputSettings() const = 0;
    virtual Vela::Containers::IVector<IMIDICCSetting>& GetOutputSettings() = 0;
    virtual IMIDICCMessage& GetCCMessage() = 0;
    virtual ~IMIDIController() = default;
};
}
