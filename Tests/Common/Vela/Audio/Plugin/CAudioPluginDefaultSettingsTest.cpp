/*
 * Exercises the defaults a plugin keeps for its controller mappings, skin file and output refresh
 * rate: how they are derived from the parameter count, stored as XML, read back and announced. The
 * fixture tests share one settings object and first call Prepare, which gives it parameters to
 * map. Load tests write the settings file by hand, call LoadGlobalSettings and compare the result,
 * usually after setting a different value so that a load without effect would show. The last test
 * runs without the fixture, on paths that are all empty.
 */
#include "Vela/Audio/Plugin/CAudioPluginDefaultSettings.h"

#include "Vela/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Audio/Plugin/PluginFolders.h"
#include "Vela/Core/ICommand.h"

#include "CTemporaryHome.h"
#include "Common/Vela/Audio/Plugin/Support/ParamDescriptions.h"
#include "Support/CCountingCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using Vela::Testing::CParamDescriptions;
using Vela::Testing::MakeRangedParams;

// Takes ownership of an array allocated with new[] and returns a copy; null becomes an empty
// string.
std::string Adopt(char* text)
{
    // The returned string is built before this local is destroyed, so the text is still alive
    // while it is copied.
    std::unique_ptr<char[]> const owned(text);
    return text != nullptr ? text : "";
}

// A file that cannot be opened reads as an empty string, so a caller's search for text in it fails
// rather than this helper.
std::string ReadFile(std::string const& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

using Vela::Testing::CCountingCommand;

class CAudioPluginDefaultSettingsTest : public ::testing::Test
{
protected:
    // Both descriptions are locals that end with this call, so a test cannot count on them
    // afterwards. Calling it again replaces the parameter counts, which the table tests do for
    // each row.
    void Prepare(int inputs, int extras)
    {
        CParamDescriptions const inputParams = MakeRangedParams(inputs);
        CParamDescriptions const extraParams = MakeRangedParams(extras);
        m_Settings.PrepareForParameters(&inputParams, &extraParams);
    }

    std::string DataFolder() const
    {
        char* path = nullptr;
        GetModuleDataFolderPath(path);
        return Adopt(path);
    }

    std::string SkinFile() const
    {
        char* path = nullptr;
        m_Settings.GetSkinFile(path);
        return Adopt(path);
    }

    // The temporary stream replaces any earlier content and closes at the end of the statement, so
    // the text is on file before a following load.
    void WriteGlobalSettings(std::string const& text) const
    {
        std::ofstream(m_Paths.GetGlobalSettingsFilePath()) << text;
    }

    // Declaration order matters from here on: the paths take the package's address and the
    // settings take the paths, so each must be built before its user and destroyed after it. The
    // home comes first and outlives them all.
    CTemporaryHome m_Home;
    CPackageInfo const m_Package{"Harrow Audio", "Harrow's Chorus 4", "Stereo"};
    CAudioPluginDllFilePaths const m_Paths{&m_Package};
    CAudioPluginDefaultSettings m_Settings{m_Paths};
};

// Up to 128 inputs, the channel is 0 and the number equals the index. Beyond that, the channel is
// index / 128, wrapped at 16, plus 1, and the number is index % 128. With 130 inputs, index 129
// gives channel 2, number 1; index 2048 gives 2048 / 128 = 16, which wraps to channel 1, number 0.
TEST_F(CAudioPluginDefaultSettingsTest, FactoryInputMappingUsesAnyChannelUpTo128InputsAndSpreadsOverChannelsBeyond)
{
    struct Case
    {
        int inputs;
        int index;
        int channel;
        int number;
    };
    Case const cases[] = {
        {9, 0, 0, 0},
        {9, 8, 0, 8},
        {128, 127, 0, 127}, // the last count that fits on one channel number range
        {130, 0, 1, 0},
        {130, 127, 1, 127},
        {130, 128, 2, 0},
        {130, 129, 2, 1},
        {16 * 128 + 1, 16 * 128 - 1, 16, 127},
        {16 * 128 + 1, 16 * 128, 1, 0}, // back to channel 1 after 16
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inputs << " inputs, setting " << c.index);
        Prepare(c.inputs, 0);
        CMIDICCSettings defaults;
        defaults.SetCount(c.inputs, true);
        m_Settings.GetInputCCSettings(defaults);
        IMIDICCSetting const& setting = defaults.GetAt(c.index);
        EXPECT_EQ(c.channel, setting.GetChannel());
        EXPECT_EQ(c.number, setting.GetNumber());
        EXPECT_FALSE(setting.IsMIDIEnabled());
        EXPECT_TRUE(setting.IsAutomationEnabled());
        // The expected range differs for each index, -8 to 18 for index 8, so a setting that took
        // another parameter's range would fail.
        EXPECT_EQ(-c.index, setting.GetMin());
        EXPECT_EQ(10 + c.index, setting.GetMax());
    }
}

