#pragma once

#include <string>

namespace VSTTestHost
{
// What to render through a plug-in, and how.
struct CRenderSettings
{
    // A sound file to read; empty for the generated test signal.
    std::string inputPath;
    // The WAV file to write (32-bit float samples, one channel per plug-in output).
    std::string outputPath;
    // Length and rate of the generated test signal; an input file brings its own.
    double seconds = 2.0;
    int sampleRate = 44100;
    int blockSize = 512;
};
}
