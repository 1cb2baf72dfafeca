/*
 * Renders audio through hosted plug-ins with CWavRenderer and reads the resulting files back with
 * libsndfile. Each test loads a plug-in into the fixture, fills a CRenderSettings and calls
 * Render; the successful renders are then checked by their samples or by the transport the host
 * was given. The input is either a file written by the test or the renderer's own signal, which
 * TestSignal can recompute for any channel and frame compared here.
 */
#include "VSTTestHost/CWavRenderer.h"

#include "VSTTestHost/CHostedPlugin.h"

#include "Platform/VST2/AudioMasterOpcodes.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace VSTTestHost
{
namespace
{
namespace VELA_TEST_FILE
{
// A Debian dpf-plugins-vst plug-in that exports only the older entry name "main". With
// every band at 0 dB its three bands add up to the input again.
constexpr char kThirdPartyPlugin[] = "/usr/lib/vst/3BandEQ-vst.so";

// Samples lie frame by frame: with two channels, frame 3 of channel 1 is at 3 * 2 + 1 = 7. At does
// no range check, so callers check Frames() first. A sound without channels has 0 frames, which
// avoids a division by zero.
struct CSound
{
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved

    long Frames() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
    float At(long frame, int channel) const { return samples[static_cast<std::size_t>(frame) * channels + channel]; }
};

// Counts in frames, not single samples, so the buffer needs frames times channels. A short read
// gives false, though the sound has been filled in by then.
bool ReadSound(std::string const& path, CSound& sound)
{
    SF_INFO info = {};
    SNDFILE* const file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return false;
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    sound.samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
    sf_count_t const read = sf_readf_float(file, sound.samples.data(), info.frames);
    sf_close(file);
    return read == info.frames;
}

bool WriteSound(std::string const& path, CSound const& sound)
{
    SF_INFO info = {};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    // Float samples keep their exact bits in the file, which lets the mono test compare with plain
    // equality.
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* const file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    sf_count_t const written = sf_writef_float(file, sound.samples.data(), sound.Frames());
    sf_close(file);
    return written == sound.Frames();
}

class CWavRendererTest : public testing::Test
{
protected:
    // The process id keeps test runs side by side from sharing files. The path is noted before any
    // file exists; for one that never gets written, unlink just fails and its result is ignored.
    std::string TempPath(char const* name)
    {
        std::string const path = testing::TempDir() + "vst-test-host-" + std::to_string(getpid()) + "-" + name;
        m_Files.push_back(path);
        return path;
    }

    void TearDown() override
    {
        for (std::string const& path : m_Files)
            unlink(path.c_str());
    }

    void Load(char const* path)
    {
        std::string error;
        ASSERT_TRUE(m_Plugin.Load(path, error)) << error;
    }

    std::vector<std::string> m_Files;
    CHostedPlugin m_Plugin;
};

TEST_F(CWavRendererTest, GeneratedSignalRendersThroughThePluginIntoAWavFile)
{
    Load(VELA_TINY_VST_EFFECT);
    m_Plugin.SetParameter(0, 0.5f);
    CRenderSettings settings;
    settings.outputPath = TempPath("generated.wav");
    // 0.1 s at 22050 Hz is 2205 frames: 22 blocks of 100 and a last one of 5.
    settings.seconds = 0.1;
    settings.sampleRate = 22050;
    settings.blockSize = 100; // not a divisor of the length: the last block is short

    CWavRenderer renderer(m_Plugin);
    std::string error;
    ASSERT_TRUE(renderer.Render(settings, error)) << error;

    CSound output;
    ASSERT_TRUE(ReadSound(settings.outputPath, output));
    EXPECT_EQ(22050, output.sampleRate);
    EXPECT_EQ(2, output.channels);
    ASSERT_EQ(2205, output.Frames());
    EXPECT_EQ(2205, renderer.GetRenderedFrames());
    // Covers the first frames, both sides of the first block boundary (99 and 100) and the very
    // last frame, which lies in the short block.
    for (long frame : {0L, 1L, 99L, 100L, 1234L, 2204L})
    {
        SCOPED_TRACE(frame);
        EXPECT_FLOAT_EQ(0.5f * CWavRenderer::TestSignal(0, frame, 22050), output.At(frame, 0));
        EXPECT_FLOAT_EQ(0.5f * CWavRenderer::TestSignal(1, frame, 22050), output.At(frame, 1));
    }
    EXPECT_FALSE(m_Plugin.IsStarted());
}

TEST_F(CWavRendererTest, MonoInputFileFeedsEveryPluginInputAtTheFilesRate)
{
    Load(VELA_TINY_VST_EFFECT);
    CSound input;
    input.sampleRate = 8000;
    input.channels = 1;
    // A ramp from -0.5 to 0.48 that repeats every 50 frames. The step of 77 used below is no
    // multiple of 50, so the checked frames fall on different points of the ramp.
    for (int i = 0; i < 1000; ++i)
        input.samples.push_back(static_cast<float>(i % 50) / 50.0f - 0.5f);
    CRenderSettings settings;
    settings.inputPath = TempPath("mono-input.wav");
    settings.outputPath = TempPath("mono-output.wav");
    ASSERT_TRUE(WriteSound(settings.inputPath, input));

    // Neither rate nor length is set, so the 8000 Hz and 1000 frames must come from the file. The
    // gain is not set either: the comparison relies on the plug-in starting with one that leaves
    // samples unchanged.
    CWavRenderer renderer(m_Plugin);
    std::string error;
    ASSERT_TRUE(renderer.Render(settings, error)) << error;

    CSound output;
    ASSERT_TRUE(ReadSound(settings.outputPath, output));
    EXPECT_EQ(8000, output.sampleRate);
    ASSERT_EQ(1000, output.Frames());
    for (long frame = 0; frame < 1000; frame += 77)
    {
        SCOPED_TRACE(frame);
        EXPECT_EQ(input.At(frame, 0), output.At(frame, 0));
        EXPECT_EQ(input.At(frame, 0), output.At(frame, 1));
    }
}

TEST_F(CWavRendererTest, ScriptedTransportFollowsTheBlocks)
{
    Load(VELA_TINY_VST_EFFECT);
    // Starts from a zeroed record, so the position and rate read below must have been written
    // during the rendering.
    m_Plugin.Host().SetTimeInfo(Platform::VST2::VstTimeInfo{});
    CRenderSettings settings;
    settings.outputPath = TempPath("transport.wav");
    settings.seconds = 1.0;
    settings.sampleRate = 1000;
    // 1000 frames in blocks of 256 start at 0, 256, 512 and 768; the last block holds 232.
    settings.blockSize = 256;

    CWavRenderer renderer(m_Plugin);
    std::string error;
    ASSERT_TRUE(renderer.Render(settings, error)) << error;

    // The host answers this opcode with an address carried in an integer, hence the cast.
    auto const* const info = reinterpret_cast<Platform::VST2::VstTimeInfo const*>(
        m_Plugin.Host().Answer(Platform::VST2::audioMasterGetTime, 0, 0, nullptr, 0.0f));
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(768.0, info->samplePos); // the start of the fourth and last block
    EXPECT_EQ(1000.0, info->sampleRate);
    // Four requests come from the plug-in, one for each block, and the fifth is the Answer call
    // above, which is recorded too.
    EXPECT_EQ(5u, m_Plugin.Host().GetCalls(Platform::VST2::audioMasterGetTime).size());
}

TEST_F(CWavRendererTest, RenderingFailsWithAMessageForFilesThatCannotBeUsed)
{
    Load(VELA_TINY_VST_EFFECT);
    CWavRenderer renderer(m_Plugin);
    std::string error;
    CRenderSettings settings;

    settings.inputPath = TempPath("missing-input.wav");
    settings.outputPath = TempPath("unused.wav");
    EXPECT_FALSE(renderer.Render(settings, error));
    EXPECT_NE(std::string::npos, error.find("cannot read")) << error;

    // An empty input path selects the generated signal, so this time the output is what fails.
    settings.inputPath.clear();
    settings.outputPath = "/nonexistent/folder/output.wav";
    EXPECT_FALSE(renderer.Render(settings, error));
    EXPECT_NE(std::string::npos, error.find("cannot write")) << error;

    settings.outputPath = TempPath("bad-block.wav");
    settings.blockSize = 0;
    EXPECT_FALSE(renderer.Render(settings, error));

    // The settings still hold the block size of 0, so the message also shows that a missing
    // plug-in is reported ahead of bad settings.
    CHostedPlugin empty;
    CWavRenderer nothing(empty);
    EXPECT_FALSE(nothing.Render(settings, error));
    EXPECT_EQ("no plug-in is loaded", error);
}

TEST_F(CWavRendererTest, TestHostRendersThroughAThirdPartyDpfPlugin)
{
    ASSERT_EQ(0, access(kThirdPartyPlugin, R_OK))
        << kThirdPartyPlugin << " is missing: scripts/install-deps installs dpf-plugins-vst";
    Load(kThirdPartyPlugin);
    EXPECT_EQ("3 Band EQ", m_Plugin.GetEffectName());
    CRenderSettings settings;
    settings.outputPath = TempPath("dpf.wav");
    // At the default 44100 Hz this gives the 11025 frames expected below.
    settings.seconds = 0.25;

    CWavRenderer renderer(m_Plugin);
    std::string error;
    ASSERT_TRUE(renderer.Render(settings, error)) << error;

    CSound output;
    ASSERT_TRUE(ReadSound(settings.outputPath, output));
    ASSERT_EQ(2, output.channels);
    ASSERT_EQ(11025, output.Frames());
    // Flat bands: after the filters settle, the output follows the input closely.
    double error2 = 0.0;
    double signal2 = 0.0;
    for (long frame = 1000; frame < output.Frames(); ++frame)
        for (int channel = 0; channel < 2; ++channel)
        {
            double const expected = CWavRenderer::TestSignal(channel, frame, 44100);
            double const difference = output.At(frame, channel) - expected;
            error2 += difference * difference;
            signal2 += expected * expected;
        }
    EXPECT_GT(signal2, 0.0);
    // The squared error is set against the squared signal, so the limit does not depend on
    // loudness or length: 1e-3 means the error lies at least 30 dB below the signal.
    EXPECT_LT(error2 / signal2, 1e-3);
}
}
}
}
