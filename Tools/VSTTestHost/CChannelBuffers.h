#pragma once

#include <algorithm>
#include <vector>

namespace VSTTestHost
{
// One buffer per channel, and the pointer table that processReplacing takes.
struct CChannelBuffers
{
    CChannelBuffers(int channels, int frames)
        : samples(static_cast<std::size_t>(std::max(channels, 1)), std::vector<float>(frames, 0.0f))
    {
        for (std::vector<float>& channel : samples)
            pointers.push_back(channel.data());
    }

    std::vector<std::vector<float>> samples;
    std::vector<float*> pointers;
};
}
