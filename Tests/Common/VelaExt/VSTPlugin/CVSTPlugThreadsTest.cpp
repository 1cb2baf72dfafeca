#include "HostedEffect.h"

#include "Platform/VST2/PluginEntry.h"
#include "Support/CThreadBreachRecorder.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;

// A processing call that finds the engine shut down answers with silence and leaves early:
// the processing lock it took is free again for the host's other thread. (Were it kept, the
// host thread below would wait for ever.)
TEST(CVSTPlugThreadsTest, AProcessingCallAfterShutdownLeavesSilenceAndReleasesTheProcessingLock)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    VelaExt::VSTPlugin::CVSTPlug& effect = EffectOf(plugin);
    effect.GetEngine().Shutdown();

    std::vector<float> left(32, 0.5f);
    std::vector<float> right(32, 0.5f);
    float* channels[] = {left.data(), right.data()};
    std::thread audio([&] { effect.processReplacing(channels, channels, 32); });
    audio.join();
    EXPECT_EQ(std::vector<float>(32, 0.0f), left);
    EXPECT_EQ(std::vector<float>(32, 0.0f), right);

    std::atomic<bool> taken{false};
    std::thread host(
        [&]
        {
            VelaExt::VSTPlugin::CVSTPlug::CEngine::CProcessingScope const processing(effect.GetEngine());
            taken.store(true);
        });
    host.join();
    EXPECT_TRUE(taken.load());
}

// The first block claims the audio thread for the engine: a block from another thread is a
// broken rule that debug builds report, until a suspend and resume lets the host choose its
// audio thread again.
TEST(CVSTPlugThreadsTest, ABlockFromASecondThreadIsReportedUntilTheHostResumesTheEffect)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    VelaExt::VSTPlugin::CVSTPlug& effect = EffectOf(plugin);
    std::vector<float> left(32, 0.0f);
    std::vector<float> right(32, 0.0f);
    float* channels[] = {left.data(), right.data()};
    Vela::Testing::CThreadBreachRecorder breaches;

    std::thread audio([&] { effect.processReplacing(channels, channels, 32); });
    audio.join();
    EXPECT_EQ(0, breaches.GetCount());
    effect.processReplacing(channels, channels, 32);
    int const reported = breaches.GetCount();
    if (Vela::System::kThreadChecks)
    {
        EXPECT_LT(0, reported);
        EXPECT_NE(std::string::npos, breaches.GetLast().find("outside the audio thread")) << breaches.GetLast();
    }
    else
    {
        EXPECT_EQ(0, reported);
    }

    effect.suspend();
    effect.resume();
    effect.processReplacing(channels, channels, 32);
    EXPECT_EQ(reported, breaches.GetCount());
}
}
}
