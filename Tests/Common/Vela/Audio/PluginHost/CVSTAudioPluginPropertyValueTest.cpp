/*
 * Tests the property value that holds a loaded VST plug-in and saves it as a path, an ID and a
 * state. Copies of a test library are placed in a temporary tree that the environment variables
 * name, then loaded directly or from a saved document. The library reports its calls to a probe
 * whose record is emptied by reading it, so a test drains it just before the step it wants to
 * watch. Where a load must fail, the log on stderr is checked as well.
 */
#include "Vela/Audio/PluginHost/CVSTAudioPluginPropertyValue.h"

#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"
#include "TestVSTPlugins/TestVSTPluginKind.h"
#include "TestVSTPlugins/TestVSTProbe.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::PluginHost;
using Vela::Serialization::CXmlDataObject;
namespace fs = std::filesystem;

std::string const kTestPlugin = std::string(VELA_TEST_VST_DIR) + "/test-vst-vstpluginmain.so";

// The application's preferences as the engine offers them: string objects by name.
class CFakePreferences : public Vela::Runtime::INamedObjectsFactory
{
public:
    // Notes each name before looking it up, so m_Asked also shows the failed lookups and their
    // order. An unknown name, or an interface other than the string one, gives null. A found text
    // is returned as a new object to which this class keeps no pointer.
    void* CreateObject(char const* name, char const* interfaceGuid) override
    {
        m_Asked.emplace_back(name);
        auto const found = m_Texts.find(name);
        if (found == m_Texts.end() || std::string(interfaceGuid) != Vela::Runtime::InterfaceGuid::TICaptureObjectString)
            return nullptr;
        auto* const text = new Vela::DataModel::Objects::CCaptureString();
        text->SetValue(found->second.c_str());
        // The cast must come before the conversion to void*, because the caller can only turn that
        // pointer back into the interface it asked for. The address of the whole object may differ
        // from that of this base.
        return static_cast<Vela::DataModel::TICaptureObject<char const*, Vela::DataModel::Objects::IConstStringInfo>*>(
            text);
    }

    std::map<std::string, std::string> m_Texts;
    std::vector<std::string> m_Asked;
};

// Two VST folders on the search list ($VST_PATH) and a home without plug-ins; the probe's
// record starts empty.
class CVSTAudioPluginPropertyValueTest : public testing::Test
{
protected:
    CVSTAudioPluginPropertyValueTest()
    {
        fs::create_directories(m_Root / "vst");
        fs::create_directories(m_Root / "vst2");
        fs::create_directories(m_Root / "home");
        // The slash binds tighter than the plus, so the list is vst, a colon and the full path of
        // vst2. The other two variables are changed so that folders of the machine running the
        // test do not join the search.
        m_Environment.Set("VST_PATH", Folder() + ":" + m_Root / "vst2");
        m_Environment.Unset("LXVST_PATH");
        m_Environment.Set("HOME", m_Root / "home");
        Vela::Testing::TestVSTProbe::TakeEvents();
    }

    std::string Folder() const { return m_Root / "vst"; }

    // A copy of the test plug-in at the path under the temporary root.
    std::string Place(std::string const& relative) const
    {
        // Copying onto an existing file is an error for copy_file, so a test can place each path
        // only once.
        std::string const path = m_Root / relative;
        fs::create_directories(fs::path(path).parent_path());
        fs::copy_file(kTestPlugin, path);
        return path;
    }

    // The value's saved form, and its "path".
    static std::unique_ptr<CXmlDataObject> Save(CVSTAudioPluginPropertyValue const& value, std::string* path = nullptr)
    {
        auto document = std::make_unique<CXmlDataObject>("Value");
        EXPECT_TRUE(value.SerializeTo(*document));
        // The text read is an array that has to be freed here. The pointer stays null when no path
        // is wanted, and delete[] does nothing on null.
        char* text = nullptr;
        if (path != nullptr && document->ReadString("path", text))
            *path = text != nullptr ? text : "";
        delete[] text;
        return document;
    }

    // Writes a value's keys by hand, so that a test can offer a path no loaded plug-in would have
    // been saved with.
    static std::unique_ptr<CXmlDataObject> Stored(char const* path, std::int32_t pluginID)
    {
        auto document = std::make_unique<CXmlDataObject>("Value");
        document->WriteString("type", "vst");
        document->WriteString("path", path);
        document->WriteInt("pluginID", pluginID);
        document->WriteBool("savedState", false);
        return document;
    }

