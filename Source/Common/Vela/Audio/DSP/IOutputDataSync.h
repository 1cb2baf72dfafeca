#pragma once

namespace Vela::Audio::DSP
{
// Tells whether a filter's output values (meters, displays, MIDI output) should reach
// the data model now; the pace is measured in processed audio time.
// Thread: the engine's processing path or its idle update, under the engine's locking.
class IOutputDataSync
{
public:
    virtual bool IsDue() const = 0;
    virtual void Reset() = 0;
    // Refreshes per second.
    virtual void SetRefreshRate(double rate) = 0;
    virtual double GetRefreshRate() const = 0;
    virtual ~IOutputDataSync() = default;
};
}
