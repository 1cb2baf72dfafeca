/*
 * Exercises the combined list of factory and user presets: stepping, selecting by index, the
 * default preset and the current name. Factory presets take the first indices and the files of the
 * user folder follow, so a user preset's index is its place in the folder's list plus the factory
 * count. A factory preset logs its own application, while a user preset goes through the owner's
 * ApplyPresetFile; both end up in the owner's log, which shows what was applied and in which
 * order. Each set-up installs the factory presets first and then calls Refresh with the user
 * folder.
 */
#include "Vela/Audio/Plugin/CPluginPresets.h"
#include "Common/Vela/Audio/Plugin/Support/CLoggingPreset.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/Audio/Plugin/IPresetOwner.h"

#include "CEventLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CPluginPresets;
using Vela::Audio::Plugin::IPreset;

// The engine's side of the presets: logs what the preset files ask of it.
class CLoggingOwner : public Vela::Audio::Plugin::IPresetOwner
{
public:
    Vela::Audio::Plugin::CPresetResult ApplyPresetFile(int index, char const* path) override
    {
        std::string const name = std::filesystem::path(path).filename().string();
        log.push_back("apply " + std::to_string(index) + " " + name);
        // Loading fails only for the file named in "failing". The call has been logged by then, so
        // a failed attempt shows in the log too.
        return {name != failing, {}};
    }

    std::vector<std::string> log;
    // The file name of a preset that does not load.
    std::string failing;
};

// Built-in presets that log into the owner's log when applied.
class CLoggingPresets : public Vela::Containers::IVector<IPreset>
{
public:
    CLoggingPresets(std::vector<std::string> const& names, std::vector<std::string>& log)
    {
        for (std::string const& name : names)
            m_Presets.emplace_back(name, log);
    }
    int GetCount() const override { return static_cast<int>(m_Presets.size()); }
    IPreset const& GetAt(int index) const override { return m_Presets[static_cast<std::size_t>(index)]; }
    IPreset& GetAt(int index) override { return m_Presets[static_cast<std::size_t>(index)]; }

private:
    // GetAt returns references into this vector, which is filled in the constructor and not
    // resized afterwards.
    std::vector<Vela::Audio::Plugin::Testing::CLoggingPreset> m_Presets;
};

class CPluginPresetsTest : public testing::Test
{
protected:
    // Built-in presets with these names, and a user folder with these preset files.
    void Build(std::vector<std::string> const& factory, std::vector<std::string> const& user)
    {
        // The files can be empty, because the logging owner looks only at their names and never
        // opens them.
        for (std::string const& name : user)
            Vela::Testing::WriteFileText(m_Folder / (name + ".preset"), "");
        // An empty factory list takes the other path, a scan without a folder, which leaves no
        // factory presets.
        if (!factory.empty())
            presets.UseBuiltInPresets(std::make_unique<CLoggingPresets>(factory, owner.log));
        else
            presets.ScanFactoryPresets(nullptr);
        // Comes after the files are written, since the refresh is what finds them.
        presets.Refresh(m_Folder.GetPath().c_str());
    }

    std::string CurrentName() const { return std::unique_ptr<char[]>(presets.GetCurrentName()).get(); }

    // Declared before the presets, which are constructed with a reference to it; members are
    // destroyed in reverse order, so the owner also outlives them.
    CLoggingOwner owner;
    CPluginPresets presets{owner};

private:
    Vela::Testing::CTemporaryFolder m_Folder;
};

TEST_F(CPluginPresetsTest, SteppingRunsThroughFactoryThenUserPresetsAndWrapsBothWays)
{
    Build({"Warm", "Wide"}, {"Bright", "Dark"});
    ASSERT_EQ(2, presets.GetUserPresets().GetCount());

    // There are four presets, and the index starts at -1. Five steps therefore visit 0, 1, 2 and 3
    // and then wrap to 0, which applies "Warm" a second time.
    for (int step = 0; step < 5; ++step)
        presets.SelectNext();
    EXPECT_EQ((std::vector<std::string>{"apply Warm", "apply Wide", "apply 2 Bright.preset", "apply 3 Dark.preset",
                                        "apply Warm"}),
              owner.log);
    EXPECT_EQ(0, presets.GetCurrentIndex());

    owner.log.clear();
    // Stepping back from index 0 wraps to 3, the last user preset, and then goes on to 2.
    presets.SelectPrevious();
    presets.SelectPrevious();
    EXPECT_EQ((std::vector<std::string>{"apply 3 Dark.preset", "apply 2 Bright.preset"}), owner.log);
    EXPECT_EQ(2, presets.GetCurrentIndex());
}

TEST_F(CPluginPresetsTest, FromTheInitialIndexSteppingBackAppliesTheLastPreset)
{
    Build({"Warm", "Wide"}, {});
    EXPECT_EQ(-1, presets.GetCurrentIndex());
    // One less than -1 would be -2; the step has to land on the last of the two presets, index 1.
    presets.SelectPrevious();
    EXPECT_EQ((std::vector<std::string>{"apply Wide"}), owner.log);
    EXPECT_EQ(1, presets.GetCurrentIndex());
}

