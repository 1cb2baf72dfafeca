// The built chorus plug-ins' processing road as a host drives it through the library.

#include "ChorusProducts.h"

#include "Support/CAllocationCounter.h"
#include "VSTTestHost/CHostedPlugin.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/VstEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
constexpr int kBlockSize = 512;
constexpr float kSampleRate = 48000.0f;

// One block of a different sine per channel, going on from the previous block.
void FillInput(std::vector<std::vector<float>>& channels, int block)
{
    for (std::size_t c = 0; c < channels.size(); ++c)
    {
        for (int i = 0; i < kBlockSize; ++i)
        {
            double const t = static_cast<double>(block * kBlockSize + i) / kSampleRate;
            channels[c][static_cast<std::size_t>(i)] =
                static_cast<float>(0.5 * std::sin(2.0 * M_PI * (220.0 + 110.0 * static_cast<double>(c)) * t));
        }
    }
}

std::vector<float*> PointersTo(std::vector<std::vector<float>>& channels)
{
    std::vector<float*> pointers;
    for (auto& channel : channels)
        pointers.push_back(channel.data());
    return pointers;
}

class ChorusPluginProcessingTest : public testing::Test
{
protected:
    static void Load(VSTTestHost::CHostedPlugin& plugin, CChorusProduct const& product, int blockSize = kBlockSize)
    {
        std::string error;
        ASSERT_TRUE(plugin.Load(product.path, error)) << error;
        plugin.Start(kSampleRate, blockSize);
    }
};

// Gain -12 dB and the wet signal off reach the effect in one of four ways, and an 8192-frame
// block follows (Audacity's block). Values that come before the first block after a resume
// hold from its first sample, as no sound was made with the old ones; so does a state that a
// host restores into the running effect. Automation of the running effect ramps over the
// block. With the wet signal off the output is the input times the gain, which the chorus
// reads from a table.
TEST_F(ChorusPluginProcessingTest, ValuesGivenAfterTheResumeOrByAChunkHoldFromTheFirstSampleWhereAutomationRamps)
{
    constexpr int kLongBlock = 8192;
    constexpr float kLevel = 0.5f;
    // -12 dB on the Gain's travel from -20 to +20 dB.
    constexpr float kGainPosition = 0.2f;
    constexpr double kGainDecibels = -12.0;
    // The table's interpolation between its points, with room.
    constexpr double kTableError = 1e-4;
    struct Case
    {
        char const* name;
        // Blocks run at 0 dB with the wet signal off before the values come; none leaves the
        // wet signal at its default.
        int blocksBefore;
        // A suspend and a resume between those blocks and the values.
        bool resumed;
        bool chunk;
        bool ramps;
    };
    Case const cases[] = {
        {"parameters after the first resume", 0, false, false, false},
        {"parameters after a suspend and a resume", 2, true, false, false},
        {"a chunk while running", 2, false, true, false},
        {"automation while running", 2, false, false, true},
    };
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        VSTTestHost::CHostedPlugin source;
        Load(source, product);
        source.SetParameter(kGain, kGainPosition);
        source.SetParameter(kWet, 0.0f);
        std::vector<char> const chunk = source.GetChunk(false);

        for (Case const& c : cases)
        {
            SCOPED_TRACE(c.name);
            VSTTestHost::CHostedPlugin plugin;
            Load(plugin, product, kLongBlock);
            std::size_t const channels = static_cast<std::size_t>(product.channels);
            std::vector<std::vector<float>> input(channels, std::vector<float>(kLongBlock, kLevel));
            std::vector<std::vector<float>> output(channels, std::vector<float>(kLongBlock));
            std::vector<float*> inputPointers = PointersTo(input);
            std::vector<float*> outputPointers = PointersTo(output);
            if (c.blocksBefore > 0)
            {
                plugin.SetParameter(kWet, 0.0f);
                for (int block = 0; block < c.blocksBefore; ++block)
                    plugin.ProcessReplacing(inputPointers.data(), outputPointers.data(), kLongBlock);
                ASSERT_NEAR(kLevel, output[0][0], kLevel * kTableError);
            }
            if (c.resumed)
            {
                plugin.Stop();
                plugin.Start(kSampleRate, kLongBlock);
            }

            if (c.chunk)
            {
                ASSERT_EQ(1, plugin.SetChunk(chunk, false));
            }
            else
            {
                ASSERT_TRUE(plugin.SetParameter(kGain, kGainPosition));
                ASSERT_TRUE(plugin.SetParameter(kWet, 0.0f));
            }
            plugin.ProcessReplacing(inputPointers.data(), outputPointers.data(), kLongBlock);
            double worst = 0.0;
            for (std::size_t channel = 0; channel < channels; ++channel)
            {
                for (int n = 0; n < kLongBlock; ++n)
                {
                    // Sample n plays the values after n of the ramp's steps.
                    double const decibels = c.ramps ? kGainDecibels * n / kLongBlock : kGainDecibels;
                    double const gain = std::pow(10.0, decibels / 20.0);
                    double const error = std::fabs(output[channel][std::size_t(n)] / (kLevel * gain) - 1.0);
                    worst = std::max(worst, error);
                }
            }
            EXPECT_LT(worst, kTableError);
        }
    }
}

