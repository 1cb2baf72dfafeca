/*
 * Checks how the folder paths of a plugin module are worked out and how the folders are created.
 * The functions under test hand back a path as a character array through their last argument,
 * which Adopt takes over and turns into a string. CTemporaryHome gives the tests that create
 * folders a home to compare against, and the module in question is the test program itself,
 * located through Linux's /proc.
 */
#include "Vela/Audio/Plugin/PluginFolders.h"

#include "CTemporaryHome.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;

std::string Adopt(char* text)
{
    // Owning the array first frees it on return, after the result string has been built from it. A
    // null array fails the test but still yields an empty string, so the caller's comparison can
    // run.
    std::unique_ptr<char[]> const owned(text);
    EXPECT_NE(nullptr, text);
    return text != nullptr ? text : "";
}

// The folder and file name of this test program, worked out without the framework.
std::string ProgramPath()
{
    char resolved[PATH_MAX] = {};
    EXPECT_NE(nullptr, realpath("/proc/self/exe", resolved));
    return resolved;
}

TEST(PluginFoldersTest, TheDataFolderLiesBesideTheModuleNamedAfterItWithData)
{
    std::string const program = ProgramPath();
    std::string const folder = program.substr(0, program.rfind('/') + 1);
    std::string name = program.substr(folder.size());
    // Cuts only the last extension: a.b.so becomes a.b, and a name without a dot stays whole.
    name = name.substr(0, name.rfind('.') == std::string::npos ? name.size() : name.rfind('.'));

    char* path = nullptr;
    GetModuleDataFolderPath(path);
    EXPECT_EQ(folder + name + " data", Adopt(path));
}

TEST(PluginFoldersTest, MakeFolderChainCreatesEachLevelPrivately)
{
    CTemporaryHome const home;
    std::string const base = home / "Documents";
    char* path = nullptr;
    MakeFolderChain(base.c_str(), "Harrow Audio", "Harrow's Chorus 4", path);
    EXPECT_EQ(base + "/Harrow Audio/Harrow's Chorus 4", Adopt(path));
    for (std::string const& folder : {base, base + "/Harrow Audio", base + "/Harrow Audio/Harrow's Chorus 4"})
    {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(CTemporaryHome::IsPrivateFolder(folder));
    }
}

TEST(PluginFoldersTest, MakeFolderChainSkipsAnEmptyVendor)
{
    CTemporaryHome const home;
    // The second pass meets the folder that the first one made, so an existing folder must still
    // give its path.
    for (char const* vendor : {static_cast<char const*>(nullptr), ""})
    {
        char* path = nullptr;
        MakeFolderChain(home.GetPath().c_str(), vendor, "Sub", path);
        EXPECT_EQ(home / "Sub", Adopt(path));
    }
    EXPECT_TRUE(CTemporaryHome::IsPrivateFolder(home / "Sub"));
}

TEST(PluginFoldersTest, WithoutABaseFolderNothingIsMadeAndThePathIsEmpty)
{
    for (char const* base : {static_cast<char const*>(nullptr), ""})
    {
        char* path = nullptr;
        MakeFolderChain(base, "Harrow Audio", "Sub", path);
        EXPECT_EQ("", Adopt(path));
    }
    // Without a base the vendor's name would be a relative path, so this looks for a stray folder
    // there.
    EXPECT_FALSE(CTemporaryHome::Exists("Harrow Audio"));
}

TEST(PluginFoldersTest, ModuleFoldersAreNamedAfterTheModuleUnderDocumentsAndPreferences)
{
    CTemporaryHome const home;
    std::string const program = ProgramPath();
    // Unlike the data folder's name, this one keeps an extension if the program has one.
    std::string const name = program.substr(program.rfind('/') + 1);

    char* documents = nullptr;
    MakeModuleDocumentsFolder("Harrow Audio", documents);
    EXPECT_EQ(home / "Documents/Harrow Audio/" + name, Adopt(documents));
    char* preferences = nullptr;
    MakeModulePreferencesFolder("Harrow Audio", preferences);
    EXPECT_EQ(home / ".config/Harrow Audio/" + name, Adopt(preferences));
    EXPECT_TRUE(CTemporaryHome::IsPrivateFolder(home / ".config/Harrow Audio/" + name));
}
}
}
