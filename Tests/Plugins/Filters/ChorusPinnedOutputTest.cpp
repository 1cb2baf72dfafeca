// The exact output of both chorus filters over the situations a host puts them in, pinned as
// checksums of the float bits: any change to the per-sample arithmetic, its order or the
// moment a parameter takes effect shows here, however small.
#include "Plugins/Filters/CChorus.h"
#include "Plugins/Filters/CStereoChorus.h"

#include "CFilterDriver.h"
#include "Support/CSampleChecksum.h"
#include "Support/Noise.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using PluginsFilters::CChorus;
using Vela::Testing::Noise;

// How the parameters or the input change during a run. kRateZero and kSilenceThenSound have no
// case in the block loop's switch: the first acts before the loop, the second on the input
// samples.
enum class EMotion
{
    kStill,
    kRampOne,
    kRampAll,
    // Applied at once between two blocks, so no block sees a ramp; kShapeInsideBlock sends the
    // same parameter as a change within the block.
    kShapeBetweenBlocks,
    kShapeInsideBlock,
    kRateZero,
    kSilenceThenSound,
};

enum class ELayout
{
    kSeparate,
    // Input and output share memory, with the channels still one after the other.
    kInPlace,
    kStride2,
};

// Every block size in the table must divide this, since the block count is rounded down: 1, 64,
// 512 and 4096 do. Another size would leave the last frames unprocessed.
int const kFrames = 8192;

// Two values per parameter that a ramp swings between, block after block.
double const g_swing[][2] = {
    {-6.0, 9.0}, {30.0, 100.0}, {80.0, 20.0}, {5.0, 25.0}, {20.0, 100.0}, {0.3, 7.0}, {10.0, 75.0}, {1.0, 0.0},
};
// Rows are looked up by parameter index, so they must follow the parameter order. In the stereo
// filter the Phase row moves Spread.
static_assert(std::size(g_swing) == CChorus::kParamCount, "two values for each parameter");

// One run of both filters, with the checksum each must give. The table fills the fields by
// position, so their order matters.
struct CScenario
{
    char const* name;
    EMotion motion;
    // The ramping parameter of kRampOne.
    int param;
    double rate;
    int block;
    ELayout layout;
    std::uint64_t mono;
    std::uint64_t stereo;
};

