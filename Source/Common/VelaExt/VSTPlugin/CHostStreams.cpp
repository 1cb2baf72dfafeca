/*
 * Allocates its views once, then re-aims them at the host's buffers for each block.
 */
#include "VelaExt/VSTPlugin/CHostStreams.h"

namespace VelaExt::VSTPlugin
{
CHostStreams::CHostStreams(int count)
    : m_Streams(count > 0 ? new Vela::Audio::DSP::CAudioStream[count] : nullptr)
    , m_Count(count > 0 ? count : 0)
{
}

int CHostStreams::Point(float* const* buffers, int channelCount, int offset, int sampleCount)
{
    if (buffers == nullptr || channelCount < 1)
        return 0;
    // With 2 views and 6 channels, only the first 2 are pointed.
    int const count = channelCount < m_Count ? channelCount : m_Count;
    for (int channel = 0; channel < count; ++channel)
    {
        // Views from here on keep their earlier settings, so callers must use only as many as the
        // result says.
        if (buffers[channel] == nullptr)
            return channel;
        Vela::Audio::DSP::CAudioStream& stream = m_Streams[channel];
        stream.SetBuffer(buffers[channel]);
        stream.SetOffset(offset);
        stream.SetStride(1);
        stream.SetSize(sampleCount);
    }
    return count;
}
}
