/*
 * Checks how the VST search list is built from VST_PATH, LXVST_PATH and HOME, and how a plug-in
 * name is resolved to a file through that list. The tests that depend on folders set all three
 * variables before calling the functions, so the expected results follow from values chosen here
 * and not from the machine. Lists are compared as strings and in order, so a swapped pair fails
 * just as a missing folder does.
 */
#include "Vela/Audio/PluginHost/VSTFolders.h"

#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::PluginHost;
using Folders = std::vector<std::string>;

Folders const kSystemFolders = {"/usr/local/lib/vst", "/usr/local/lib/lxvst", "/usr/lib/vst", "/usr/lib/lxvst"};

Folders Texts(std::vector<Vela::Core::CCharString> const& folders)
{
    Folders texts;
    for (Vela::Core::CCharString const& folder : folders)
        texts.emplace_back(folder.GetString());
    return texts;
}

Folders Join(Folders first, Folders const& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// An absent value and an empty one are different cases: nullopt removes the variable, while ""
// leaves it set with no text.
void SetOrUnset(Vela::Testing::CScopedEnvironment& environment, char const* name,
                std::optional<std::string> const& value)
{
    if (value)
        environment.Set(name, *value);
    else
        environment.Unset(name);
}

TEST(VSTFoldersTest, SearchListTakesBothVariablesThenHomeThenSystemFoldersEachOnce)
{
    struct Case
    {
        char const* label;
        std::optional<std::string> vstPath;
        std::optional<std::string> lxvstPath;
        std::optional<std::string> home;
        Folders expected;
    };
    // Where a folder comes up twice, its first place counts. With "/x:/usr/lib/vst" and "/y:/x",
    // the second "/x" is dropped and "/usr/lib/vst" stays near the front, so the system tail is
    // written out with three folders instead of four.
    Case const cases[] = {
        {"both unset", std::nullopt, std::nullopt, "/h", Join({"/h/.vst", "/h/.lxvst"}, kSystemFolders)},
        {"a:b", "a:b", std::nullopt, "/h", Join({"a", "b", "/h/.vst", "/h/.lxvst"}, kSystemFolders)},
        {"empty entries", "::/x::", ":", "/h", Join({"/x", "/h/.vst", "/h/.lxvst"}, kSystemFolders)},
        {"empty variables", "", "", "/h", Join({"/h/.vst", "/h/.lxvst"}, kSystemFolders)},
        {"a folder in both", "/x:/usr/lib/vst", "/y:/x", "/h",
         Join({"/x", "/usr/lib/vst", "/y", "/h/.vst", "/h/.lxvst"},
              {"/usr/local/lib/vst", "/usr/local/lib/lxvst", "/usr/lib/lxvst"})},
        {"no home", std::nullopt, "/y", std::nullopt, Join({"/y"}, kSystemFolders)},
        {"empty home", std::nullopt, std::nullopt, "", kSystemFolders},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.label);
        Vela::Testing::CScopedEnvironment environment;
        SetOrUnset(environment, "VST_PATH", c.vstPath);
        SetOrUnset(environment, "LXVST_PATH", c.lxvstPath);
        SetOrUnset(environment, "HOME", c.home);

        EXPECT_EQ(c.expected, Texts(GetVSTSearchFolders()));
        // The default folder is the head of the same list. front() is valid because every case
        // expects at least the system folders.
        EXPECT_EQ(c.expected.front(), std::string(GetDefaultVSTFolder().GetString()));
    }
}

TEST(VSTFoldersTest, PluginLibrariesHaveTheSharedObjectExtension)
{
    EXPECT_STREQ("so", Vela::Audio::PluginHost::GetVSTFileExtension());
}

TEST(VSTFoldersTest, ARelativeNameIsFoundInTheFirstFolderThatHoldsIt)
{
    Vela::Testing::CTemporaryFolder const temporary;
    std::string const first = temporary / "first";
    std::string const second = temporary / "second";
    ASSERT_EQ(0, mkdir(first.c_str(), 0700));
    ASSERT_EQ(0, mkdir(second.c_str(), 0700));
    ASSERT_EQ(0, mkdir((second + "/Sub").c_str(), 0700));
    // Delay.so exists both in first and in second/Sub, so the cases below can tell folder order
    // from a subfolder given in the name.
    for (std::string const& file : {second + "/Echo.so", second + "/Sub/Delay.so", first + "/Delay.so"})
        std::ofstream(file) << "library";
    Vela::Testing::CScopedEnvironment environment;
    environment.Set("VST_PATH", first);
    environment.Set("LXVST_PATH", second);
    environment.Set("HOME", temporary / "home");

    struct Case
    {
        char const* name;
        std::string expected;
    };
    // Names are given without the extension: "Echo" finds Echo.so, but "Echo.so" finds nothing
    // although that file exists.
    Case const cases[] = {
        {"Echo", second + "/Echo.so"},
        {"Delay", first + "/Delay.so"},
        {"Sub/Delay", second + "/Sub/Delay.so"},
        {"Missing", ""},
        {"Echo.so", ""},
        {"", ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, std::string(FindVSTPlugin(c.name).GetString()));
    }
    // An absolute path also goes in without its extension, and a null name yields an empty result.
    EXPECT_EQ(second + "/Echo.so", std::string(FindVSTPlugin((second + "/Echo").c_str()).GetString()));
    EXPECT_EQ("", std::string(FindVSTPlugin(nullptr).GetString()));
}
}
}
