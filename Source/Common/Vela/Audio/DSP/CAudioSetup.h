#pragma once

#include <cstdint>

namespace Vela::Audio::DSP
{
// The engine's current audio set-up, as it hands it to values that process audio themselves.
struct CAudioSetup
{
    double sampleRate;
    std::int32_t maxBlockSize;
    std::int32_t inputCount;
    std::int32_t outputCount;
};
}