    // Whether a plug-in was created since the last look (its entry was called).
    static bool WasLoaded()
    {
        // Looking also empties the record, so a second call in a row gives false unless another
        // plug-in was created in between.
        std::vector<std::string> const events = Vela::Testing::TestVSTProbe::TakeEvents();
        return std::find(events.begin(), events.end(), "vstpluginmain: entry") != events.end();
    }

    // Destroyed in reverse order, so the environment goes before the folder that its variables
    // name.
    Vela::Testing::CTemporaryFolder m_Root;
    Vela::Testing::CScopedEnvironment m_Environment;
};

TEST_F(CVSTAudioPluginPropertyValueTest, SavesThePathRelativeToItsVSTFolderAndReloadsFromThere)
{
    // This folder is on no search list; the link made below lies in a VST folder but leads to a
    // file in here.
    fs::create_directories(m_Root / "elsewhere");
    std::string const elsewhere = Place("elsewhere/X.so");
    fs::create_symlink(elsewhere, m_Root / "vst/Link.so");
    struct Case
    {
        std::string file;
        std::string saved;
        bool reloaded;
    };
    // A file below a VST folder is saved relative to it and without its extension: vst/Sub/Y.so
    // becomes Sub/Y. A link counts by where it lies and not by its target, so it reloads. The file
    // outside keeps its full path, again without extension, and is not reloaded.
    Case const cases[] = {
        {Place("vst/Echo.so"), "Echo", true},
        {Place("vst/Sub/Y.so"), "Sub/Y", true},
        {m_Root / "vst/Link.so", "Link", true},
        {elsewhere, m_Root / "elsewhere/X", false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.file);
        CVSTAudioPluginPropertyValue chosen;
        // Choosing a file directly works outside the VST folders too; only reading it back from a
        // saved state is limited to them.
        ASSERT_TRUE(chosen.LoadPlugin(c.file.c_str(), 0));
        std::string saved;
        std::unique_ptr<CXmlDataObject> const document = Save(chosen, &saved);
        EXPECT_EQ(saved, c.saved);
        Vela::Testing::TestVSTProbe::TakeEvents();

        CVSTAudioPluginPropertyValue restored;
        testing::internal::CaptureStderr();
        // A missing plug-in is no broken state: the read still succeeds.
        EXPECT_TRUE(restored.DeSerializeFrom(*document));
        std::string const log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(restored.GetPlugin() != nullptr, c.reloaded);
        // The check works both ways: the log must name the file when the plug-in was not reloaded,
        // and must not name it when it was.
        EXPECT_EQ(log.find(c.file) != std::string::npos, !c.reloaded) << log;
        // Saved again, a missing plug-in keeps where it was.
        std::string again;
        Save(restored, &again);
        EXPECT_EQ(again, c.saved);
    }
}

TEST_F(CVSTAudioPluginPropertyValueTest, AStateLoadsNoLibraryOutsideTheVSTFolders)
{
    // A loadable copy just above vst, so a path that climbs out of the folder would find a real
    // library. A null plug-in is then not merely the result of a missing file.
    Place("evil.so");
    // A folder with a library's name: the path "Dir" matches it, yet there is nothing to load.
    fs::create_directories(m_Root / "vst/Dir.so");
    // Taken from vst, "../evil" and "Sub/../../evil" both lead to the copy above it, the second by
    // way of a subfolder that would hide the climb from a check of the first part alone.
    char const* const paths[] = {"../evil", "../../../usr/x/evil", "Sub/../../evil", "Dir"};
    for (char const* const path : paths)
    {
        SCOPED_TRACE(path);
        CVSTAudioPluginPropertyValue value;
        testing::internal::CaptureStderr();
        // The read may report success or failure here, as long as it brings no plug-in.
        EXPECT_FALSE(value.DeSerializeFrom(*Stored(path, Vela::Testing::kTestPluginID)) &&
                     value.GetPlugin() != nullptr);
        std::string const log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(value.GetPlugin(), nullptr);
        // Not even opened: a library's constructors run at dlopen.
        EXPECT_TRUE(Vela::Testing::TestVSTProbe::TakeEvents().empty());
        EXPECT_NE(log.find("not loaded"), std::string::npos);
    }
}