TEST_F(CPluginPresetsTest, WithoutPresetsSteppingEitherWayAppliesNothingAndStaysAtIndexZero)
{
    Build({}, {});
    // An empty list has no last preset to wrap to, so both directions settle on 0, although that
    // index numbers no preset here.
    presets.SelectNext();
    EXPECT_EQ(0, presets.GetCurrentIndex());
    presets.SelectPrevious();
    EXPECT_EQ(0, presets.GetCurrentIndex());
    EXPECT_TRUE(owner.log.empty());
    Vela::Core::CCharString failed;
    EXPECT_EQ(CPluginPresets::EDefaultPreset::None, presets.ApplyDefaultPreset(failed));
}

TEST_F(CPluginPresetsTest, EverySelectionIsAnnouncedAndAnIndexThatNumbersNoPresetKeepsTheName)
{
    Build({"Warm", "Wide"}, {"Bright"});
    CEventLog events;
    events.Listen(presets.GetChangedEvents(), "changed",
                  [this] { return CurrentName() + " " + std::to_string(presets.GetCurrentIndex()); });

    struct Case
    {
        int index;
        char const* seen;
    };
    // The cases run in order on the same presets, so each depends on the one before. Valid indices
    // are 0 to 2: 3 and -4 are stored and announced as given, without clamping, while the name
    // stays "Bright" from the case before them.
    Case const cases[] = {
        {1, "changed Wide 1"},     {2, "changed Bright 2"}, {3, "changed Bright 3"}, // past the user presets
        {-4, "changed Bright -4"}, {0, "changed Warm 0"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.index);
        events.Clear();
        presets.SetCurrentProgram(c.index);
        EXPECT_EQ((std::vector<std::string>{c.seen}), events.GetEntries());
    }
    // Selecting only names the preset; applying is the preset's own business.
    EXPECT_TRUE(owner.log.empty());
}

TEST_F(CPluginPresetsTest, TheDefaultPresetIsTheUserOneBeforeTheFactoryOne)
{
    struct Case
    {
        std::vector<std::string> factory;
        std::vector<std::string> user;
        std::vector<std::string> applied;
    };
    // In the first case the two factory presets take indices 0 and 1, so the user's "Default" is
    // applied as 2. In the second the user folder has no such file, and the factory preset is
    // used.
    Case const cases[] = {
        {{"Warm", "Default"}, {"Default"}, {"apply 2 Default.preset"}},
        {{"Warm", "Default"}, {"Bright"}, {"apply Default"}},
        {{"Warm"}, {"default"}, {}}, // the name is compared exactly
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.user.front());
        // Every case gets its own owner, presets and folder instead of the fixture's, so that no
        // file or log entry carries over to the next.
        CLoggingOwner caseOwner;
        CPluginPresets casePresets(caseOwner);
        Vela::Testing::CTemporaryFolder folder;
        for (std::string const& name : c.user)
            Vela::Testing::WriteFileText(folder / (name + ".preset"), "");
        casePresets.UseBuiltInPresets(std::make_unique<CLoggingPresets>(c.factory, caseOwner.log));
        casePresets.Refresh(folder.GetPath().c_str());

        Vela::Core::CCharString failed;
        EXPECT_EQ(c.applied.empty() ? CPluginPresets::EDefaultPreset::None : CPluginPresets::EDefaultPreset::Loaded,
                  casePresets.ApplyDefaultPreset(failed));
        EXPECT_EQ(c.applied, caseOwner.log);
        // The failed path stays empty both when a default was loaded and when there was none.
        EXPECT_STREQ("", failed.GetString());
    }
}

// A user default that does not load says so and names its file; the factory one does not stand
// in for it.
TEST_F(CPluginPresetsTest, AUserDefaultThatDoesNotLoadFailsAndNamesItsFile)
{
    // The owner compares whole file names, so the extension belongs here.
    owner.failing = "Default.preset";
    Build({"Warm", "Default"}, {"Default"});
    Vela::Core::CCharString failed;
    EXPECT_EQ(CPluginPresets::EDefaultPreset::Failed, presets.ApplyDefaultPreset(failed));
    EXPECT_EQ((std::vector<std::string>{"apply 2 Default.preset"}), owner.log);
    EXPECT_EQ("Default.preset", std::filesystem::path(failed.GetString()).filename());
    // The full path is reported, not just the file name the owner logged.
    EXPECT_TRUE(std::filesystem::path(failed.GetString()).is_absolute());
}

TEST_F(CPluginPresetsTest, TheCurrentNameIsReplacedWithoutAnnouncementAndGivesBackTheOldOne)
{
    Build({}, {});
    EXPECT_EQ("Default Settings", CurrentName());
    CEventLog events;
    events.Listen(presets.GetChangedEvents(), "changed");

    // The exchange returns the name it replaces, so that a caller can put it back later, as the
    // lines below do.
    Vela::Core::CCharString const previous = presets.ExchangeCurrentName(Vela::Core::CCharString("Saved").Duplicate());
    EXPECT_STREQ("Default Settings", previous.GetString());
    EXPECT_EQ("Saved", CurrentName());
    presets.SetCurrentName(previous);
    EXPECT_EQ("Default Settings", CurrentName());
    EXPECT_TRUE(events.GetEntries().empty());

    // Announcing is a separate step: after replacing the name, listeners hear of it only through
    // this call.
    presets.NotifyChanged();
    EXPECT_EQ((std::vector<std::string>{"changed"}), events.GetEntries());
}
}
}
