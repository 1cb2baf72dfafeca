#pragma once

#include "Vela/Core/IDisconnect.h"

namespace Vela::DataModel
{
// What an owner of links, connections, time links and animations needs to let them go and
// to suspend them while its model is disabled.
class IDisconnectAndPause : public virtual Core::IDisconnect
{
public:
    ~IDisconnectAndPause() override = default;
    // A paused object ignores what it listens to; resuming brings its targets up to date.
    virtual void Pause(bool paused) = 0;
};
}
