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
    {"still", EMotion::kStill, 0, 44100.0f, 512, false, 0xdee569c591a7dae8, 0xb4d587af0dc6d130},
    {"still in place", EMotion::kStill, 0, 48000.0f, 64, true, 0x1b17a3a94c933399, 0xe72134d9b90f7681},
    {"still long blocks", EMotion::kStill, 0, 96000.0f, 4096, false, 0x39d6f840c904f950, 0xdbfe3afcb3ad710d},
    {"still one-sample blocks", EMotion::kStill, 0, 192000.0f, 1, false, 0xef482cf7b9e079e6, 0x6ac5b2f839e4ea6a},
    {"gain automated", EMotion::kAutomateOne, 1, 44100.0f, 64, false, 0x3a4fcdcd5b1b12f9, 0xe1fc60c8e5ee92f6},
    {"dry automated", EMotion::kAutomateOne, 2, 48000.0f, 512, true, 0x8c4a2b96fc78e093, 0x66a6c520f82f00d9},
    {"wet automated", EMotion::kAutomateOne, 3, 96000.0f, 1, false, 0xdc15fda60ef990be, 0x8429fb265f35119b},
    {"delay automated", EMotion::kAutomateOne, 4, 192000.0f, 64, false, 0x8e0fa5ec6a8a9f8c, 0xb8ccd9030ed3fa3c},
    {"depth automated", EMotion::kAutomateOne, 5, 44100.0f, 4096, false, 0x489bef19372d4bf0, 0xc481406f24d2b1db},
    {"rate automated", EMotion::kAutomateOne, 6, 48000.0f, 64, false, 0x220e4b18dd7d022d, 0x466a482aef8f3984},
    {"phase or spread automated", EMotion::kAutomateOne, 7, 96000.0f, 512, false, 0xae9f1d9a37dbab93,
     0x3906a9f0b01abc53},
    {"shape automated", EMotion::kAutomateOne, 8, 44100.0f, 512, true, 0x15192e88c0df9f51, 0x5f97bf9d0d07a35d},
    {"all automated", EMotion::kAutomateAll, 0, 44100.0f, 1, false, 0x89955625d52e74d1, 0xcfbd611531fdbea2},
    {"all automated in place", EMotion::kAutomateAll, 0, 48000.0f, 64, true, 0x635f1b856a08fa79, 0x9909a3e3922d60d6},
    {"all automated long blocks", EMotion::kAutomateAll, 0, 192000.0f, 4096, false, 0xd0a6218c314b609e,
     0x17ade23302a16c50},
    {"rate zero", EMotion::kRateZero, 0, 44100.0f, 512, false, 0xbdb51fdc585d4da9, 0x211e9b33ee404cac},
    {"silence then sound", EMotion::kSilenceThenSound, 0, 44100.0f, 512, false, 0xa957e05a42b78e02, 0x6a4fd4c810e11484},
    {"silence then sound in place", EMotion::kSilenceThenSound, 0, 44100.0f, 64, true, 0x363a2436c1c08c23,
     0x6fe900d9dc7253d0},
    {"bypass toggles", EMotion::kBypassToggles, 0, 48000.0f, 512, false, 0xb418c8074dacff14, 0x432bd22528b8870f},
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