// Runs kFrames frames of noise (one noise per channel) through the filter, block by block,
// with the scenario's parameter changes, and sums up every output sample of every channel.
std::uint64_t RunScenario(Vela::Audio::DSP::IFilter& filter, int channels, CScenario const& scenario)
{
    CFilterDriver driver(filter, scenario.rate);
    // A moving oscillator and a deep sweep, so that every part of the path is heard.
    driver.Set(CChorus::kRate, 1.3);
    driver.Set(CChorus::kDepth, 70.0);
    driver.Set(CChorus::kWet, 60.0);
    if (scenario.motion == EMotion::kRateZero)
    {
        driver.Set(CChorus::kRate, 0.0);
        // The stereo filter has Spread in this slot, so it gets Spread 30 where the mono one gets
        // Phase 30. These values replace the earlier ones, as nothing reaches the filter before
        // Apply.
        driver.Set(CChorus::kPhase, 30.0);
        driver.Set(CChorus::kDepth, 100.0);
    }
    driver.Apply();

    int const stride = scenario.layout == ELayout::kStride2 ? 2 : 1;
    // Both noises are made even for a mono filter, which therefore gets the same samples as the
    // left channel of the stereo one.
    std::vector<std::vector<float>> const noise = {Noise(kFrames, 11), Noise(kFrames, 12)};
    // Stride 2 interleaves the channels (a mono filter's second slot holds noise it must not touch).
    std::vector<float> input(static_cast<std::size_t>(kFrames) * 2);
    // The filling is there to be noticed: a sample the filter fails to write enters the checksum
    // as -7.
    std::vector<float> output(input.size(), -7.0f);
    for (int i = 0; i < kFrames; ++i)
    {
        // Frame 3 of the second channel lands at index 7 with stride 2, and at 8192 + 3 = 8195
        // otherwise.
        for (int c = 0; c < 2; ++c)
        {
            float const sample = noise[c][i];
            if (stride == 2)
                input[2 * i + c] = sample;
            else
                input[c * kFrames + i] = sample;
        }
    }
    float* const target = scenario.layout == ELayout::kInPlace ? input.data() : output.data();
    // Distance from a sample to the same frame of the next channel: the neighbouring slot when
    // interleaved, a whole channel otherwise.
    int const channelStep = stride == 2 ? 1 : kFrames;

    Vela::Testing::CSampleChecksum checksum;
    int const blocks = kFrames / scenario.block;
    for (int b = 0; b < blocks; ++b)
    {
        // Even blocks head for the first value of a pair and odd blocks for the second: Gain ramps
        // to -6, then to 9, then back to -6.
        int const swing = b & 1;
        switch (scenario.motion)
        {
        case EMotion::kRampOne:
            // Without an Apply the value stays pending and becomes the end of this block's ramp.
            driver.Set(scenario.param, g_swing[scenario.param][swing]);
            break;
        case EMotion::kRampAll:
            for (int p = 0; p < CChorus::kParamCount; ++p)
                driver.Set(p, g_swing[p][swing]);
            break;
        case EMotion::kShapeBetweenBlocks:
            if (b % 3 == 1)
            {
                // Blocks 1, 4, 7 and so on switch Shape: 1 / 3 is 0, giving 1.0, 4 / 3 is 1,
                // giving 0.0, and 7 / 3 is 2, giving 1.0 again. Apply makes the change take effect
                // before the block starts.
                driver.Set(CChorus::kShape, (b / 3) % 2 == 0 ? 1.0 : 0.0);
                driver.Apply();
            }
            break;
        case EMotion::kShapeInsideBlock:
            driver.Set(CChorus::kShape, g_swing[CChorus::kShape][swing]);
            break;
        default:
            break;
        }
        // A stretch of silence longer than the tail at 44.1 kHz, so that blocks get skipped.
        bool const silent =
            scenario.motion == EMotion::kSilenceThenSound && b * scenario.block >= 1024 && b * scenario.block < 6144;
        // Counted in floats, not frames: block 3 of 64 frames at stride 2 starts at 3 * 64 * 2 =
        // 384.
        std::size_t const offset = static_cast<std::size_t>(b) * scenario.block * stride;
        float* const in = input.data() + offset;
        float* const out = target + offset;
        // With 512-frame blocks this covers blocks 2 to 11, or 5120 frames. The samples are really
        // zeroed, so that the input agrees with the silent flag. Only channels in use are cleared,
        // so a mono filter's second slot keeps its noise.
        if (silent)
        {
            for (int i = 0; i < scenario.block; ++i)
                for (int c = 0; c < channels; ++c)
                    in[i * stride + c * channelStep] = 0.0f;
        }
        if (channels == 1)
            driver.Process({in}, {out}, scenario.block, stride, stride, silent);
        else
            driver.Process({in, in + channelStep}, {out, out + channelStep}, scenario.block, stride, stride, silent);
        // Adds the block's first channel, then its second. The block size therefore changes the
        // order of stereo samples in the sum, but not that of mono ones.
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < scenario.block; ++i)
                checksum.Add(out[i * stride + c * channelStep]);
    }
    return checksum.Get();
}

