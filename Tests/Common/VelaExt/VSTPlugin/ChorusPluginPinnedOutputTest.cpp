// The exact output of the built chorus plug-ins as a host drives them, pinned as checksums of
// the float bits: the engine's and the effect's road may change how it works, never a sample.
#include "CHostedChorus.h"
#include "Support/CSampleChecksum.h"
#include "Support/Noise.h"

#include <cstdint>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Testing::Noise;

enum class EMotion
{
    kStill,
    kAutomateOne,
    kAutomateAll,
    kRateZero,
    kSilenceThenSound,
    kBypassToggles,
};

int const kFrames = 8192;
// Host indices: the bypass, then the filter's eight parameters.
int const kFirstParameter = 1;
int const kShapeParameter = 8;
int const kRateParameter = 6;

struct CScenario
{
    char const* name;
    EMotion motion;
    // The automated host parameter of kAutomateOne.
    int parameter;
    float rate;
    int block;
    bool inPlace;
    std::uint64_t mono;
    std::uint64_t stereo;
};

// The position an automated parameter takes in a block: Shape flips between its two
// values, the others swing across their range.
float Swing(int parameter, int block)
{
    if (parameter == kShapeParameter)
        return (block & 1) != 0 ? 0.0f : 1.0f;
    return (block & 1) != 0 ? 0.2f + 0.05f * static_cast<float>(parameter)
                            : 0.9f - 0.04f * static_cast<float>(parameter);
}

class ChorusPluginPinnedOutputTest : public CHostedChorus
{
protected:
    std::uint64_t RunScenario(char const* path, int channels, CScenario const& scenario)
    {
        VSTTestHost::CHostedPlugin* const plugin = Load(path);
        if (plugin == nullptr)
            return 0;
        plugin->Start(scenario.rate, scenario.block);
        // A moving oscillator, so that every part of the path is heard.
        plugin->SetParameter(kRateParameter, 0.4f);
        if (scenario.motion == EMotion::kRateZero)
            plugin->SetParameter(kRateParameter, 0.0f);

        std::vector<std::vector<float>> input = {Noise(kFrames, 21), Noise(kFrames, 22)};
        std::vector<std::vector<float>> output(2, std::vector<float>(kFrames, -7.0f));
        std::vector<std::vector<float>>& target = scenario.inPlace ? input : output;

        Vela::Testing::CSampleChecksum checksum;
        int const blocks = kFrames / scenario.block;
        for (int b = 0; b < blocks; ++b)
        {
            if (scenario.motion == EMotion::kAutomateOne)
                plugin->SetParameter(scenario.parameter, Swing(scenario.parameter, b));
            else if (scenario.motion == EMotion::kAutomateAll)
                for (int p = kFirstParameter; p <= kShapeParameter; ++p)
                    plugin->SetParameter(p, Swing(p, b));
            else if (scenario.motion == EMotion::kBypassToggles && b % 5 == 2)
                plugin->SetParameter(0, (b / 5) % 2 == 0 ? 1.0f : 0.0f);
            std::size_t const offset = static_cast<std::size_t>(b) * scenario.block;
            // Silence longer than the tail at 44.1 kHz, so that the filter skips blocks.
            if (scenario.motion == EMotion::kSilenceThenSound && offset >= 1024 && offset < 6144)
                for (int c = 0; c < channels; ++c)
                    std::fill_n(input[c].data() + offset, scenario.block, 0.0f);
            float* ins[2] = {input[0].data() + offset, input[1].data() + offset};
            float* outs[2] = {target[0].data() + offset, target[1].data() + offset};
            plugin->ProcessReplacing(ins, outs, scenario.block);
        }
        for (int c = 0; c < channels; ++c)
            for (float sample : target[c])
                checksum.Add(sample);
        return checksum.Get();
    }
};

