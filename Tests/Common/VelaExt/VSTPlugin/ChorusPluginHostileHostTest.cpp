// The built chorus plug-ins under a host that announces absurd sample rates and block sizes and
// sends samples that are not numbers.

#include "ChorusProducts.h"

#include "Support/CAllocationCounter.h"
#include "Support/Noise.h"
#include "VSTTestHost/CHostedPlugin.h"

#include "Platform/VST2/AEffectOpcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Platform::VST2::VstInt32;

// Far above what one set-up of either chorus needs at 768 kHz (two 256 KB delay lines and the
// block buffers for 8192 frames), far below what a delay line or a buffer sized from an absurd
// rate or block size would take.
constexpr long long kSetUpBytesLimit = 4ll * 1024 * 1024;

// The host's buffers: one channel after another, the same frames for every channel.
class CHostBuffers
{
public:
    CHostBuffers(int channels, std::vector<float> const& frames)
        : m_Input(static_cast<std::size_t>(channels), frames)
        , m_Output(static_cast<std::size_t>(channels), std::vector<float>(frames.size()))
    {
        for (auto& channel : m_Input)
            m_InputPointers.push_back(channel.data());
        for (auto& channel : m_Output)
            m_OutputPointers.push_back(channel.data());
    }

    // Frames first to first + count of every channel, as one block.
    void Process(VSTTestHost::CHostedPlugin& plugin, int first, int count)
    {
        std::vector<float*> inputs, outputs;
        for (std::size_t c = 0; c < m_Input.size(); ++c)
        {
            inputs.push_back(m_InputPointers[c] + first);
            outputs.push_back(m_OutputPointers[c] + first);
        }
        plugin.ProcessReplacing(inputs.data(), outputs.data(), count);
    }

    std::vector<std::vector<float>> const& GetOutput() const { return m_Output; }

private:
    std::vector<std::vector<float>> m_Input;
    std::vector<std::vector<float>> m_Output;
    std::vector<float*> m_InputPointers;
    std::vector<float*> m_OutputPointers;
};

bool IsFinite(std::vector<std::vector<float>> const& channels)
{
    for (auto const& channel : channels)
        for (float const sample : channel)
            if (!std::isfinite(sample))
                return false;
    return true;
}

class ChorusPluginHostileHostTest : public testing::Test
{
protected:
    static void Load(VSTTestHost::CHostedPlugin& plugin, CChorusProduct const& product, float sampleRate = 44100.0f)
    {
        std::string error;
        ASSERT_TRUE(plugin.Load(product.path, error)) << error;
        plugin.Start(sampleRate, 512);
    }
};

TEST_F(ChorusPluginHostileHostTest, SampleRatesOutsideEightTo768KilohertzKeepThePreviousRate)
{
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    // The tail is the delay line: 80 ms at the rate in effect, rounded up to a power of two. It
    // never shrinks below the 4096 samples of the rate an effect is made at (44.1 kHz), so the
    // rates taken are those that need more.
    struct Case
    {
        float rate;
        VstInt32 tail;
    };
    Case const cases[] = {
        {96000.0f, 8192}, {768000.0f, 65536}, {768001.0f, 4096}, {1e9f, 4096}, {3.4e38f, 4096}, {7999.0f, 4096},
        {0.0f, 4096},     {-44100.0f, 4096},  {nan, 4096},       {inf, 4096},  {1.0f, 4096},
    };
    for (CChorusProduct const& product : kChorusProducts)
    {
        for (Case const& c : cases)
        {
            SCOPED_TRACE(testing::Message() << product.name << " at " << c.rate);
            VSTTestHost::CHostedPlugin plugin;
            Load(plugin, product, 8000.0f);
            long long bytes = 0;
            {
                Vela::Testing::CAllocationCounter const counter;
                plugin.Start(c.rate, 512);
                bytes = counter.GetBytes();
            }
            EXPECT_LE(bytes, kSetUpBytesLimit);
            EXPECT_EQ(c.tail, plugin.Dispatch(Platform::VST2::effGetTailSize));
            CHostBuffers buffers(product.channels, Vela::Testing::Noise(512));
            buffers.Process(plugin, 0, 512);
            EXPECT_TRUE(IsFinite(buffers.GetOutput()));
        }
    }
}

TEST_F(ChorusPluginHostileHostTest, AnnouncedBlockSizeNeverSizesMoreThanTheEnginesLongestBlock)
{
    VstInt32 const sizes[] = {std::numeric_limits<VstInt32>::max(), 1 << 24, 8193, 8192, 1, 0, -1,
                              std::numeric_limits<VstInt32>::min()};
    for (CChorusProduct const& product : kChorusProducts)
    {
        VSTTestHost::CHostedPlugin plugin;
        Load(plugin, product);
        for (VstInt32 const size : sizes)
        {
            SCOPED_TRACE(testing::Message() << product.name << " announcing " << size);
            long long bytes = 0;
            {
                Vela::Testing::CAllocationCounter const counter;
                plugin.Start(768000.0f, size);
                bytes = counter.GetBytes();
            }
            EXPECT_LE(bytes, kSetUpBytesLimit);
            CHostBuffers buffers(product.channels, Vela::Testing::Noise(1000));
            buffers.Process(plugin, 0, 1000);
            EXPECT_TRUE(IsFinite(buffers.GetOutput()));
        }
    }
}

TEST_F(ChorusPluginHostileHostTest, BlockLongerThanTheEnginesLongestSoundsLikeItsFramesInBlocksOfThatLength)
{
    int const longest = 8192;
    int const frames = 3 * longest + 300;
    std::vector<float> const input = Vela::Testing::Noise(frames, 11);
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        VSTTestHost::CHostedPlugin whole, sliced;
        Load(whole, product);
        Load(sliced, product);
        // Both hosts change a parameter before the block, so that a ramp runs in it.
        whole.SetParameter(5, 0.9f);
        sliced.SetParameter(5, 0.9f);

        CHostBuffers wholeBuffers(product.channels, input);
        wholeBuffers.Process(whole, 0, frames);
        CHostBuffers slicedBuffers(product.channels, input);
        for (int first = 0; first < frames; first += longest)
            slicedBuffers.Process(sliced, first, std::min(longest, frames - first));
        EXPECT_EQ(slicedBuffers.GetOutput(), wholeBuffers.GetOutput());
        EXPECT_TRUE(IsFinite(wholeBuffers.GetOutput()));
    }
}

TEST_F(ChorusPluginHostileHostTest, OutputIsFiniteFromTheFirstCleanSampleAfterANaNAndABlockOfInfinities)
{
    std::vector<float> frames = Vela::Testing::Noise(8 * 512, 13);
    frames[700] = std::numeric_limits<float>::quiet_NaN();
    std::fill(frames.begin() + 2 * 512, frames.begin() + 3 * 512, std::numeric_limits<float>::infinity());
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        VSTTestHost::CHostedPlugin plugin;
        Load(plugin, product);
        CHostBuffers buffers(product.channels, frames);
        for (int first = 0; first < static_cast<int>(frames.size()); first += 512)
            buffers.Process(plugin, first, 512);
        for (auto const& channel : buffers.GetOutput())
        {
            for (std::size_t i = 0; i < channel.size(); ++i)
            {
                if (std::isfinite(frames[i]))
                {
                    ASSERT_TRUE(std::isfinite(channel[i])) << "frame " << i;
                }
            }
        }
    }
}
}
}
