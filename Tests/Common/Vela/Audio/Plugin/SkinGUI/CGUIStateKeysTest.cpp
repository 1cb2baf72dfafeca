/*
 * Checks that an editor's skin choice and its preset's changed flag survive being written into a
 * data object and read back, and which documents may set that flag. The fixture holds one editor's
 * files, status and keys. The first test writes from them and reads into a second, separate set;
 * the second feeds several hand-made documents to the same reader and watches its read count.
 */
#include "Vela/Audio/Plugin/SkinGUI/CGUIStateKeys.h"

#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"
#include "Vela/Serialization/CMemDataObject.h"

#include "SkinGUIFakes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using Vela::Core::CCharString;
using Vela::Serialization::CMemDataObject;

// The keys of an editor over the fake engine's data folder, whose global settings name the good
// skin.
class CGUIStateKeysTest : public testing::Test
{
protected:
    Vela::Audio::Plugin::Testing::CFakeEngine engine;
    // Built from the folder of engine, so engine has to stay declared above it: members are
    // initialised in declaration order.
    CSkinFiles files{CCharString(engine.folder.GetPath().c_str())};
    CPresetStatus status;
    CGUIStateKeys keys;
};

TEST_F(CGUIStateKeysTest, AnEditedPresetWithItsOwnSkinComesBackIntoAnotherEditor)
{
    files.SetGlobalUsed(false);
    files.SetCurrent(CCharString(engine.brokenSkin.c_str()));
    status.SetChanged(true);
    CMemDataObject document;
    ASSERT_TRUE(CGUIStateKeys::Write(document, files, status));

    CSkinFiles otherFiles{CCharString(engine.folder.GetPath().c_str())};
    CPresetStatus otherStatus;
    CGUIStateKeys otherKeys;
    CGUIStateKeys::CRead const read = otherKeys.Read(document, otherFiles, otherStatus, &engine.settings);
    EXPECT_TRUE(read.m_ChoiceChanged);
    EXPECT_TRUE(read.m_ChangedFlagChanged);
    EXPECT_FALSE(otherFiles.IsGlobalUsed());
    EXPECT_EQ(engine.brokenSkin, otherFiles.GetCurrent().GetString());
    EXPECT_TRUE(otherStatus.IsChanged());
    EXPECT_EQ(1, otherKeys.GetReadCount());
}

TEST_F(CGUIStateKeysTest, OnlyADocumentOfVersionOneOrLaterSetsTheChangedFlag)
{
    struct Case
    {
        char const* name;
        bool writeVersion;
        int version;
        bool writeFlag;
        bool changed;
    };
    Case const cases[] = {
        {"version 1", true, 1, true, true},
        // Documents before version 1 stored a flag that meant nothing.
        {"version 0", true, 0, true, false},
        {"no version", false, 0, true, false},
        {"no flag", true, 1, false, false},
    };
    // Counts across the cases, since the fixture's keys live through the whole loop and end at 4.
    int reads = 0;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The "version 1" case leaves the flag set. Without this reset the later cases would find
        // it still on and fail, although their documents did not set it.
        status.SetChanged(false);
        CMemDataObject document;
        if (c.writeVersion)
            document.WriteInt("version", c.version);
        if (c.writeFlag)
            document.WriteBool("changedSincePresetLoaded", true);
        CGUIStateKeys::CRead const read = keys.Read(document, files, status, &engine.settings);
        EXPECT_EQ(c.changed, read.m_ChangedFlagChanged);
        EXPECT_EQ(c.changed, status.IsChanged());
        // Every read counts, whatever it held.
        EXPECT_EQ(++reads, keys.GetReadCount());
    }
}
}
}
