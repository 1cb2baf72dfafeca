// Real plug-ins hosted end to end: the project's own chorus, compared with the test host's
// rendering, and a third-party plug-in found through the VST search list.
#include "Support/CAudioChannels.h"
#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"
#include "VSTTestHost/CHostedPlugin.h"
#include "VSTTestHost/CWavRenderer.h"
#include "Vela/Audio/PluginHost/VSTFolders.h"
#include "Vela/Audio/VSTHost/VSTPluginLoading.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::VSTHost;
using Vela::Testing::CAudioChannels;

constexpr int kSampleRate = 44100;
constexpr int kBlockSize = 512;
// 24 blocks of 512 make 12288 frames, a little over a quarter of a second at 44100.
constexpr int kBlocks = 24;
constexpr char kThirdPartyPlugin[] = "3BandEQ-vst";

// Turns a block and an offset into one running frame number, so the signal goes on unbroken across
// blocks: block 2, offset 5 is frame 1029. Both renderers and RelativeError take their input from
// here, which is what makes their results comparable.
float Input(int channel, int block, int i)
{
    return VSTTestHost::CWavRenderer::TestSignal(channel, static_cast<long>(block) * kBlockSize + i, kSampleRate);
}

// Every output channel of kBlocks blocks of the test signal through the hosted processor.
std::vector<std::vector<float>> RenderHosted(Vela::Audio::Plugin::IAudioProcessor& processor, int inputs, int outputs)
{
    // The processor must know the rate and the largest block before it starts; each Process call
    // below then uses exactly that block size.
    Vela::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = kBlockSize;
    processor.Initialize(setup, kSampleRate);
    processor.StartProcessing();
    // One pair of buffers serves all blocks: the input is refilled before each Process call and
    // the output copied away after it.
    CAudioChannels in(inputs, kBlockSize);
    CAudioChannels out(outputs, kBlockSize);
    std::vector<std::vector<float>> rendered(static_cast<std::size_t>(outputs));
    for (int block = 0; block < kBlocks; ++block)
    {
        for (int c = 0; c < inputs; ++c)
        {
            for (int i = 0; i < kBlockSize; ++i)
                in.At(c, i) = Input(c, block, i);
        }
        processor.Process({in.Get(), out.Get(), kBlockSize, nullptr, nullptr, nullptr});
        for (int c = 0; c < outputs; ++c)
        {
            std::vector<float> const samples = out.Channel(c);
            // Appending keeps each channel as one continuous run, so that sample n of the result
            // is frame n of the signal. It must happen before the next Process call overwrites the
            // buffer.
            rendered[static_cast<std::size_t>(c)].insert(rendered[static_cast<std::size_t>(c)].end(), samples.begin(),
                                                         samples.end());
        }
    }
    processor.StopProcessing();
    return rendered;
}

