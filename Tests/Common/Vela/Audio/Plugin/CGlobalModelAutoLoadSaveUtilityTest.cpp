/*
 * Checks how the global model's state is kept as an XML file in the preferences folder: its name,
 * its restoring when the model is created, its rewriting at a change, and what happens with a
 * broken file or no folder. The path test calls the naming function directly. The others write a
 * model file, build a connected model, change its level, and then look at the disk or at a second
 * model. The folders and the model file must be ready before the model is built, since loading
 * happens then.
 */
#include "Vela/Audio/Plugin/CGlobalModelAutoLoadSaveUtility.h"

#include "CModelFolders.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/IDeSerialize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin::Testing;
using Vela::AppEngine::ISkinModel;
using Vela::Audio::Plugin::CGlobalModelAutoLoadSaveUtility;
using Vela::Testing::FolderEntryNames;

// Reads nothing, and so tells whether a stream holds an object of a name.
class CPresenceProbe : public Vela::Serialization::IDeSerialize
{
public:
    // Succeeds every time, so a false from ReadObject cannot come from the probe.
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }
};

// False both when the file does not load and when it loads without the object, so true also proves
// that the file is readable.
bool FileHoldsObject(std::string const& path, char const* name)
{
    Vela::Serialization::CXmlDataObject document("Global", Vela::Serialization::CXmlDataObject::ELayout::TypedElements);
    CPresenceProbe probe;
    return document.LoadFromFile(path.c_str()) && document.ReadObject(name, probe);
}

double GetLevel(ISkinModel& model)
{
    return Vela::Audio::Plugin::Testing::GetModelParam(model, "level");
}

void SetLevel(ISkinModel& model, double value)
{
    Vela::Audio::Plugin::Testing::SetModelParam(model, "level", value);
}

TEST(CGlobalModelAutoLoadSaveUtilityTest, TheStateFileIsNamedAfterTheLastPartOfTheModelsNameInsideTheFolder)
{
    struct Case
    {
        char const* modelName;
        char const* path;
    };
    // Only the part after the last slash counts, so "a/b/c" gives c.xml. Where that part is empty,
    // "." or "..", the name of the model file steps in: global.model becomes global.model.xml.
    Case const cases[] = {
        {"x", "/prefs/x.xml"},
        {"prefs", "/prefs/prefs.xml"},
        {"", "/prefs/global.model.xml"},
        // Names come from files: none may reach out of the folder.
        {"../../x", "/prefs/x.xml"},
        {"a/b/c", "/prefs/c.xml"},
        {"/etc/passwd", "/prefs/passwd.xml"},
        {"a/", "/prefs/global.model.xml"},
        {"..", "/prefs/global.model.xml"},
        {".", "/prefs/global.model.xml"},
        {"x/..", "/prefs/global.model.xml"},
        {"my model", "/prefs/my model.xml"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.modelName);
        EXPECT_STREQ(c.path, CGlobalModelAutoLoadSaveUtility::MakeStateFilePath("/prefs", c.modelName,
                                                                                "/data/Model/global.model")
                                 .GetString());
    }
}

