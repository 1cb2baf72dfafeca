/*
 * Tests a preset backed by a file path: the name it derives from the path, the index it carries,
 * and how Apply passes index and path to its owner. A recording owner stands in for the engine; it
 * logs each call as text and returns a chosen outcome, so the tests can compare the exact calls
 * and the reported result.
 */
#include "Vela/Audio/Plugin/CXMLPresetFile.h"

#include "Vela/Audio/Plugin/IPresetOwner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;

// Records the engine calls in order and answers loads as told.
class CRecordingOwner : public IPresetOwner
{
public:
    CPresetResult ApplyPresetFile(int index, char const* path) override
    {
        calls.push_back("apply " + std::to_string(index) + " " + path);
        return {loads, {}};
    }

    std::vector<std::string> calls;
    bool loads = true;
};

TEST(CXMLPresetFileTest, ANewPresetHasNoNameNoIndexAndCannotApply)
{
    CXMLPresetFile preset;
    EXPECT_STREQ("", preset.GetName());
    EXPECT_EQ(-1, preset.GetIndex());
    EXPECT_STREQ("", preset.GetPath());
    // No owner has been set, so Apply must report failure by itself.
    EXPECT_FALSE(preset.Apply());
}

TEST(CXMLPresetFileTest, TheNameIsTheFileNameWithoutFolderAndExtension)
{
    struct Case
    {
        char const* path;
        char const* name;
    };
    // Only the last extension goes, so "Lead.v2.preset" gives "Lead.v2"; null gives an empty name
    // and path while the index is still set.
    Case const cases[] = {
        {"/home/u/Presets/Warm Pad.preset", "Warm Pad"},
        {"/home/u/Presets/Lead.v2.preset", "Lead.v2"},
        {"/home/u/Presets/Plain", "Plain"},
        {"Default.preset", "Default"},
        {nullptr, ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path != nullptr ? c.path : "(null)");
        CXMLPresetFile preset;
        preset.SetFile(4, c.path);
        EXPECT_STREQ(c.name, preset.GetName());
        EXPECT_EQ(4, preset.GetIndex());
        EXPECT_STREQ(c.path != nullptr ? c.path : "", preset.GetPath());
    }
}

TEST(CXMLPresetFileTest, ApplyHasTheOwnerApplyTheFileAtItsIndexAndReportsTheLoad)
{
    for (bool loads : {true, false})
    {
        SCOPED_TRACE(loads);
        CRecordingOwner owner;
        owner.loads = loads;
        CXMLPresetFile preset;
        preset.SetOwner(&owner);
        preset.SetFile(3, "/p/Warm Pad.preset");
        IPreset& asPreset = preset;
        EXPECT_EQ(loads, asPreset.Apply().succeeded);
        // Exactly one call is expected in either round: a failed load is reported, not retried.
        EXPECT_EQ((std::vector<std::string>{"apply 3 /p/Warm Pad.preset"}), owner.calls);
        EXPECT_STREQ("Warm Pad", preset.GetName());
    }
}

TEST(CXMLPresetFileTest, CopiesKeepPathNameIndexAndOwner)
{
    CRecordingOwner owner;
    std::vector<CXMLPresetFile> presets(2);
    presets[0].SetOwner(&owner);
    presets[0].SetFile(7, "/p/Chorus Wide.preset");
    presets[1] = presets[0];
    // Changing the source after the copy shows that the copy has its own path, name and index. The
    // owner was set only on the source, so the recorded call below shows that it was copied too.
    presets[0].SetFile(8, "/p/Other.preset");
    EXPECT_STREQ("Chorus Wide", presets[1].GetName());
    EXPECT_EQ(7, presets[1].GetIndex());
    EXPECT_TRUE(presets[1].Apply());
    EXPECT_EQ((std::vector<std::string>{"apply 7 /p/Chorus Wide.preset"}), owner.calls);
}
}
}
