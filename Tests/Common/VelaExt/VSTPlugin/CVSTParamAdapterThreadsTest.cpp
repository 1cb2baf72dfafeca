#include "HostedEffect.h"

#include "Platform/VST2/PluginEntry.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;

// The host writes parameters from its audio thread while its main thread reads them back:
// values, the bypassed flag and the captured flag cross threads without a lock.
TEST(CVSTParamAdapterThreadsTest, HostWritesOnOneThreadWhileAnotherReadsSeeWholeValues)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    VelaExt::VSTPlugin::CVSTPlug& effect = EffectOf(plugin);
    VelaExt::VSTPlugin::CVSTParamAdapter& level = InputAdapter(plugin, 1);
    constexpr int kRounds = 2000;
    float const initial = effect.getParameter(1);

    std::thread writer(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                effect.setParameter(1, (i % 2) != 0 ? 1.0f : 0.0f);
                effect.setBypass((i % 2) != 0);
            }
        });
    int wholeValues = 0;
    for (int i = 0; i < kRounds; ++i)
    {
        float const normalized = effect.getParameter(1);
        wholeValues += normalized == 0.0f || normalized == 1.0f || normalized == initial ? 1 : 0;
        double const value = level.GetValue();
        EXPECT_TRUE(value == -60.0 || value == 0.0 || value == -6.0) << value;
        char display[32];
        effect.getParameterDisplay(0, display);
        EXPECT_TRUE(std::string(display) == "On" || std::string(display) == "Off") << display;
        level.BeginCapture();
        level.EndCapture();
    }
    writer.join();
    EXPECT_EQ(kRounds, wholeValues);
    EXPECT_FALSE(level.IsCaptured());
}
}
}