CScenario const g_scenarios[] = {
    {"still", EMotion::kStill, 0, 44100.0f, 512, false, 0xde6fdb534f119eb8, 0x1fb1608880d5cbcf},
    {"still in place", EMotion::kStill, 0, 48000.0f, 64, true, 0x759648b0c5b0e506, 0x534363a36597c13e},
    {"still long blocks", EMotion::kStill, 0, 96000.0f, 4096, false, 0x6f501e2c32ca28a2, 0x69c5316a45f0fc20},
    {"still one-sample blocks", EMotion::kStill, 0, 192000.0f, 1, false, 0x379d94096c396a17, 0x98e66e76951d54d6},
    {"gain automated", EMotion::kAutomateOne, 1, 44100.0f, 64, false, 0xbf60cd30c0882129, 0x91a6fc2018101ee7},
    {"dry automated", EMotion::kAutomateOne, 2, 48000.0f, 512, true, 0xe37a7cd7f55763ae, 0x51dbcd9e5e36d7aa},
    {"wet automated", EMotion::kAutomateOne, 3, 96000.0f, 1, false, 0x76b128e8fc864a36, 0xe1bcd3b312332b37},
    {"delay automated", EMotion::kAutomateOne, 4, 192000.0f, 64, false, 0x803fde29dca72733, 0x4ff75b02efbc79ec},
    {"depth automated", EMotion::kAutomateOne, 5, 44100.0f, 4096, false, 0x9f0502a534942ad6, 0x84bc7d6a46abdfa0},
    {"rate automated", EMotion::kAutomateOne, 6, 48000.0f, 64, false, 0x6c8076e51d733e77, 0x1fa43edfdb531e4e},
    {"phase or spread automated", EMotion::kAutomateOne, 7, 96000.0f, 512, false, 0xeece18774183d420,
     0x50bed25403007c61},
    {"shape automated", EMotion::kAutomateOne, 8, 44100.0f, 512, true, 0x560eb7b1b56bbe6e, 0xf819974ab281a646},
    {"all automated", EMotion::kAutomateAll, 0, 44100.0f, 1, false, 0xa3515114982d6780, 0x9b35b3ff14b9c1dc},
    {"all automated in place", EMotion::kAutomateAll, 0, 48000.0f, 64, true, 0xc3cb7c0a0db3e4a1, 0x5bb0b8e788ebf62c},
    {"all automated long blocks", EMotion::kAutomateAll, 0, 192000.0f, 4096, false, 0x30c2e9f0480f4403,
     0x742e43e7f33c9a2c},
    {"rate zero", EMotion::kRateZero, 0, 44100.0f, 512, false, 0x98dd6620a6b91147, 0x07cd5cdbf9f9474b},
    // The same samples: the block size and processing in place change none, as the Rate set
    // after the resume holds from the first block's first sample.
    {"silence then sound", EMotion::kSilenceThenSound, 0, 44100.0f, 512, false, 0xfbb44bf06cb2e677, 0x0b7919d86eae7f77},
    {"silence then sound in place", EMotion::kSilenceThenSound, 0, 44100.0f, 64, true, 0xfbb44bf06cb2e677,
     0x0b7919d86eae7f77},
    {"bypass toggles", EMotion::kBypassToggles, 0, 48000.0f, 512, false, 0x1f1767b91edd291b, 0xf5f407d8fe75ab35},
};

TEST_F(ChorusPluginPinnedOutputTest, BothPluginsGiveTheirPinnedSamplesInEveryScenario)
{
    for (CScenario const& scenario : g_scenarios)
    {
        SCOPED_TRACE(scenario.name);
        std::uint64_t const monoSum = RunScenario(VELA_CHORUS_MONO, 1, scenario);
        std::uint64_t const stereoSum = RunScenario(VELA_CHORUS_STEREO, 2, scenario);
        EXPECT_EQ(scenario.mono, monoSum) << std::hex << "mono 0x" << monoSum;
        EXPECT_EQ(scenario.stereo, stereoSum) << std::hex << "stereo 0x" << stereoSum;
    }
}
}
}
