/*
 * Checks how a snapshot of the plug-in's connections becomes skin variables and skin model
 * objects. The first test compares the complete set of variables that DefinePluginSkinVariables
 * leaves behind. The others write a small model file to a temporary folder, pass it to
 * LoadPluginSkinModel with a shared and sometimes a global model, and look up which identifiers
 * the plug-in's model then holds. All three models report to one in-memory log, and the plug-in's
 * model takes its timers from a provider whose list the tests read.
 */
#include "Vela/Audio/Plugin/PluginSkinModel.h"

#include "CManualTimerProvider.h"
#include "CPresetEngineFixture.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/PluginFolders.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::Audio::Plugin;
using Vela::AppEngine::ModelObjects::CParam;
using CVariables = std::map<std::string, std::string>;

// Copies the attributes into a map so that one EXPECT_EQ compares all names and values: an
// unexpected extra variable fails the test just as a missing one does.
CVariables ToMap(Vela::Containers::CNamedAttributes const& variables)
{
    CVariables map;
    // The iterator is handed over to the caller, so the unique_ptr deletes it on return.
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const names(variables.CreateNamesIterator());
    for (names->First(); !names->IsEnd(); names->Next())
        map[names->GetValue()] = variables.GetValue(names->GetValue());
    return map;
}

std::string DataFolder()
{
    char* path = nullptr;
    Vela::Audio::Plugin::GetModuleDataFolderPath(path);
    // The caller owns the array. The temporary unique_ptr lives until the end of the full
    // expression, so the returned string is built from the characters before they are deleted.
    return std::unique_ptr<char[]>(path).get();
}

// Builds the nine count variables, which are expected even for an empty snapshot. The three that
// differ between the compared snapshots are parameters; the other six are "0" for both.
CVariables Counts(std::string const& inputParams, std::string const& inputCurves, std::string const& privateOutputs)
{
    return {{"PLUGIN_INPUT_PARAMS_COUNT", inputParams},    {"PLUGIN_INPUT_CURVES_COUNT", inputCurves},
            {"PLUGIN_INPUT_SURFACES_COUNT", "0"},          {"PLUGIN_INPUT_CUSTOM_PROPERTIES_COUNT", "0"},
            {"PLUGIN_OUTPUT_PARAMS_COUNT", "0"},           {"PLUGIN_PRIVATE_OUTPUT_PARAMS_COUNT", privateOutputs},
            {"PLUGIN_OUTPUT_CURVES_COUNT", "0"},           {"PLUGIN_OUTPUT_SURFACES_COUNT", "0"},
            {"PLUGIN_OUTPUT_CUSTOM_PROPERTIES_COUNT", "0"}};
}

class PluginSkinModelTest : public Vela::Testing::CPresetEngineFixture
{
protected:
    // Returns the full path, ready to be passed to LoadPluginSkinModel.
    std::string Write(char const* name, std::string const& text) const
    {
        std::string const path = folder / name;
        Vela::Testing::WriteFileText(path, text);
        return path;
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (int i = 0; i < log.GetMessages().GetCount(); ++i)
            messages.emplace_back(log.GetMessages().GetData()[i].text.GetString());
        return messages;
    }

    // Searches the plug-in model's whole object list, which after a load also holds the objects
    // linked in from the shared and global models.
    bool Has(char const* identifier) { return model.GetAllObjects().Find(identifier) != nullptr; }

    Vela::Testing::CTemporaryFolder folder;
    // The models are constructed with pointers to the timers and the log, so both are declared
    // before them and destroyed after them.
    CManualTimerProvider timers;
    Vela::CoreUtilities::CMemMessageLog log;
    // The models linked into the plug-in's must outlive it.
    CSkinModel shared{nullptr, nullptr, &log};
    CSkinModel global{nullptr, nullptr, &log};
    CSkinModel model{&timers, nullptr, &log};
};

