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

// The writable event, which the VST 2 wrapper fills from the host's events and the engine
// fills for the host. Owned and destroyed as its concrete type too.
class IMIDIEvent : public virtual IConstMIDIEvent
{
public:
    virtual void SetSize(int size) = 0;
    using IConstMIDIEvent::GetData;
    virtual unsigned char* GetData() = 0;
    virtual void SetTime(double time) = 0;

protected:
    ~IMIDIEvent() = default;
};
}