// Outputs count from index + 1 and use real channels even for a small count: the channel is (index
// + 1) / 128 + 1 and the number (index + 1) % 128. Index 126 gives channel 1, number 127, and
// index 127 moves on to channel 2, number 0.
TEST_F(CAudioPluginDefaultSettingsTest, FactoryOutputMappingStartsAtChannel1Number1WithAutomationOff)
{
    struct Case
    {
        int extras;
        int index;
        int channel;
        int number;
    };
    Case const cases[] = {
        {3, 0, 1, 1}, {3, 1, 1, 2}, {3, 2, 1, 3}, {130, 126, 1, 127}, {130, 127, 2, 0}, {130, 129, 2, 2},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.extras << " extras, setting " << c.index);
        Prepare(9, c.extras);
        CMIDICCSettings defaults;
        defaults.SetCount(c.extras, true);
        m_Settings.GetOutputCCSettings(defaults);
        IMIDICCSetting const& setting = defaults.GetAt(c.index);
        EXPECT_EQ(c.channel, setting.GetChannel());
        EXPECT_EQ(c.number, setting.GetNumber());
        EXPECT_FALSE(setting.IsMIDIEnabled());
        EXPECT_FALSE(setting.IsAutomationEnabled());
        EXPECT_EQ(10 + c.index, setting.GetMax());
    }
}

TEST_F(CAudioPluginDefaultSettingsTest, ResettingACollectionCoversOnlyTheSettingsThatHaveAParameter)
{
    Prepare(2, 0);
    // One setting more than there are parameters: the third must keep its 99, while the second
    // gets its factory number, 1.
    CMIDICCSettings settings;
    settings.SetCount(3, true);
    settings.GetAt(2).SetNumber(99);
    m_Settings.ResetInputCCSettingsToDefaults(settings);
    EXPECT_EQ(1, settings.GetAt(1).GetNumber());
    EXPECT_EQ(99, settings.GetAt(2).GetNumber());
}

TEST_F(CAudioPluginDefaultSettingsTest, SavedSettingsLoadBackWithTheSkinStoredRelativeToTheDataFolder)
{
    Prepare(9, 3);
    CMIDICCSettings inputs;
    inputs.SetCount(9, true);
    // Starting from the factory mapping lets the check on setting 5 show that editing setting 4
    // left its neighbour alone.
    m_Settings.GetInputCCSettings(inputs);
    inputs.GetAt(4).SetMIDIEnabled(true);
    inputs.GetAt(4).SetNumber(74);
    m_Settings.SetInputCCSettings(inputs);
    m_Settings.SetSkinFile((DataFolder() + "/Skins/dark.xml").c_str());
    m_Settings.SetOutputRefreshRate(25.0);
    ASSERT_TRUE(m_Settings.SaveGlobalSettings());

    // The raw text is checked because a reload returns the full path again and would not reveal
    // how it was stored.
    std::string const text = ReadFile(m_Paths.GetGlobalSettingsFilePath());
    EXPECT_NE(std::string::npos, text.find("<GlobalSettings"));
    EXPECT_NE(std::string::npos, text.find("version=\"3\""));
    EXPECT_NE(std::string::npos, text.find("skinFile=\"Skins/dark.xml\""));
    EXPECT_NE(std::string::npos, text.find("itemCount=\"9\""));

    // A second object on the same paths has none of the edits in memory, so the values it reports
    // come from the file.
    CAudioPluginDefaultSettings loaded(m_Paths);
    CParamDescriptions const inputParams = MakeRangedParams(9);
    CParamDescriptions const extraParams = MakeRangedParams(3);
    loaded.PrepareForParameters(&inputParams, &extraParams);
    loaded.LoadGlobalSettings();
    char* skin = nullptr;
    loaded.GetSkinFile(skin);
    EXPECT_EQ(DataFolder() + "/Skins/dark.xml", Adopt(skin));
    EXPECT_EQ(25.0, loaded.GetOutputRefreshRate());
    CMIDICCSettings reloaded;
    reloaded.SetCount(9, true);
    loaded.GetInputCCSettings(reloaded);
    EXPECT_TRUE(reloaded.GetAt(4).IsMIDIEnabled());
    EXPECT_EQ(74, reloaded.GetAt(4).GetNumber());
    EXPECT_EQ(5, reloaded.GetAt(5).GetNumber());
}

