#pragma once

#include "Vela/Audio/DSP/CAudioStream.h"

#include <memory>

namespace VelaExt::VSTPlugin
{
// The effect's views over one direction of the host's channel buffers: made once, as many
// as the filter's own configuration has channels, and pointed at the host's buffers by every
// processing call, so that a block never allocates.
// Thread: made and destroyed on the host thread; Point on the audio thread.
class CHostStreams
{
public:
    // Thread: host. count views (none for a count below 1), each with no data and length 0.
    explicit CHostStreams(int count);
    CHostStreams(CHostStreams const&) = delete;
    CHostStreams& operator=(CHostStreams const&) = delete;

    int GetCount() const { return m_Count; }
    Vela::Audio::DSP::CAudioStream* GetStreams() { return m_Streams.get(); }

    // Points the first views at buffers[0], buffers[1]... from frame offset on, with length
    // sampleCount, and answers
    // how many it pointed: channelCount, cut to the views held and to the buffers before the
    // first null one; 0 for a null list.
    // Thread: audio. No allocation, no lock, no log, no file.
    int Point(float* const* buffers, int channelCount, int offset, int sampleCount);

private:
    std::unique_ptr<Vela::Audio::DSP::CAudioStream[]> m_Streams;
    int m_Count;
};
}
