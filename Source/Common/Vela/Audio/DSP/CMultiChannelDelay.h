#pragma once

#include "Vela/Audio/DSP/CProcessContext.h"
#include "Vela/Core/TCircularBuffer.h"

#include <vector>

namespace Vela::Audio::DSP
{
// One delay line per channel, delaying a block of streams by a whole number of samples: the
// hosted plug-in's processor carries the dry signal through it while it bypasses the plug-in.
// Channels below min(output streams, input streams, channel count) are delayed; strides are
// followed.
class CMultiChannelDelay
{
public:
    // channels silent lines of one sample (at least one line); delay and length 0.
    // Thread: host. Allocates.
    explicit CMultiChannelDelay(int channels = 1);

    // Makes channels lines (a count below 1 keeps the lines there are), each holding at least
    // length samples (a negative length counts as 0), and silences all of them. The delay is
    // clamped again at the next SetDelay.
    // Thread: host. Allocates; never while Process may run.
    void Configure(int length, int channels);

    // The delay of the next blocks, in samples; below 0 counts as 0. A delay the lines cannot
    // hold is clamped to the smallest line's size, which is at least the configured length.
    // Thread: audio. No allocation, no lock, no log, no file.
    void SetDelay(int samples);

    // Without input streams: PlayOut. With inputs but no outputs: nothing. With a delay
    // below 1: Record, then every input stream copied to its output. Otherwise each output
    // is its input delayed (read before write, so a delay equal to a line's size works).
    // Thread: audio. No allocation, no lock, no log, no file.
    void Process(CProcessContext const& io);
    // Writes the input streams into the lines; no output.
    // Thread: audio. No allocation, no lock, no log, no file.
    void Record(CProcessContext const& io);
    // Plays out what the lines still hold (silence for a delay below 1) while feeding them
    // silence. True while the samples played out since the input stopped, this block's
    // included, stay below the delay.
    // Thread: audio. No allocation, no lock, no log, no file.
    bool PlayOut(CProcessContext const& io);

    int GetChannelCount() const { return static_cast<int>(m_Buffers.size()); }
    int GetDelay() const { return m_Delay; }
    int GetLength() const { return m_Length; }
    // The line of one channel, which the caller keeps below GetChannelCount.
    Core::TCircularBuffer<float> const& GetBuffer(int channel) const { return m_Buffers[channel]; }

private:
    // The number of channels that both lists of io and the lines have.
    int CountChannels(CProcessContext const& io) const;
    void Delay(CProcessContext const& io);

    std::vector<Core::TCircularBuffer<float>> m_Buffers;
    int m_Delay = 0;
    int m_Length = 0;
    // The size of the smallest line, the largest delay that SetDelay takes.
    int m_SmallestSize = 0;
    // Samples played out since the input stopped.
    int m_TailCount = 0;
};
}
