#pragma once

namespace Vela::Audio::DSP
{
// How a filter is set up for processing; callers set the fields that differ from these
// defaults by name.
struct CProcessSetup
{
    // Load every input's default value into the filter.
    bool applyDefaults = false;
    // The largest block; below 1 when none is known.
    int maxBlockSize = -1;
    // Per-sample variation rows per property kind that the engine computes for a block.
    int variationsOrder = 1;
    // Index into the process information's I/O configurations; -1 for the default one.
    int ioConfiguration = -1;
    // -1 for the selected configuration's channel counts.
    int inputChannels = -1;
    int outputChannels = -1;
};
}
