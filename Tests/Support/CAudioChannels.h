#pragma once

#include "Vela/Audio/DSP/CAudioStreams.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace Vela::Testing
{
// Host-side channels of one direction for the tests of the audio road: each channel a run of
// samples spread out by the stride (gaps between them), seen through stream views, so that a
// stride of 1 is the plain case. Built before the counted part of a test: it allocates.
class CAudioChannels
{
public:
    CAudioChannels(int channels, int length, int stride = 1)
        : m_Samples(static_cast<std::size_t>(channels * length * stride))
        , m_Views(std::make_unique<Audio::DSP::CAudioStream[]>(static_cast<std::size_t>(channels)))
        , m_Streams(channels, m_Views.get())
        , m_Length(length)
        , m_Stride(stride)
    {
        for (int c = 0; c < channels; ++c)
        {
            Audio::DSP::CAudioStream& view = m_Views[static_cast<std::size_t>(c)];
            view.SetBuffer(Data(c));
            view.SetSize(length * stride);
            view.SetStride(stride);
        }
    }

    float& At(int channel, int i) { return Data(channel)[i * m_Stride]; }
    float* Data(int channel) { return m_Samples.data() + static_cast<std::size_t>(channel * m_Length * m_Stride); }
    Audio::DSP::CAudioStreams* Get() { return &m_Streams; }
    // Channel's samples, without the gaps.
    std::vector<float> Channel(int channel)
    {
        std::vector<float> samples;
        for (int i = 0; i < m_Length; ++i)
            samples.push_back(At(channel, i));
        return samples;
    }
    void Fill(float value) { std::fill(m_Samples.begin(), m_Samples.end(), value); }

private:
    std::vector<float> m_Samples;
    std::unique_ptr<Audio::DSP::CAudioStream[]> m_Views;
    Audio::DSP::CAudioStreams m_Streams;
    int m_Length;
    int m_Stride;
};
}
