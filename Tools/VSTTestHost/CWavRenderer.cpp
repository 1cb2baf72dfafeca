/*
 * Takes blocks of sound from libsndfile or a computed sine, spreads them over one buffer per
 * plug-in input, runs the plug-in and interleaves its outputs into a WAV file. Settings are
 * checked and files opened before the plug-in starts, so those refusals return without a Stop;
 * once started, each exit from the block loop passes through Stop. The frame position drives the
 * loop, the sine's phase and the host's time, and becomes the rendered count after each successful
 * write.
 */
#include "VSTTestHost/CWavRenderer.h"

#include "VSTTestHost/CChannelBuffers.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace VSTTestHost
{
namespace
{
// More channels than any plug-in here has: a record claiming more is not trusted.
constexpr int kMaxChannels = 64;
constexpr int kMaxBlockSize = 1 << 16;
constexpr double kPi = 3.14159265358979323846;

// unique_ptr skips its deleter for a null handle, so a failed sf_open needs no cleanup of its own.
struct CSoundFileCloser
{
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using CSoundFile = std::unique_ptr<SNDFILE, CSoundFileCloser>;
}

CWavRenderer::CWavRenderer(CHostedPlugin& plugin)
    : m_Plugin(plugin)
    , m_RenderedFrames(0)
{
}

float CWavRenderer::TestSignal(int channel, long frame, int sampleRate)
{
    double const frequency = 440.0 * (1.0 + 0.5 * channel);
    // The phase comes from the absolute frame, not a running sum, so consecutive blocks join
    // without a jump. At 44100 Hz, frame 25 of channel 0 is about a quarter turn, giving nearly
    // 0.5.
    double const phase = 2.0 * kPi * frequency * static_cast<double>(frame) / sampleRate;
    return static_cast<float>(0.5 * std::sin(phase));
}

long CWavRenderer::GetRenderedFrames() const
{
    return m_RenderedFrames;
}

bool CWavRenderer::Render(CRenderSettings const& settings, std::string& error)
{
    // Reset before the checks, so a refused render reports 0 frames and not the previous count.
    m_RenderedFrames = 0;
    Platform::VST2::AEffect const* const effect = m_Plugin.GetEffect();
    if (!effect)
    {
        error = "no plug-in is loaded";
        return false;
    }
    int const inputs = effect->numInputs;
    int const outputs = effect->numOutputs;
    // Zero inputs pass, since a plug-in may only generate sound; zero outputs would leave the WAV
    // file without a channel.
    if (outputs < 1 || outputs > kMaxChannels || inputs < 0 || inputs > kMaxChannels)
    {
        error = "the plug-in's channel counts cannot be rendered";
        return false;
    }
    if (settings.blockSize < 1 || settings.blockSize > kMaxBlockSize)
    {
        error = "the block size must be between 1 and 65536";
        return false;
    }

    CSoundFile source;
    SF_INFO sourceInfo = {};
    long totalFrames = 0;
    int sampleRate = settings.sampleRate;
    int sourceChannels = std::max(inputs, 1);
    if (!settings.inputPath.empty())
    {
        source.reset(sf_open(settings.inputPath.c_str(), SFM_READ, &sourceInfo));
        if (!source)
        {
            error = "cannot read " + settings.inputPath + ": " + sf_strerror(nullptr);
            return false;
        }
        sampleRate = sourceInfo.samplerate;
        sourceChannels = sourceInfo.channels;
        totalFrames = static_cast<long>(sourceInfo.frames);
    }
    else
    {
        // The negated comparisons also refuse a NaN length, which fails every ordered comparison.
        // The 1e9 limit keeps the rounded count within a 32-bit long.
        if (!(settings.seconds >= 0.0) || !(settings.sampleRate > 0) || settings.seconds * settings.sampleRate > 1e9)
        {
            error = "the test signal needs a positive rate and a length of at most 1e9 frames";
            return false;
        }
        totalFrames = std::lround(settings.seconds * settings.sampleRate);
    }

    SF_INFO outputInfo = {};
    outputInfo.samplerate = sampleRate;
    outputInfo.channels = outputs;
    // Float samples keep output beyond full scale that an integer format would clip.
    outputInfo.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    CSoundFile output(sf_open(settings.outputPath.c_str(), SFM_WRITE, &outputInfo));
    if (!output)
    {
        error = "cannot write " + settings.outputPath + ": " + sf_strerror(nullptr);
        return false;
    }

    int const blockSize = settings.blockSize;
    CChannelBuffers inputBuffers(inputs, blockSize);
    CChannelBuffers outputBuffers(outputs, blockSize);
    std::vector<float> interleavedSource(static_cast<std::size_t>(blockSize) * sourceChannels);
    std::vector<float> interleavedOutput(static_cast<std::size_t>(blockSize) * outputs);

    m_Plugin.Start(static_cast<float>(sampleRate), blockSize);
    for (long position = 0; position < totalFrames;)
    {
        // The last block may be short: 88200 frames in blocks of 512 make 172 full blocks and one
        // of 136.
        int frames = static_cast<int>(std::min<long>(blockSize, totalFrames - position));
        if (source)
        {
            // The file may hold fewer frames than it declares. A short read shrinks this block,
            // and an empty one ends the render early, still as a success.
            frames = static_cast<int>(sf_readf_float(source.get(), interleavedSource.data(), frames));
            if (frames <= 0)
                break;
        }
        for (int channel = 0; channel < inputs; ++channel)
        {
            // With a mono source, inputs 0 and 1 both get channel 0. The test signal has a channel
            // for each input, so there the limit changes nothing.
            int const from = std::min(channel, sourceChannels - 1);
            float* const buffer = inputBuffers.pointers[channel];
            for (int i = 0; i < frames; ++i)
                buffer[i] = source ? interleavedSource[static_cast<std::size_t>(i) * sourceChannels + from]
                                   : TestSignal(from, position + i, sampleRate);
        }
        m_Plugin.Host().SetTimePosition(static_cast<double>(position), sampleRate);
        m_Plugin.ProcessReplacing(inputBuffers.pointers.data(), outputBuffers.pointers.data(), frames);
        // With two outputs, frame 3 of channel 1 lands at index 7.
        for (int channel = 0; channel < outputs; ++channel)
            for (int i = 0; i < frames; ++i)
                interleavedOutput[static_cast<std::size_t>(i) * outputs + channel] = outputBuffers.pointers[channel][i];
        if (sf_writef_float(output.get(), interleavedOutput.data(), frames) != frames)
        {
            m_Plugin.Stop();
            error = "cannot write " + settings.outputPath + ": " + sf_strerror(output.get());
            return false;
        }
        position += frames;
        m_RenderedFrames = position;
    }
    m_Plugin.Stop();
    return true;
}
}