TEST_F(CAudioPluginDefaultSettingsTest, AStoredSkinFileIsNormalisedAndARelativeOneMustStayInsideTheDataFolder)
{
    Prepare(1, 0);
    std::string const data = DataFolder();
    std::string const fallback = m_Paths.GetDefaultSkinFilePath();
    struct Case
    {
        char const* stored;
        std::string expected;
    };
    // Relative paths are resolved step by step: "Skins/../../x" enters Skins, returns to the data
    // folder and then leaves it, so the default skin is used. Absolute paths are tidied but not
    // confined.
    Case const cases[] = {
        {"Skins/dark.xml", data + "/Skins/dark.xml"}, // need not exist
        {"Skins/../Skins/./dark.xml", data + "/Skins/dark.xml"},
        {"Skins//dark.xml", data + "/Skins/dark.xml"},
        {"../../x", fallback},
        {"Skins/../../x", fallback},
        {"..", fallback},
        {".", fallback}, // the data folder itself is no skin file
        {"", fallback},
        {"/elsewhere/skins/mine.xml", "/elsewhere/skins/mine.xml"}, // the user's own choice
        {"/elsewhere//skins/mine.xml", "/elsewhere/skins/mine.xml"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // No row expects this path, so a load that left the old skin in place would fail.
        m_Settings.SetSkinFile("/before.xml");
        WriteGlobalSettings(std::string("<GlobalSettings version=\"3\" skinFile=\"") + c.stored + "\"/>");
        m_Settings.LoadGlobalSettings();
        EXPECT_EQ(c.expected, SkinFile());
    }
}

TEST_F(CAudioPluginDefaultSettingsTest, TheRefreshRateIsReadFromVersion3OnAndOnlyWhenItIsUsable)
{
    Prepare(1, 0);
    // The default of 40 differs from the 60 set before each load, so a result of 40 shows that an
    // unusable rate falls back to the default instead of keeping the current value.
    m_Settings.SetDefaultOutputRefreshRate(40.0);
    struct Case
    {
        char const* attributes;
        double rate;
    };
    Case const cases[] = {
        {"version=\"3\" outputRefreshRate=\"25\"", 25.0},
        {"version=\"3\" outputRefreshRate=\"500\"", 500.0},
        {"version=\"2\" outputRefreshRate=\"25\"", 40.0}, // older files did not honour it
        {"outputRefreshRate=\"25\"", 40.0},
        {"version=\"3\"", 40.0},
        {"version=\"3\" outputRefreshRate=\"0\"", 40.0},
        {"version=\"3\" outputRefreshRate=\"-5\"", 40.0},
        {"version=\"3\" outputRefreshRate=\"1e9\"", 40.0},
        {"version=\"3\" outputRefreshRate=\"nan\"", 40.0},
        {"version=\"3\" outputRefreshRate=\"inf\"", 40.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        m_Settings.SetOutputRefreshRate(60.0);
        WriteGlobalSettings(std::string("<GlobalSettings ") + c.attributes + "/>");
        m_Settings.LoadGlobalSettings();
        EXPECT_EQ(c.rate, m_Settings.GetOutputRefreshRate());
    }
}

TEST_F(CAudioPluginDefaultSettingsTest, ARootOfAnotherNameIsReadAllTheSame)
{
    Prepare(1, 0);
    WriteGlobalSettings("<Settings version=\"3\" outputRefreshRate=\"30\"/>");
    m_Settings.LoadGlobalSettings();
    EXPECT_EQ(30.0, m_Settings.GetOutputRefreshRate());
}

TEST_F(CAudioPluginDefaultSettingsTest, AMissingOrBrokenFileGivesTheFactoryValues)
{
    Prepare(3, 0);
    // The cast gives all three items one type; a bare nullptr beside string literals would keep
    // the loop's list type from being deduced.
    for (char const* text : {static_cast<char const*>(nullptr), "<GlobalSettings version=\"3\"", "not xml"})
    {
        SCOPED_TRACE(text != nullptr ? text : "no file");
        CMIDICCSettings changed;
        changed.SetCount(3, true);
        changed.GetAt(1).SetNumber(77);
        m_Settings.SetInputCCSettings(changed);
        m_Settings.SetSkinFile("/mine.xml");
        m_Settings.SetOutputRefreshRate(25.0);
        // Removing the file first makes the null row run with no file at all.
        std::remove(m_Paths.GetGlobalSettingsFilePath());
        if (text != nullptr)
            WriteGlobalSettings(text);

        m_Settings.LoadGlobalSettings();
        EXPECT_EQ(std::string(m_Paths.GetDefaultSkinFilePath()), SkinFile());
        EXPECT_EQ(50.0, m_Settings.GetOutputRefreshRate());
        CMIDICCSettings defaults;
        defaults.SetCount(3, true);
        m_Settings.GetInputCCSettings(defaults);
        EXPECT_EQ(1, defaults.GetAt(1).GetNumber());
    }
}

TEST_F(CAudioPluginDefaultSettingsTest, ChangeEventsFireOnlyForRealChanges)
{
    Prepare(2, 1);
    CCountingCommand rate;
    CCountingCommand skin;
    CCountingCommand inputs;
    m_Settings.GetOutputRefreshRateChangedEvents().AddCommand(&rate);
    m_Settings.GetSkinFileChangedEvents().AddCommand(&skin);
    m_Settings.GetInputCCSettingsChangedEvents().AddCommand(&inputs);

    // None of these three calls may fire: 50 is already the current rate, and NaN and 0.5 are
    // refused, leaving 50 in place.
    m_Settings.SetOutputRefreshRate(50.0);
    m_Settings.SetOutputRefreshRate(std::numeric_limits<double>::quiet_NaN());
    m_Settings.SetOutputRefreshRate(0.5);
    EXPECT_EQ(0, rate.GetRuns());
    EXPECT_EQ(50.0, m_Settings.GetOutputRefreshRate());
    m_Settings.SetOutputRefreshRate(20.0);
    EXPECT_EQ(1, rate.GetRuns());

    m_Settings.SetSkinFile(m_Paths.GetDefaultSkinFilePath());
    EXPECT_EQ(0, skin.GetRuns());
    m_Settings.SetSkinFile("/mine.xml");
    EXPECT_EQ(1, skin.GetRuns());

    CMIDICCSettings settings;
    settings.SetCount(2, true);
    m_Settings.SetInputCCSettings(settings);
    // Replacing the whole collection of two settings counts as one change, not one per setting.
    EXPECT_EQ(1, inputs.GetRuns());

    // The commands are locals while the settings belong to the fixture and outlive them, so they
    // are unregistered before they go out of scope.
    m_Settings.GetOutputRefreshRateChangedEvents().RemoveCommand(&rate);
    m_Settings.GetSkinFileChangedEvents().RemoveCommand(&skin);
    m_Settings.GetInputCCSettingsChangedEvents().RemoveCommand(&inputs);
}

// Paths of a user without home or preferences folder: every path is empty.
class CEmptyPaths : public CAudioPluginFilePathsBase
{
};

// Without a file path, loading leaves the rate at 25, whereas a path whose file is missing brings
// back the factory 50. Saving reports failure.
TEST(CAudioPluginDefaultSettingsWithoutFoldersTest, NothingIsReadOrWrittenWithoutASettingsFile)
{
    CEmptyPaths const paths;
    CAudioPluginDefaultSettings settings(paths);
    settings.SetOutputRefreshRate(25.0);
    settings.LoadGlobalSettings();
    EXPECT_EQ(25.0, settings.GetOutputRefreshRate());
    EXPECT_FALSE(settings.SaveGlobalSettings());
}
}
}
