#pragma once

namespace Vela::Audio::DSP
{
// How a filter is set up for processing; the caller fills every field.
struct CProcessSetup
{
    // Load every input's default value into the filter.
    bool applyDefaults;
    // The largest block; below 1 when none is known.
    int maxBlockSize;
    // Per-sample variation rows per property kind that the engine computes for a block.
    int variationsOrder;
    // Index into the process information's I/O configurations; -1 for the default one.
    int ioConfiguration;
    // -1 for the selected configuration's channel counts.
    int inputChannels;
    int outputChannels;
};
}