TEST_F(CVSTAudioPluginPropertyValueTest, ARelativePathIsFoundAlongTheSearchList)
{
    // Only the second folder on the list has this file, so the search must go on past vst.
    std::string const file = Place("vst2/Echo.so");
    CVSTAudioPluginPropertyValue value;
    EXPECT_TRUE(value.DeSerializeFrom(*Stored("Echo", Vela::Testing::kTestPluginID)));
    ASSERT_NE(value.GetPlugin(), nullptr);
    std::string saved;
    Save(value, &saved);
    EXPECT_EQ(saved, "Echo");
    // The test plug-in gives no name of its own: it is named after its file.
    EXPECT_STREQ(value.GetPluginName().GetString(), "Echo");
}

TEST_F(CVSTAudioPluginPropertyValueTest, TheSamePathAndIDRestoreTheStateOfTheSamePlugin)
{
    std::string const file = Place("vst/Echo.so");
    CVSTAudioPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(file.c_str(), 0));
    // Asks the value for its plug-in at each call, because a later read replaces the plug-in and a
    // kept reference would still lead to the old one.
    auto const param = [&value]
    { return value.GetPlugin()->GetValue()->GetAudioProcessor().GetParams().GetAt(0).GetValue(); };
    value.GetPlugin()->GetValue()->GetAudioProcessor().SetParamValue(0, 0.25);
    std::unique_ptr<CXmlDataObject> const document = Save(value);
    // Moves the parameter away from the saved 0.25, so finding 0.25 again after the read shows
    // that the state was applied.
    value.GetPlugin()->GetValue()->GetAudioProcessor().SetParamValue(0, 0.75);
    IAudioPluginPropertyValue::CPluginHolder* const loaded = value.GetPlugin();
    Vela::Testing::TestVSTProbe::TakeEvents();

    EXPECT_TRUE(value.DeSerializeFrom(*document));
    // The same holder and no new entry call: the state went into the plug-in that was already
    // running.
    EXPECT_EQ(value.GetPlugin(), loaded);
    EXPECT_FALSE(WasLoaded());
    EXPECT_DOUBLE_EQ(param(), 0.25);

    // Another ID names another plug-in: loaded anew, then given the state.
    document->WriteInt("pluginID", 1234);
    // Keeps the old holder alive through the reload. If it were freed, the new one could be given
    // the same address, and comparing the two pointers would prove nothing. The reference is given
    // back at the end.
    value.GetPlugin()->AddRef();
    EXPECT_TRUE(value.DeSerializeFrom(*document));
    EXPECT_TRUE(WasLoaded());
    EXPECT_DOUBLE_EQ(param(), 0.25);
    EXPECT_NE(value.GetPlugin(), loaded);
    loaded->Release();
}

