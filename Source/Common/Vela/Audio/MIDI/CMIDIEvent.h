#pragma once

#include "Vela/Audio/MIDI/IMIDIEvent.h"

#include <cstdint>

namespace Vela::Audio::MIDI
{
// A raw MIDI short message with its time: the VST 2 wrapper fills one per host event and
// builds the outgoing ones the same way. Copied by plain assignment, so that a vector of
// events can be filled on the audio thread without allocating.
// Thread: one thread at a time.
class CMIDIEvent final : public IMIDIEvent
{
public:
    // All four bytes 0, size 3 (status and two data bytes), time 0.
    CMIDIEvent();

    int GetSize() const override;
    void SetSize(int size) override;
    unsigned char const* GetData() const override;
    unsigned char* GetData() override;
    double GetTime() const override;
    void SetTime(double time) override;

private:
    std::uint8_t m_Data[4];
    std::int32_t m_Size;
    // The event's offset inside the current block, in samples (the host's delta frames).
    double m_Time;
};
}
