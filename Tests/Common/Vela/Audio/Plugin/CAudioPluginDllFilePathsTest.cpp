/*
 * Checks which paths a plug-in gets for a given package and home folder, and which folders come
 * into being on the way. Each test sets up a temporary home first, then builds the paths object
 * and compares its answers with text put together by hand. Factory files hang off the module's
 * data folder, user folders off Documents by vendor, title and edition, and preferences off the
 * configuration folder by vendor and module name. Two helpers ask the running module for its part
 * of those paths, so no test spells out the test binary's name.
 */
#include "Vela/Audio/Plugin/CAudioPluginDllFilePaths.h"

#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Audio/Plugin/PluginFolders.h"

#include "CTemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;

// The call hands back an array that the caller must free with delete[]. The returned string copies
// the text before the owner goes out of scope and frees it.
std::string DataFolder()
{
    char* path = nullptr;
    GetModuleDataFolderPath(path);
    std::unique_ptr<char[]> const owned(path);
    return path;
}

// Takes the last part of the data folder's path and cuts five characters, the length of " data",
// off its end: "/opt/Chorus data" gives "Chorus". The suffix itself is not checked, so the folder
// must be named that way.
std::string ModuleName()
{
    std::string const data = DataFolder();
    std::string const name = data.substr(data.rfind('/') + 1);
    return name.substr(0, name.size() - std::string(" data").size());
}

TEST(CAudioPluginDllFilePathsTest, FactoryFilesLieInTheDataFolder)
{
    CTemporaryHome const home;
    CPackageInfo const package("Harrow Audio", "Harrow's Chorus 4", "Stereo");
    CAudioPluginDllFilePaths const paths(&package);
    std::string const data = DataFolder();
    struct Case
    {
        char const* path;
        std::string expected;
    };
    Case const cases[] = {
        {paths.GetModelFilePath(), data + "/Model/model.model"},
        {paths.GetSharedModelFilePath(), data + "/Model/shared.model"},
        {paths.GetGlobalModelFilePath(), data + "/Model/global.model"},
        {paths.GetManualFilePath(), data + "/manual.pdf"},
        {paths.GetAboutFilePath(), data + "/About/about.xml"},
        {paths.GetFactoryPresetsPath(), data + "/Presets"},
        {paths.GetDefaultSkinFilePath(), data + "/Skins/default.xml"},
        {paths.GetLegalPath(), data + "/Legal"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // The std::string on the left makes this compare text; two plain char pointers would
        // compare addresses.
        EXPECT_EQ(c.expected, c.path);
    }
    // The data folder belongs to the installation: nothing is created there.
    EXPECT_FALSE(CTemporaryHome::Exists(data + "/Presets"));
}

TEST(CAudioPluginDllFilePathsTest, TheEditionNamesTheUserFolderWithItsSkinsAndPresetsCreatedPrivately)
{
    for (char const* edition : {"Stereo", "Mono"})
    {
        SCOPED_TRACE(edition);
        // A new home for each edition: both share one preferences folder, so in a common home the
        // second pass would find the folder that the first had made.
        CTemporaryHome const home;
        CPackageInfo const package("Harrow Audio", "Harrow's Chorus 4", edition);
        CAudioPluginDllFilePaths const paths(&package);

        std::string const user = home / "Documents/Harrow Audio/Harrow's Chorus 4/" + edition;
        EXPECT_EQ(user, paths.GetUserDataPath());
        EXPECT_EQ(user + "/Presets", paths.GetUserPresetsPath());
        for (std::string const& folder : {user, user + "/Skins", user + "/Presets"})
        {
            SCOPED_TRACE(folder);
            EXPECT_TRUE(CTemporaryHome::IsPrivateFolder(folder));
        }
        std::string const preferences = home / ".config/Harrow Audio/" + ModuleName();
        EXPECT_EQ(preferences, paths.GetPreferencesPath());
        EXPECT_EQ(preferences + "/global.pref", paths.GetGlobalSettingsFilePath());
        EXPECT_TRUE(CTemporaryHome::IsPrivateFolder(preferences));
    }
}

TEST(CAudioPluginDllFilePathsTest, TheXDGFoldersAreHonoured)
{
    CTemporaryHome home;
    home.GetEnvironment().Set("XDG_CONFIG_HOME", home / "settings");
    ASSERT_EQ(0, mkdir((home / "settings").c_str(), 0700));
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the paths are built. $HOME is written literally and has to be expanded by the reader.
    std::ofstream(home / "settings/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";

    CPackageInfo const package("Harrow Audio", "Harrow's Chorus 4", "Mono");
    CAudioPluginDllFilePaths const paths(&package);
    EXPECT_EQ(home / "Papers/Harrow Audio/Harrow's Chorus 4/Mono", paths.GetUserDataPath());
    EXPECT_EQ(home / "settings/Harrow Audio/" + ModuleName() + "/global.pref", paths.GetGlobalSettingsFilePath());
}

TEST(CAudioPluginDllFilePathsTest, AnEmptyFamilyTitleGivesNoUserFolderAndCreatesNothingForIt)
{
    CTemporaryHome const home;
    CPackageInfo const package("Harrow Audio", "", "Stereo");
    CAudioPluginDllFilePaths const paths(&package);
    EXPECT_STREQ("", paths.GetUserDataPath());
    EXPECT_STREQ("", paths.GetUserPresetsPath());
    // Not even the vendor's level may appear, while the preferences, which do not use the title,
    // keep their usual place.
    EXPECT_FALSE(CTemporaryHome::Exists(home / "Documents"));
    EXPECT_EQ(home / ".config/Harrow Audio/" + ModuleName() + "/global.pref", paths.GetGlobalSettingsFilePath());
}

TEST(CAudioPluginDllFilePathsTest, WithoutAPackageTheDefaultVendorAndTheModuleNameAreUsed)
{
    CTemporaryHome const home;
    CAudioPluginDllFilePaths const paths(nullptr);
    // The module name stands in for both title and edition, so this path is one level shorter than
    // with a package.
    EXPECT_EQ(home / "Documents/Harrow Audio/" + ModuleName(), paths.GetUserDataPath());
    EXPECT_TRUE(CTemporaryHome::IsPrivateFolder(home / "Documents/Harrow Audio/" + ModuleName() + "/Skins"));
    EXPECT_EQ(home / ".config/Harrow Audio/" + ModuleName(), paths.GetPreferencesPath());
}

TEST(CAudioPluginDllFilePathsTest, ThePackageVendorNamesTheMakerFolders)
{
    CTemporaryHome const home;
    CPackageInfo const package("Other Maker", "Chorus", "Stereo");
    CAudioPluginDllFilePaths const paths(&package);
    EXPECT_EQ(home / "Documents/Other Maker/Chorus/Stereo", paths.GetUserDataPath());
    EXPECT_EQ(home / ".config/Other Maker/" + ModuleName(), paths.GetPreferencesPath());
}
}
}