TEST_F(CVSTAudioPluginPropertyValueTest, ThePreferenceNamesTheVSTFolderAndItsX64NameIsTheFallback)
{
    // This folder is not in $VST_PATH, so only the preference can turn the file's path into the
    // plain "Echo".
    std::string const preferred = m_Root / "preferred";
    std::string const file = Place("preferred/Echo.so");
    struct Case
    {
        char const* label;
        char const* name;
        std::vector<std::string> asked;
    };
    // The last column lists the lookups expected, in order: a plain name that is found ends the
    // search, and otherwise the x64 name is asked for second.
    Case const cases[] = {
        {"plain name", "vst_plugins_path", {"vst_plugins_path"}},
        {"x64 name", "vst_plugins_path_x64", {"vst_plugins_path", "vst_plugins_path_x64"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.label);
        CFakePreferences preferences;
        preferences.m_Texts[c.name] = preferred;
        // Set in both cases, so in the first one both names have a value and the plain one must
        // win without the other being asked for.
        preferences.m_Texts["vst_plugins_path_x64"] = preferred;
        CVSTAudioPluginPropertyValue value;
        value.ConnectPreferences(preferences);
        EXPECT_EQ(preferences.m_Asked, c.asked);
        ASSERT_TRUE(value.LoadPlugin(file.c_str(), 0));
        std::string saved;
        std::unique_ptr<CXmlDataObject> const document = Save(value, &saved);
        EXPECT_EQ(saved, "Echo");

        CVSTAudioPluginPropertyValue restored;
        restored.ConnectPreferences(preferences);
        EXPECT_TRUE(restored.DeSerializeFrom(*document));
        EXPECT_NE(restored.GetPlugin(), nullptr);
        // Once connected, the value keeps its preference.
        preferences.m_Asked.clear();
        restored.ConnectPreferences(preferences);
        EXPECT_TRUE(preferences.m_Asked.empty());
    }
}

TEST_F(CVSTAudioPluginPropertyValueTest, ComparesEqualToItselfAndItsCloneOnly)
{
    CVSTAudioPluginPropertyValue first;
    ASSERT_TRUE(first.LoadPlugin(Place("vst/Echo.so").c_str(), 0));
    CVSTAudioPluginPropertyValue second;
    // Both files are copies of one library, so the two values are unequal although their plug-ins
    // run the same code.
    ASSERT_TRUE(second.LoadPlugin(Place("vst/Other.so").c_str(), 0));
    std::unique_ptr<Vela::DataModel::Objects::IDynamicPropertyValue> const clone(first.Clone());

    EXPECT_TRUE(first.IsEqual(first));
    EXPECT_TRUE(first.IsEqual(*clone));
    EXPECT_TRUE(clone->IsEqual(first));
    EXPECT_FALSE(first.IsEqual(second));

    // Without plug-ins, the origin decides.
    CVSTAudioPluginPropertyValue missing;
    // No such file exists, so the result is of no interest here; the value still remembers the
    // path, which gives it something to compare and the name "Gone".
    missing.LoadPlugin((m_Root / "vst/Gone.so").c_str(), 0);
    std::unique_ptr<Vela::DataModel::Objects::IDynamicPropertyValue> const missingClone(missing.Clone());
    EXPECT_TRUE(missing.IsEqual(*missingClone));
    EXPECT_FALSE(missing.IsEqual(first));
    EXPECT_STREQ(missing.GetPluginName().GetString(), "Gone");
}

TEST_F(CVSTAudioPluginPropertyValueTest, TheRegistryMakesTheValueAsEitherInterface)
{
    using Vela::Runtime::ClassGuid::CVSTAudioPluginPropertyValue;
    // Within this test the using declaration above makes this name mean the class GUID, which
    // hides the class itself.
    std::unique_ptr<Vela::DataModel::Objects::IDynamicPropertyValue> const asValue(
        Vela::Runtime::CreateObjectAs<Vela::DataModel::Objects::IDynamicPropertyValue>(
            CVSTAudioPluginPropertyValue, Vela::Runtime::InterfaceGuid::IDynamicPropertyValue));
    ASSERT_NE(asValue, nullptr);
    EXPECT_STREQ(asValue->GetClassGUID(), CVSTAudioPluginPropertyValue);
    EXPECT_EQ(asValue->GetConstProperty(Vela::Runtime::InterfaceGuid::IAudioPlugin), nullptr);

    // The object is asked for as its other interface and has to be held as that one, since the
    // pointer is typed by the interface GUID passed in.
    std::unique_ptr<IAudioPluginPropertyValue> const asPluginValue(
        Vela::Runtime::CreateObjectAs<IAudioPluginPropertyValue>(
            CVSTAudioPluginPropertyValue, Vela::Runtime::InterfaceGuid::IAudioPluginPropertyValue));
    ASSERT_NE(asPluginValue, nullptr);
    EXPECT_EQ(asPluginValue->GetPlugin(), nullptr);
    // Asked for by class GUID alone, with no interface named, the factory gives null for this
    // class.
    EXPECT_EQ(Vela::Runtime::CObjectsFactory::GetInstance()->CreateObjectByGuid(CVSTAudioPluginPropertyValue), nullptr);
}

TEST_F(CVSTAudioPluginPropertyValueTest, APluginLoadedBeforeTheAudioSetUpWaitsForIt)
{
    CVSTAudioPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(Place("vst/Echo.so").c_str(), 0));
    // Counts these calls since the last look and empties the record, so each check below covers
    // only the step just before it.
    auto const setUps = []
    {
        std::vector<std::string> const events = Vela::Testing::TestVSTProbe::TakeEvents();
        return std::count(events.begin(), events.end(), "vstpluginmain: dispatcher 10");
    };
    // Loading alone sends no set-up while none is known.
    EXPECT_EQ(setUps(), 0);
    value.InitAudio(Vela::Audio::DSP::CAudioSetup{48000.0, 128, 2, 2});
    EXPECT_EQ(setUps(), 1);
    // Known now, the set-up reaches the next plug-in at once.
    ASSERT_TRUE(value.LoadPlugin(Place("vst/Other.so").c_str(), 0));
    // InitAudio is not called a second time, so this one call comes from the load itself, with the
    // set-up the value has kept.
    EXPECT_EQ(setUps(), 1);
}
}
}
