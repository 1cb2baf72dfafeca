#include "Vela/Audio/Plugin/TAudioPluginConfig.h"

#include "CTemporaryHomeConfig.h"
#include "Common/Vela/Audio/Plugin/Support/ParamDescriptions.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using CParams = Vela::Testing::CParamDescriptions;

// Hosts may build several instances at once on different threads: every engine must find
// the settings prepared and loaded when its own initialisation returns.
TEST(TAudioPluginConfigThreadsTest, EnginesInitialisingTogetherAllFindTheLoadedSettings)
{
    // The environment is set before any thread starts and put back after they all ended.
    Vela::Testing::CTemporaryHomeConfig configured;
    CAudioPluginConfig& config = configured.m_Config;

    constexpr int kEngines = 4;
    std::vector<CParams> params(kEngines);
    std::vector<double> rates(kEngines, 0.0);
    std::vector<std::thread> engines;
    for (int i = 0; i < kEngines; ++i)
    {
        params[i].SetCount(i + 1, true);
        engines.emplace_back(
            [&, i]
            {
                config.InitializeOnce(&params[i], nullptr);
                rates[i] = config.GetDefaultSettings().GetOutputRefreshRate();
            });
    }
    for (std::thread& engine : engines)
        engine.join();

    for (int i = 0; i < kEngines; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(20.0, rates[i]);
    }
}
}
}
