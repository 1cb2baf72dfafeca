#include "Vela/Audio/Plugin/TAudioPluginConfig.h"

#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"

#include "CTemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using Vela::DataModel::Objects::CParamInfo;
using Vela::DataModel::Objects::IConstParamInfo;

using CParams = Vela::CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo,
                                                        Vela::Containers::IConstVector<IConstParamInfo>>;

// Hosts may build several instances at once on different threads: every engine must find
// the settings prepared and loaded when its own initialisation returns.
TEST(TAudioPluginConfigThreadsTest, EnginesInitialisingTogetherAllFindTheLoadedSettings)
{
    // The environment is set before any thread starts and put back after they all ended.
    CTemporaryHome const home;
    CPackageInfo const package("Harrow Audio", "Harrow's Chorus 4", "Stereo");
    CAudioPluginConfig config(&package);
    std::ofstream(config.GetDataPaths().GetGlobalSettingsFilePath())
        << "<GlobalSettings version=\"3\" outputRefreshRate=\"20\"/>";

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