// The same through the test host.
std::vector<std::vector<float>> RenderWithTestHost(VSTTestHost::CHostedPlugin& plugin)
{
    // The channel counts come from the effect itself; the chorus test passes the same two numbers
    // to RenderHosted, so both sides render alike.
    int const inputs = plugin.GetEffect()->numInputs;
    int const outputs = plugin.GetEffect()->numOutputs;
    plugin.Start(kSampleRate, kBlockSize);
    std::vector<std::vector<float>> in(static_cast<std::size_t>(inputs), std::vector<float>(kBlockSize));
    std::vector<std::vector<float>> out(static_cast<std::size_t>(outputs), std::vector<float>(kBlockSize));
    // The effect wants arrays of channel pointers. They are collected once, after the buffers have
    // their final size; resizing a channel later would leave its pointer dangling.
    std::vector<float*> inPointers;
    std::vector<float*> outPointers;
    for (std::vector<float>& channel : in)
        inPointers.push_back(channel.data());
    for (std::vector<float>& channel : out)
        outPointers.push_back(channel.data());
    std::vector<std::vector<float>> rendered(static_cast<std::size_t>(outputs));
    for (int block = 0; block < kBlocks; ++block)
    {
        for (int c = 0; c < inputs; ++c)
        {
            for (int i = 0; i < kBlockSize; ++i)
                in[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = Input(c, block, i);
        }
        // Replacing means that the effect overwrites the output instead of adding to it, so the
        // buffers need no clearing between blocks.
        plugin.ProcessReplacing(inPointers.data(), outPointers.data(), kBlockSize);
        for (int c = 0; c < outputs; ++c)
            rendered[static_cast<std::size_t>(c)].insert(rendered[static_cast<std::size_t>(c)].end(),
                                                         out[static_cast<std::size_t>(c)].begin(),
                                                         out[static_cast<std::size_t>(c)].end());
    }
    plugin.Stop();
    return rendered;
}

// The energy of the difference between output and input, divided by the energy of the input. An
// exact copy gives 0, and an output at 0.9 times the input gives 0.1 squared, or 0.01. The first 4
// of the 24 blocks are left out, so 20 blocks, or 10240 frames per channel, are compared.
double RelativeError(std::vector<std::vector<float>> const& rendered, int inputs)
{
    double error2 = 0.0;
    double signal2 = 0.0;
    for (std::size_t c = 0; c < rendered.size(); ++c)
    {
        // After the filters settle.
        for (int frame = 4 * kBlockSize; frame < kBlocks * kBlockSize; ++frame)
        {
            // An output without an input of its own is compared with the last input: for mono in
            // and stereo out, output 1 uses min(1, 0) = 0. So inputs must be at least 1, or the
            // channel would be -1. The frame is split back into block and offset: 2053 is block 4,
            // offset 5.
            double const expected =
                Input(std::min(static_cast<int>(c), inputs - 1), frame / kBlockSize, frame % kBlockSize);
            double const difference = rendered[c][static_cast<std::size_t>(frame)] - expected;
            error2 += difference * difference;
            signal2 += expected * expected;
        }
    }
    // Without any input energy the ratio has no meaning; 1.0 avoids the division by zero.
    return signal2 > 0.0 ? error2 / signal2 : 1.0;
}

TEST(HostedPluginInteropTest, TheChorusHostedHereSoundsAsInTheTestHost)
{
    std::string error;
    VSTTestHost::CHostedPlugin reference;
    ASSERT_TRUE(reference.Load(VELA_CHORUS_MONO, error)) << error;
    Vela::Core::CCharString failure;
    std::unique_ptr<CVSTPluginAdapter> const hosted = LoadVSTPlugin(VELA_CHORUS_MONO, 0, &failure);
    // The message must be read only after the load, which fills it when it returns null.
    ASSERT_NE(nullptr, hosted) << failure.GetString();

    EXPECT_EQ(reference.GetEffectName(), hosted->GetProductInfo().GetName());
    EXPECT_EQ(reference.GetVendorString(), hosted->GetProductInfo().GetVendor());
    EXPECT_EQ(reference.GetProductString(), hosted->GetProductInfo().GetComment());
    EXPECT_EQ(reference.GetEffect()->uniqueID, hosted->GetUniqueID());
    Vela::Audio::Plugin::IAudioProcessor& processor = hosted->GetAudioProcessor();
    // Fatal on a mismatch, because the loop below uses one index for both hosts.
    ASSERT_EQ(reference.GetParameterCount(), processor.GetParams().GetCount());
    for (int i = 0; i < processor.GetParams().GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(reference.GetParameterName(i), processor.GetParams().GetAt(i).GetInfo().GetName());
        // Gives each parameter a different value from 0.2 up to just below 0.8, so that mixed-up
        // indices would be heard. With four parameters the values are 0.2, 0.35, 0.5 and 0.65.
        float const value = 0.2f + 0.6f * static_cast<float>(i) / static_cast<float>(reference.GetParameterCount());
        // Both hosts get the same float, and all parameters are set before either one renders.
        reference.SetParameter(i, value);
        processor.SetParamValue(i, value);
    }

    std::vector<std::vector<float>> const expected = RenderWithTestHost(reference);
    std::vector<std::vector<float>> const rendered =
        RenderHosted(processor, reference.GetEffect()->numInputs, reference.GetEffect()->numOutputs);
    ASSERT_EQ(expected.size(), rendered.size());
    // Not a pass-through nor silence: the chorus is heard.
    double const change = RelativeError(rendered, reference.GetEffect()->numInputs);
    // A plain copy of the input would give 0 and fail here.
    EXPECT_GT(change, 1e-3);
    // Catches an output that has grown far beyond its input.
    EXPECT_LT(change, 10.0);
    for (std::size_t c = 0; c < expected.size(); ++c)
    {
        SCOPED_TRACE(c);
        // Samples must be equal to the last bit, with no tolerance. That holds only while both
        // renderers feed the same signal, rate, block size and parameter values, so a change to
        // one renderer must be made in the other too.
        EXPECT_EQ(expected[c], rendered[c]);
    }
}

TEST(HostedPluginInteropTest, AThirdPartyPluginFoundInTheSearchListLoadsProcessesAndKeepsItsState)
{
    Vela::Testing::CTemporaryFolder const folder;
    Vela::Testing::CScopedEnvironment environment;
    // The home folder and both search variables point into a new temporary folder, so plug-ins
    // installed by the user can't be found before the one in the system folder.
    environment.Set("HOME", folder.GetPath());
    environment.Set("VST_PATH", folder / "vst");
    environment.Set("LXVST_PATH", folder / "lxvst");
    Vela::Core::CCharString const path = Vela::Audio::PluginHost::FindVSTPlugin(kThirdPartyPlugin);
    // A machine without the plug-in fails the test here instead of skipping it, and the message
    // tells how to get it.
    ASSERT_STREQ("/usr/lib/vst/3BandEQ-vst.so", path.GetString())
        << "3BandEQ-vst is missing: scripts/install-deps installs dpf-plugins-vst";

    // Declared outside the block so that the state outlives the first plug-in, which is gone
    // before the second one is loaded.
    Vela::Serialization::CMemDataObject state;
    {
        Vela::Core::CCharString failure;
        std::unique_ptr<CVSTPluginAdapter> const plugin = LoadVSTPlugin(path, 0, &failure);
        ASSERT_NE(nullptr, plugin) << failure.GetString();
        EXPECT_STREQ("3 Band EQ", plugin->GetProductInfo().GetName());
        Vela::Audio::Plugin::IAudioProcessor& processor = plugin->GetAudioProcessor();
        int const inputs = processor.GetProcessInfo().GetInputs().GetCount();
        // RelativeError needs at least one input channel to compare with.
        ASSERT_GT(inputs, 0);
        std::vector<std::vector<float>> const rendered =
            RenderHosted(processor, inputs, processor.GetProcessInfo().GetOutputs().GetCount());
        // With its parameters untouched the equaliser passes the signal nearly unchanged. This
        // must be measured before the parameter is set below.
        EXPECT_LT(RelativeError(rendered, inputs), 1e-3);
        ASSERT_GT(processor.GetParams().GetCount(), 0);
        // Set just before saving; the second instance can show this value only if the state
        // carried it over.
        processor.SetParamValue(0, 0.25);
        EXPECT_TRUE(plugin->SerializeTo(state));
    }

    // The failure argument may be left out.
    std::unique_ptr<CVSTPluginAdapter> const again = LoadVSTPlugin(path, 0);
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(again->DeSerializeFrom(state));
    // The tolerance leaves room for rounding on the way through the saved state.
    EXPECT_NEAR(0.25, again->GetAudioProcessor().GetParams().GetAt(0).GetValue(), 1e-6);
}
}
}