TEST_F(PluginSkinModelTest, TheVariablesFollowWhatTheSnapshotHas)
{
    // In each test of this fixture Build() comes before the first use of engine.
    Build();
    Vela::Audio::Plugin::IPluginGUIConnections const& engineSnapshot = engine->GetConnections();
    // The fixture's engine has 9 input parameters, 1 input curve and 2 private output parameters.
    CVariables withEngine = Counts("9", "1", "2");
    withEngine.insert({{"PLUGIN_AUDIO_INPUTS_COUNT", "2"},
                       {"PLUGIN_AUDIO_OUTPUTS_COUNT", "2"},
                       {"PLUGIN_NAME", "Fake Filter"},
                       {"PLUGIN_VERSION", engineSnapshot.GetProductInfo()->GetVersion()},
                       {"PLUGIN_COPYRIGHT", engineSnapshot.GetProductInfo()->GetRightsNotice()},
                       {"PLUGIN_MANUFACTURER", "Filter Maker"},
                       {"PLUGIN_DATA_PATH", DataFolder()},
                       {"PLUGIN_USER_DOCUMENTS_PATH", engineSnapshot.GetDataPath()->GetUserDataPath()}});
    // An empty snapshot still gets the counts and the data path, because that path belongs to the
    // module and not to the snapshot. The names, the version and the audio channel counts must be
    // left undefined, not defined as empty.
    CVariables empty = Counts("0", "0", "0");
    empty["PLUGIN_DATA_PATH"] = DataFolder();
    struct CRow
    {
        char const* name;
        Vela::Audio::Plugin::IPluginGUIConnections const* snapshot;
        CVariables expected;
    };
    CGUIConnections const nothing;
    CRow const rows[] = {{"empty snapshot", &nothing, empty}, {"the engine's", &engineSnapshot, withEngine}};
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        CGUIConnections snapshot;
        snapshot.CopyFrom(row.snapshot);
        Vela::Containers::CNamedAttributes variables;
        // A value from an earlier definition has to be replaced: with "old" left in place, neither
        // the expected "0" nor the expected "9" would match.
        variables.SetValue("PLUGIN_INPUT_PARAMS_COUNT", "old");
        DefinePluginSkinVariables(snapshot, variables);
        EXPECT_EQ(row.expected, ToMap(variables));
    }
}

TEST_F(PluginSkinModelTest, AModelFileLinksItsOwnObjectsToThePluginsAndToTheOtherModels)
{
    Build();
    CGUIConnections snapshot;
    snapshot.CopyFrom(&engine->GetConnections());
    shared.AddCaptureParam("gain", new Vela::DataModel::Objects::CCaptureParam(), 1, true);
    shared.AddCaptureParam("mix", new Vela::DataModel::Objects::CCaptureParam(), 1, true);
    // Both parameters are exposed, but the file names only gain. The checks on mix below show that
    // exposure alone does not get an object linked.
    shared.Expose("gain");
    shared.Expose("mix");
    // The name becomes a prefix: gain is found as shared.gain and no longer as plain gain. The
    // global model gets no name, so level keeps its bare identifier.
    shared.SetName("shared");
    global.AddCaptureParam("level", new Vela::DataModel::Objects::CCaptureParam(), 1, true);
    global.Expose("level");
    // The link's ends are referenced by the pre-parse, so the plug-in's object and the other
    // models' exist before the build pass applies the lists.
    std::string const path = Write("model.model", "<MODEL refresh_time_ms='20'>"
                                                  "<PARAM_LINK from='shared.gain' to='dsp.input1'/>"
                                                  "<EXPOSED_OBJECTS object_ids='dsp.input1'/>"
                                                  "<PERSISTENT_OBJECTS object_ids='level'/>"
                                                  "</MODEL>");

    EXPECT_TRUE(LoadPluginSkinModel(path.c_str(), model, snapshot, &log, nullptr, nullptr, &shared, &global));
    EXPECT_EQ(0u, log.GetMessagesCountByType(Vela::Core::IMessageLog::kError));
    EXPECT_EQ("Pre-Parsing the model...", Messages().front());
    // The link names dsp.input1 and shared.gain, and the persistent list names level. The file
    // does not mention midi.last_message, which is there all the same.
    for (char const* identifier : {"dsp.input1", "midi.last_message", "shared.gain", "level"})
    {
        SCOPED_TRACE(identifier);
        EXPECT_TRUE(Has(identifier));
    }
    // What the file does not name stays out: the neighbouring inputs, the paused object of
    // dsp.input1 itself, and the shared model's mix. The shared objects must not appear without
    // their prefix either.
    for (char const* identifier : {"dsp.input0", "dsp.input2", "dsp.input1.paused", "shared.mix", "gain", "mix"})
    {
        SCOPED_TRACE(identifier);
        EXPECT_FALSE(Has(identifier));
    }
    EXPECT_NE(nullptr, model.GetExposedObjects().Find("dsp.input1"));
    EXPECT_NE(nullptr, model.GetPersistentObjects().Find("level"));
    // The build pass counts every name as referenced.
    EXPECT_TRUE(model.GetExposure().IsReferenced("anything"));
    // The MODEL element's refresh time reaches the plug-in's proxies.
    for (CManualTimerProvider::CTimer const& timer : timers.GetTimers())
        EXPECT_EQ(20, timer.period);
    CParam* const input = FindModelObject<CParam>(model.GetAllObjects(), "dsp.input1", false);
    ASSERT_NE(nullptr, input);
    // Writing to the model's object must reach the snapshot's own parameter. The number in the
    // identifier is the zero-based index, so dsp.input1 is GetAt(1).
    input->SetValue(30.0);
    EXPECT_EQ(30.0, snapshot.GetInputParams()->GetAt(1).GetValue());
}

