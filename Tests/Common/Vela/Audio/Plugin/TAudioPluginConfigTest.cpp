/*
 * Checks two things that engines in one process share: a configuration that takes its parameter
 * list from the first initialisation alone, and static settings that stay one object whichever
 * package asks for them.
 */
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"

#include "CTemporaryHomeConfig.h"
#include "Common/Vela/Audio/Plugin/Support/ParamDescriptions.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using CParams = Vela::Testing::CParamDescriptions;

TEST(TAudioPluginConfigTest, OnlyTheFirstInitialisationPreparesAndLoadsTheSettings)
{
    Vela::Testing::CTemporaryHomeConfig configured;
    CAudioPluginConfig& config = configured.m_Config;

    CParams first;
    first.SetCount(2, true);
    config.InitializeOnce(&first, nullptr);
    EXPECT_EQ(20.0, config.GetDefaultSettings().GetOutputRefreshRate());

    // A value other than the loaded 20 reveals a second load, which would put 20 back.
    config.GetDefaultSettings().SetOutputRefreshRate(30.0);
    CParams second;
    second.SetCount(5, true);
    config.InitializeOnce(&second, &second);
    EXPECT_EQ(30.0, config.GetDefaultSettings().GetOutputRefreshRate());
    CMIDICCSettings settings;
    settings.SetCount(5, true);
    // Index 4 exists for the second engine's five parameters but not for the first's two, so a
    // reset that leaves the 99 alone shows that the defaults were not resized.
    settings.GetAt(4).SetNumber(99);
    config.GetDefaultSettings().ResetInputCCSettingsToDefaults(settings);
    EXPECT_EQ(99, settings.GetAt(4).GetNumber()); // still sized for the first engine's two inputs
}

TEST(TAudioPluginConfigTest, EveryInstanceSharesTheFoldersOfTheFirstPackage)
{
    // The temporary home must be in place before the first GetStaticSettings call, which fixes the
    // folders for the rest of the process.
    CTemporaryHome const home;
    CPackageInfo const stereo("Harrow Audio", "Harrow's Chorus 4", "Stereo");
    CPackageInfo const other("Other Maker", "Other", "Mono");
    CAudioPluginConfig& first = GetStaticSettings(&stereo);
    CAudioPluginConfig& second = GetStaticSettings(&other);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(home / "Documents/Harrow Audio/Harrow's Chorus 4/Stereo", second.GetDataPaths().GetUserDataPath());
    EXPECT_FALSE(CTemporaryHome::Exists(home / "Documents/Other Maker"));
}
}
}