// The param column counts only for kRampOne and is 0 elsewhere. The two silence scenarios have the
// same mono checksum although block size and stride differ, because the same samples are added in
// the same order. Their stereo checksums differ, as the channels alternate block by block.
CScenario const g_scenarios[] = {
    {"still", EMotion::kStill, 0, 44100.0, 512, ELayout::kSeparate, 0xdd45c01d44972859, 0x8c32dce95f644d6a},
    {"still in place", EMotion::kStill, 0, 48000.0, 64, ELayout::kInPlace, 0x84bf190b536989dd, 0xa08603049f79048a},
    {"still stride 2", EMotion::kStill, 0, 96000.0, 4096, ELayout::kStride2, 0x788ddc00fefb41b1, 0x84abf3c1c0bbea08},
    {"still one-sample blocks", EMotion::kStill, 0, 192000.0, 1, ELayout::kSeparate, 0xcf9b6041ec780556,
     0x7c3d82512b14a22b},
    {"gain ramps", EMotion::kRampOne, CChorus::kGain, 44100.0, 64, ELayout::kSeparate, 0x949f74e9f8972545,
     0x2af5cb08480ff84b},
    {"dry ramps", EMotion::kRampOne, CChorus::kDry, 48000.0, 512, ELayout::kInPlace, 0x4048a3ce6f0e41ea,
     0x677303615a0d9acc},
    {"wet ramps", EMotion::kRampOne, CChorus::kWet, 96000.0, 1, ELayout::kSeparate, 0x4cdff31bdb1bdfb2,
     0xf023f1fb29d416f5},
    {"delay ramps", EMotion::kRampOne, CChorus::kDelay, 192000.0, 64, ELayout::kStride2, 0xda3296d54e56c7d1,
     0xed3b53e2e261c246},
    {"depth ramps", EMotion::kRampOne, CChorus::kDepth, 44100.0, 4096, ELayout::kSeparate, 0x81afd84d92b96ce0,
     0x732919baba17188d},
    {"rate ramps", EMotion::kRampOne, CChorus::kRate, 48000.0, 64, ELayout::kSeparate, 0xc650ec4b7dc167ab,
     0x6699eb9d82c7936a},
    {"phase ramps", EMotion::kRampOne, CChorus::kPhase, 96000.0, 512, ELayout::kSeparate, 0x8b3fad2bb7dcb604,
     0x79d9d0992fabfbe1},
    {"shape ramps", EMotion::kRampOne, CChorus::kShape, 192000.0, 512, ELayout::kInPlace, 0xf41f185878a0d9ce,
     0x60ca32c9cc1c9399},
    {"all ramp", EMotion::kRampAll, 0, 44100.0, 1, ELayout::kSeparate, 0x8f46a8fc5adcd2e5, 0xe0b256d96195fb52},
    {"all ramp in place", EMotion::kRampAll, 0, 48000.0, 64, ELayout::kInPlace, 0xc706d9883087ff6, 0x96b7c733bd6458fc},
    {"all ramp stride 2", EMotion::kRampAll, 0, 96000.0, 512, ELayout::kStride2, 0xfa2781e5ad1c6e2e,
     0xc993adaa88c11d68},
    {"all ramp long blocks", EMotion::kRampAll, 0, 192000.0, 4096, ELayout::kSeparate, 0x2a246e8a16b0a7ad,
     0x9270f6797354fd8e},
    {"shape between blocks", EMotion::kShapeBetweenBlocks, 0, 48000.0, 64, ELayout::kSeparate, 0x2319ad99880c0bb3,
     0x5999d2d583efc11b},
    {"shape inside blocks", EMotion::kShapeInsideBlock, 0, 44100.0, 512, ELayout::kSeparate, 0x8ed5de29e9346041,
     0x1271a03c9e08a5f3},
    {"rate zero", EMotion::kRateZero, 0, 44100.0, 512, ELayout::kSeparate, 0xb8390efad81a5c1c, 0x45797be636f95f8b},
    {"rate zero stride 2", EMotion::kRateZero, 0, 192000.0, 64, ELayout::kStride2, 0xd5d0cfa180ebac60,
     0xc05b995e5107ef1b},
    {"silence then sound", EMotion::kSilenceThenSound, 0, 44100.0, 512, ELayout::kSeparate, 0x850023d76af22c54,
     0xe278b733684bf41d},
    {"silence then sound stride 2", EMotion::kSilenceThenSound, 0, 44100.0, 64, ELayout::kStride2, 0x850023d76af22c54,
     0xbf5ebdabf8b881dd},
};

TEST(ChorusPinnedOutputTest, BothFiltersGiveTheirPinnedSamplesInEveryScenario)
{
    for (CScenario const& scenario : g_scenarios)
    {
        SCOPED_TRACE(scenario.name);
        // New filters for each scenario, so no delay line, oscillator position or parameter value
        // carries over and the table can be reordered freely.
        CChorus mono;
        PluginsFilters::CStereoChorus stereo;
        std::uint64_t const monoSum = RunScenario(mono, 1, scenario);
        std::uint64_t const stereoSum = RunScenario(stereo, 2, scenario);
        // The failure message repeats the sum in hexadecimal, the form used in the table, so the
        // two can be compared directly.
        EXPECT_EQ(scenario.mono, monoSum) << std::hex << "mono 0x" << monoSum;
        EXPECT_EQ(scenario.stereo, stereoSum) << std::hex << "stereo 0x" << stereoSum;
    }
}
}
}