TEST_F(PluginSkinModelTest, AnUnnamedSharedModelIsLinkedUnderItsOwnIdentifiers)
{
    Build();
    CGUIConnections snapshot;
    snapshot.CopyFrom(&engine->GetConnections());
    shared.AddCaptureParam("gain", new Vela::DataModel::Objects::CCaptureParam(), 1, true);
    shared.Expose("gain");
    // Being listed as persistent is enough to get gain linked; no PARAM_LINK is needed. With no
    // name set on the shared model, the file uses the identifier without a prefix.
    std::string const path = Write("model.model", "<MODEL><PERSISTENT_OBJECTS object_ids='gain'/></MODEL>");

    // The global model is optional: null is passed for it here and the load still succeeds.
    EXPECT_TRUE(LoadPluginSkinModel(path.c_str(), model, snapshot, &log, nullptr, nullptr, &shared, nullptr));
    EXPECT_NE(nullptr, model.GetPersistentObjects().Find("gain"));
    EXPECT_TRUE(Has("midi.last_message"));
    EXPECT_FALSE(Has("dsp.input0"));
}

TEST_F(PluginSkinModelTest, AFileRejectedBeforeTheBuildPassGetsNoPluginObject)
{
    Build();
    CGUIConnections snapshot;
    snapshot.CopyFrom(&engine->GetConnections());
    shared.AddCaptureParam("gain", new Vela::DataModel::Objects::CCaptureParam(), 1, true);
    shared.Expose("gain");
    // PARAM_LINK is never closed, so the XML is not well formed and loading has to fail, although
    // both ends of the link are named as in a valid file.
    std::string const path = Write("model.model", "<MODEL><PARAM_LINK from='gain' to='dsp.input1'></MODEL>");

    EXPECT_FALSE(LoadPluginSkinModel(path.c_str(), model, snapshot, &log, nullptr, nullptr, &shared, nullptr));
    EXPECT_NE(0u, log.GetMessageCount());
    EXPECT_FALSE(Has("midi.last_message"));
    EXPECT_FALSE(Has("dsp.input1"));
    EXPECT_FALSE(Has("gain"));
    // No timer was asked for either, so a rejected file leaves no refresh running.
    EXPECT_TRUE(timers.GetTimers().empty());
}
}
}