TEST_F(ChorusPluginProcessingTest, InPlaceProcessingGivesTheSameOutputAsSeparateBuffers)
{
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        VSTTestHost::CHostedPlugin separate;
        VSTTestHost::CHostedPlugin inPlace;
        Load(separate, product);
        Load(inPlace, product);
        std::size_t const channels = static_cast<std::size_t>(product.channels);
        std::vector<std::vector<float>> input(channels, std::vector<float>(kBlockSize));
        std::vector<std::vector<float>> output(channels, std::vector<float>(kBlockSize));
        std::vector<std::vector<float>> shared(channels, std::vector<float>(kBlockSize));
        std::vector<float*> inputPointers = PointersTo(input);
        std::vector<float*> outputPointers = PointersTo(output);
        std::vector<float*> sharedPointers = PointersTo(shared);
        for (int block = 0; block < 8; ++block)
        {
            FillInput(input, block);
            FillInput(shared, block);
            separate.ProcessReplacing(inputPointers.data(), outputPointers.data(), kBlockSize);
            inPlace.ProcessReplacing(sharedPointers.data(), sharedPointers.data(), kBlockSize);
            for (std::size_t c = 0; c < channels; ++c)
            {
                SCOPED_TRACE(block);
                ASSERT_EQ(output[c], shared[c]) << "channel " << c;
            }
        }
        // The chorus did something: the output is not the input.
        EXPECT_NE(input[0], output[0]);
    }
}

TEST_F(ChorusPluginProcessingTest, EachFactoryPresetInTheDataFolderLoadsAndPlaysAChorus)
{
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        std::filesystem::path const library(product.path);
        std::filesystem::path const folder = library.parent_path() / (library.stem().string() + " data") / "Presets";
        int presets = 0;
        for (std::filesystem::directory_entry const& entry : std::filesystem::directory_iterator(folder))
        {
            SCOPED_TRACE(entry.path().filename().string());
            ++presets;
            // A host's state chunk is the same preset document, read by the same reader.
            std::ifstream file(entry.path(), std::ios::binary);
            std::vector<char> document{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            document.push_back('\0');
            VSTTestHost::CHostedPlugin plugin;
            Load(plugin, product);
            ASSERT_EQ(1, plugin.SetChunk(document, true));
            EXPECT_EQ("Off", plugin.GetParameterDisplay(0));

            std::size_t const channels = static_cast<std::size_t>(product.channels);
            std::vector<std::vector<float>> input(channels, std::vector<float>(kBlockSize));
            std::vector<std::vector<float>> output(channels, std::vector<float>(kBlockSize));
            std::vector<float*> inputPointers = PointersTo(input);
            std::vector<float*> outputPointers = PointersTo(output);
            double level = 0.0;
            double change = 0.0;
            // Half a second, past the longest delay's first pass.
            for (int block = 0; block < 48; ++block)
            {
                FillInput(input, block);
                plugin.ProcessReplacing(inputPointers.data(), outputPointers.data(), kBlockSize);
                for (std::size_t c = 0; c < channels; ++c)
                {
                    for (int i = 0; i < kBlockSize; ++i)
                    {
                        float const out = output[c][std::size_t(i)];
                        ASSERT_TRUE(std::isfinite(out));
                        level += double(out) * out;
                        change += std::fabs(double(out) - input[c][std::size_t(i)]);
                    }
                }
            }
            double const samples = 48.0 * kBlockSize * double(channels);
            // The sines' power is 0.125: the chorus keeps it within a few decibels and changes the sound.
            EXPECT_LT(0.02, level / samples);
            EXPECT_GT(0.5, level / samples);
            EXPECT_LT(0.05, change / samples);
        }
        EXPECT_EQ(5, presets);
    }
}

TEST_F(ChorusPluginProcessingTest, SteadyProcessingWithMIDIAndMovingParametersAllocatesNothing)
{
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        VSTTestHost::CHostedPlugin plugin;
        Load(plugin, product);
        std::size_t const channels = static_cast<std::size_t>(product.channels);
        std::vector<std::vector<float>> input(channels, std::vector<float>(kBlockSize));
        std::vector<std::vector<float>> output(channels, std::vector<float>(kBlockSize));
        std::vector<float*> inputPointers = PointersTo(input);
        std::vector<float*> outputPointers = PointersTo(output);
        Platform::VST2::AEffect* const effect = plugin.GetEffect();

        // A control change and a note for every block, in a list the host owns.
        Platform::VST2::VstMidiEvent events[2] = {};
        for (auto& event : events)
        {
            event.type = Platform::VST2::kVstMidiType;
            event.byteSize = sizeof(Platform::VST2::VstMidiEvent);
        }
        events[0].midiData[0] = static_cast<char>(0xB0);
        events[0].midiData[1] = 7;
        events[1].midiData[0] = static_cast<char>(0x90);
        events[1].midiData[1] = 60;
        struct
        {
            Platform::VST2::VstInt32 numEvents;
            Platform::VST2::VstIntPtr reserved;
            Platform::VST2::VstEvent* events[2];
        } list{2,
               0,
               {reinterpret_cast<Platform::VST2::VstEvent*>(&events[0]),
                reinterpret_cast<Platform::VST2::VstEvent*>(&events[1])}};

        {
            // The count sees the library's own allocations: a parameter's text is made on
            // the heap.
            Vela::Testing::CAllocationCounter counter;
            plugin.GetParameterDisplay(1);
            ASSERT_GT(counter.GetCount(), 0);
        }
        long allocations = 0;
        // The first blocks may size what the engine keeps; steady state follows.
        for (int block = 0; block < 400; ++block)
        {
            FillInput(input, block);
            // The host moves the gain and the delay before every block.
            float const position = (block & 1) != 0 ? 0.75f : 0.25f;
            plugin.SetParameter(1, position);
            plugin.SetParameter(4, position);
            events[0].midiData[2] = static_cast<char>(block % 128);
            Vela::Testing::CAllocationCounter counter;
            effect->dispatcher(effect, Platform::VST2::effProcessEvents, 0, 0, &list, 0.0f);
            effect->processReplacing(effect, inputPointers.data(), outputPointers.data(), kBlockSize);
            if (block >= 100)
                allocations += counter.GetCount();
        }
        EXPECT_EQ(0, allocations);
    }
}
}
}
