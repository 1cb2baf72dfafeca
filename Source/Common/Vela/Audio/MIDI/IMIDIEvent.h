#pragma once

namespace Vela::Audio::MIDI
{
// One MIDI event of the current block, read-only: up to four bytes (status byte first)
// and its time in samples from the start of the block. Events are owned and destroyed
// as their concrete type, never through this interface.
class IConstMIDIEvent
{
public:
    // The number of valid data bytes.
    virtual int GetSize() const = 0;
    virtual unsigned char const* GetData() const = 0;
    virtual double GetTime() const = 0;

protected:
    ~IConstMIDIEvent() = default;
};
}
