/*
 * Checks which skin file a preset ends up with when its choice is written to a document and read
 * back. The document holds a flag for the global skin and a file path, and a read combines them
 * with the data folder and the engine's settings. Its result says whether the choice changed.
 */
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"

#include "Vela/Serialization/CMemDataObject.h"

#include "SkinGUIFakes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CSkinFiles;
using Vela::Core::CCharString;
using Vela::Serialization::CMemDataObject;

// A skin choice over the fake engine's data folder, whose global settings name the good skin.
class CSkinFilesTest : public testing::Test
{
protected:
    std::string ReadText(CMemDataObject const& document, char const* key) const
    {
        char* text = nullptr;
        // A missing key gives "(none)", which keeps it apart from a stored empty text.
        return document.ReadString(key, text) ? CCharString(text, true).GetString() : "(none)";
    }

    Vela::Audio::Plugin::Testing::CFakeEngine engine;
    std::string const dataFolder = engine.folder.GetPath();
    CSkinFiles files{CCharString(dataFolder.c_str())};
};

TEST_F(CSkinFilesTest, APresetSkinInsideTheDataFolderTravelsRelativeToItAndComesBackWhole)
{
    std::string const skin = dataFolder + "/Skins/mine.xml";
    files.SetGlobalUsed(false);
    files.SetCurrent(CCharString(skin.c_str()));
    CMemDataObject document;
    ASSERT_TRUE(files.Write(document));
    // The data folder and the slash after it are cut off, so the stored path does not depend on
    // where that folder lies.
    EXPECT_EQ("Skins/mine.xml", ReadText(document, "skinFile"));

    // A second object that has not seen the path, so the whole path below must come from the
    // document and its own data folder.
    CSkinFiles read{CCharString(dataFolder.c_str())};
    EXPECT_TRUE(read.Read(document, &engine.settings));
    EXPECT_FALSE(read.IsGlobalUsed());
    EXPECT_EQ(skin, read.GetCurrent().GetString());
    // The same document again changes nothing.
    EXPECT_FALSE(read.Read(document, &engine.settings));
}

TEST_F(CSkinFilesTest, AReadTakesTheGlobalSkinTheStoredFileOrTheFactorySkin)
{
    struct Case
    {
        char const* name;
        // False leaves the flag out of the document altogether, which is not the same as storing
        // false.
        bool writeFlag;
        bool useGlobal;
        char const* stored;
        std::string current;
        bool changed;
    };
    std::string const before = dataFolder + "/before.xml";
    Case const cases[] = {
        {"the global skin", true, true, nullptr, engine.goodSkin, true},
        {"a file outside the data folder", true, false, "/elsewhere/skin.xml", "/elsewhere/skin.xml", true},
        // A relative path that leaves the data folder could reach any file.
        {"a path out of the data folder", true, false, "../escape.xml", engine.defaultSkin, true},
        // A complete state from before the flag keeps the choice and its file.
        {"no flag", false, false, "/elsewhere/skin.xml", before, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one object and a read changes it, so the choice and the file are set
        // back first. In the case without a flag, these are the values that must survive.
        files.SetGlobalUsed(false);
        files.SetCurrent(CCharString(before.c_str()));
        CMemDataObject document;
        if (c.writeFlag)
            document.WriteBool("useDefault", c.useGlobal);
        if (c.stored != nullptr)
            document.WriteString("skinFile", c.stored);
        EXPECT_EQ(c.changed, files.Read(document, &engine.settings));
        EXPECT_EQ(c.useGlobal, files.IsGlobalUsed());
        EXPECT_EQ(c.current, files.GetCurrent().GetString());
    }
}

TEST_F(CSkinFilesTest, WithoutSettingsTheGlobalChoiceKeepsItsFile)
{
    std::string const skin = dataFolder + "/mine.xml";
    files.SetCurrent(CCharString(skin.c_str()));
    CMemDataObject document;
    document.WriteBool("useDefault", true);
    // Without settings there is no global skin to look up, so the read reports no change and the
    // file stays, although the document asks for the global skin.
    EXPECT_FALSE(files.Read(document, nullptr));
    EXPECT_EQ(skin, files.GetCurrent().GetString());
    EXPECT_STREQ(
        "", CSkinFiles::ReadFrom(nullptr, &Vela::Audio::Plugin::IAudioPluginDefaultSettings::GetSkinFile).GetString());
}
}
}