TEST(CGlobalModelAutoLoadSaveUtilityTest, TheGlobalModelsStateIsRestoredAtCreationAndRewrittenAtEachChange)
{
    struct Case
    {
        char const* idAttribute;
        char const* fileName;
        char const* objectName;
    };
    // File name and object name differ on purpose: the id '../../x' is cut to x.xml on disk, while
    // the object inside keeps the whole id. Without an id both come from the model file's name.
    Case const cases[] = {
        {" id='prefs'", "prefs.xml", "prefs"},  {"", "global.model.xml", "global.model"},
        {" id='../../x'", "x.xml", "../../x"},  {" id='a/'", "global.model.xml", "a/"},
        {" id='..'", "global.model.xml", ".."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.fileName + std::string(" ") + c.objectName);
        // Fresh folders for each case, so the exact listings below see only that case's file.
        CModelFolders folders;
        folders.WriteModel("global.model", Vela::Audio::Plugin::Testing::GlobalModelText(c.idAttribute));
        std::string const file = folders.GetPreferencesFile(c.fileName);
        {
            CConnectedModel connected;
            ISkinModel* const global = connected.model.GetGlobalModel();
            ASSERT_NE(nullptr, global);
            // The folder is made when the model arrives; the file only at the first change.
            EXPECT_EQ(std::vector<std::string>{}, FolderEntryNames(folders.GetPreferencesFolder()));
            EXPECT_EQ(1.0, GetLevel(*global));
            SetLevel(*global, 7.0);
            // Checked while the model is still alive, so the write must come from the change and
            // not from the model's end.
            EXPECT_TRUE(FileHoldsObject(file, c.objectName));
            // A second change shows that the file is rewritten: the reloaded model must read 8,
            // not 7.
            SetLevel(*global, 8.0);
        }
        // Nothing else is written, inside the folder or out of it.
        EXPECT_EQ(std::vector<std::string>{c.fileName}, FolderEntryNames(folders.GetPreferencesFolder()));
        EXPECT_EQ(std::vector<std::string>{"prefs"}, FolderEntryNames(folders.preferencesRoot.GetPath()));
        EXPECT_EQ(std::vector<std::string>{"Model"}, FolderEntryNames(folders.data.GetPath()));

        CConnectedModel reloaded;
        ASSERT_NE(nullptr, reloaded.model.GetGlobalModel());
        EXPECT_EQ(8.0, GetLevel(*reloaded.model.GetGlobalModel()));
    }
}

TEST(CGlobalModelAutoLoadSaveUtilityTest, AnUnreadableStateFileLeavesTheDefaultsAndIsReplacedAtTheNextChange)
{
    CModelFolders folders;
    folders.WriteModel("global.model", Vela::Audio::Plugin::Testing::GlobalModelText(" id='prefs'"));
    // Made by hand because the broken file has to be there before the model, which would otherwise
    // make the folder itself.
    std::filesystem::create_directory(folders.GetPreferencesFolder());
    std::string const file = folders.GetPreferencesFile("prefs.xml");
    // Neither element is closed, so this is not well-formed XML and cannot load.
    Vela::Testing::WriteFileText(file, "<Global><OBJECT name='prefs'>");

    CConnectedModel connected;
    ISkinModel* const global = connected.model.GetGlobalModel();
    ASSERT_NE(nullptr, global);
    EXPECT_EQ(1.0, GetLevel(*global));
    SetLevel(*global, 4.0);
    // Needs a complete load, so it holds only if the broken text was replaced and not added to.
    EXPECT_TRUE(FileHoldsObject(file, "prefs"));
}

TEST(CGlobalModelAutoLoadSaveUtilityTest, WithoutAPreferencesFolderTheGlobalModelKeepsNoState)
{
    CModelFolders folders;
    folders.WriteModel("global.model", Vela::Audio::Plugin::Testing::GlobalModelText(" id='prefs'"));
    // Cleared before the first model is built, because the folder is looked for when a model
    // arrives.
    CModelDataPaths::preferencesFolder.clear();
    {
        CConnectedModel connected;
        ASSERT_NE(nullptr, connected.model.GetGlobalModel());
        // The change must stay in memory: the next model starts from the default 1 again, and not
        // even an empty folder appears under the root.
        SetLevel(*connected.model.GetGlobalModel(), 6.0);
    }
    CConnectedModel reloaded;
    ASSERT_NE(nullptr, reloaded.model.GetGlobalModel());
    EXPECT_EQ(1.0, GetLevel(*reloaded.model.GetGlobalModel()));
    EXPECT_EQ(std::vector<std::string>{}, FolderEntryNames(folders.preferencesRoot.GetPath()));
}
}
}
