/*
 * Checks how a plug-in model, the shared model and the global model are loaded from files, kept,
 * saved and released. A test writes its model files first and then connects an instance, because
 * connecting is what reads them; values are then changed and read back by parameter id. Thread
 * counts are compared with a number taken before the test's first model exists, since the model
 * thread belongs to the process and not to an instance. The last test runs a whole engine, whose
 * custom-property value records what it sees of the global model in a list that the test compares.
 */
#include "Vela/Audio/Plugin/CAudioPluginModel.h"

#include "CEngineFakes.h"
#include "CModelFolders.h"
#include "Support/NotificationCounter.h"
#include "Support/ThreadCount.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/RunOnModelThread.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/IPreferencesConnect.h"
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Vela/Serialization/CIncrementalMemDataObject.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin::Testing;
using namespace Vela::Testing;
using Vela::AppEngine::ISkinModel;
using Vela::AppEngine::ModelObjects::CConstString;
using Vela::Audio::Plugin::CAudioPluginModel;

class CAudioPluginModelTest : public testing::Test
{
protected:
    // Writes a valid file for each of the three models. A test that needs a broken or different
    // file overwrites it afterwards, before it connects.
    void WriteAllModels() const
    {
        folders.WriteModel("global.model", Vela::Audio::Plugin::Testing::GlobalModelText(" id='prefs'"));
        folders.WriteModel("shared.model", Vela::Audio::Plugin::Testing::kSharedModelText);
        folders.WriteModel("model.model", Vela::Audio::Plugin::Testing::kPluginModelText);
    }

    // Belongs to the fixture, so it outlives the models that the tests hold as locals: they can
    // still reach their files while they disconnect.
    CModelFolders folders;
};

TEST_F(CAudioPluginModelTest, WithoutModelFilesEveryCallTakesTheNoModelBranchAndStartsNoThread)
{
    // Taken before the first model is connected, so that a thread started by connecting would show
    // as a difference.
    std::ptrdiff_t const threads = CountThreads();
    {
        CConnectedModel connected;
        CAudioPluginModel& model = connected.model;
        EXPECT_EQ(nullptr, model.GetModel());
        EXPECT_EQ(nullptr, model.GetSharedModel());
        EXPECT_EQ(nullptr, model.GetGlobalModel());
        Vela::Testing::CNotificationCounter enableChanges(model.GetEnableChangedEventProvider());
        EXPECT_TRUE(model.IsEnabled());
        model.SetEnabled(false);
        // Without a model there is nothing to switch: the call is ignored, the state stays enabled
        // and no listener is told.
        EXPECT_TRUE(model.IsEnabled());
        EXPECT_EQ(0, enableChanges.GetCount());

        Vela::Serialization::CMemDataObject stream;
        EXPECT_TRUE(model.SerializeTo(stream));
        EXPECT_EQ(0u, stream.GetCount()) << "nothing written without a model";
        // Reading back the empty stream succeeds as well, so a plug-in without models does not
        // make loading a state fail.
        EXPECT_TRUE(model.DeSerializeFrom(stream));
        EXPECT_EQ(threads, CountThreads());
    }
    // Checked after the instance is gone, so that a preferences folder created while disconnecting
    // would be noticed too.
    EXPECT_FALSE(std::filesystem::exists(folders.GetPreferencesFolder()));
}

TEST_F(CAudioPluginModelTest, TheModelThreadRunsWhileAModelIsLoadedAndStopsWithTheLastHolder)
{
    WriteAllModels();
    std::ptrdiff_t const threads = CountThreads();
    {
        // Held by pointer so that it can be destroyed while the second instance lives on, although
        // it was created first.
        auto first = std::make_unique<CConnectedModel>();
        CConnectedModel second;
        ASSERT_NE(nullptr, first->model.GetModel());
        ASSERT_NE(nullptr, second.model.GetModel());
        // One thread for the process, whatever the number of instances.
        EXPECT_EQ(threads + 1, CountThreads());
        first.reset();
        EXPECT_EQ(threads + 1, CountThreads());
        // The remaining instance still answers with the file's default, so the thread was not
        // merely left running: its model is usable.
        EXPECT_EQ(25.0, GetModelParam(*second.model.GetModel(), "depth"));
    }
    EXPECT_TRUE(ThreadCountReturnsTo(threads));
}

TEST_F(CAudioPluginModelTest, AModelFileThatLogsAnErrorIsDroppedWithoutAMessage)
{
    struct Case
    {
        char const* file;
        // The getter of the model that the damaged file belongs to, called through a member
        // pointer so that one loop covers all three.
        ISkinModel* (CAudioPluginModel::*getter)();
    };
    Case const cases[] = {
        {"model.model", &CAudioPluginModel::GetModel},
        {"shared.model", &CAudioPluginModel::GetSharedModel},
        {"global.model", &CAudioPluginModel::GetGlobalModel},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.file);
        // Puts back the file that the previous pass damaged, so that exactly one file is broken in
        // each pass.
        WriteAllModels();
        // PERSISTENT_OBJECTS is opened but not closed, which makes the file malformed.
        folders.WriteModel(c.file, "<MODEL><PERSISTENT_OBJECTS></MODEL>");
        // Capturing starts before the connection and ends after the instance is destroyed, so
        // output from loading and from unloading would both be caught.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        {
            CConnectedModel connected;
            EXPECT_EQ(nullptr, (connected.model.*c.getter)());
            // The other models load as usual.
            int const loaded = (connected.model.GetModel() != nullptr ? 1 : 0) +
                               (connected.model.GetSharedModel() != nullptr ? 1 : 0) +
                               (connected.model.GetGlobalModel() != nullptr ? 1 : 0);
            // The getter under test gave null just above, so a count of 2 means that both other
            // models are there.
            EXPECT_EQ(2, loaded);
        }
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
    }
}

TEST_F(CAudioPluginModelTest, ASecondConnectionRebuildsOnlyThePluginModel)
{
    WriteAllModels();
    CConnectedModel connected;
    CAudioPluginModel& model = connected.model;
    ISkinModel* const shared = model.GetSharedModel();
    ISkinModel* const global = model.GetGlobalModel();
    ASSERT_NE(nullptr, model.GetModel());
    ASSERT_NE(nullptr, shared);
    ASSERT_NE(nullptr, global);
    // Both values differ from what the files give, to tell a rebuilt model from a kept one: after
    // the reconnection depth is the new default 40, neither 80 nor the old 25, while mix is still
    // 0.9.
    SetModelParam(*model.GetModel(), "depth", 80.0);
    SetModelParam(*shared, "mix", 0.9);
    // The files change, but only the plug-in model is read again.
    folders.WriteModel("shared.model", "<MODEL/>");
    folders.WriteModel("model.model", "<MODEL><PARAM id='depth' min='0' max='100' default='40'/></MODEL>");

    connected.Reconnect();
    ASSERT_NE(nullptr, model.GetModel());
    EXPECT_EQ(40.0, GetModelParam(*model.GetModel(), "depth"));
    EXPECT_EQ(shared, model.GetSharedModel());
    EXPECT_EQ(global, model.GetGlobalModel());
    EXPECT_EQ(0.9, GetModelParam(*shared, "mix"));
}

// Follows the shared and global models through three instances. The first two get the same
// pointers, and a value set through one survives the end of the first instance. Once both are
// gone, a third instance has to load from the files again, which is shown by changing them in
// between: mix comes back as 0.25 instead of 0.9.
TEST_F(CAudioPluginModelTest, TwoInstancesShareTheSharedAndGlobalModelsUntilTheLastOneDisconnects)
{
    WriteAllModels();
    auto first = std::make_unique<CConnectedModel>();
    auto second = std::make_unique<CConnectedModel>();
    ISkinModel* const shared = first->model.GetSharedModel();
    ASSERT_NE(nullptr, shared);
    ASSERT_NE(nullptr, first->model.GetGlobalModel());
    EXPECT_EQ(shared, second->model.GetSharedModel());
    EXPECT_EQ(first->model.GetGlobalModel(), second->model.GetGlobalModel());
    // Each instance has a plug-in model of its own.
    EXPECT_NE(first->model.GetModel(), second->model.GetModel());
    SetModelParam(*shared, "mix", 0.9);

    first.reset();
    EXPECT_EQ(shared, second->model.GetSharedModel());
    EXPECT_EQ(0.9, GetModelParam(*shared, "mix"));

    second.reset();
    // A new instance reads both files again, and finds what they hold now.
    folders.WriteModel("shared.model", "<MODEL id='shared'><PARAM id='mix' min='0' max='1' default='0.25'/>"
                                       "<EXPOSED_OBJECTS object_ids='mix'/></MODEL>");
    folders.WriteModel("global.model", "<MODEL id='prefs'><PARAM id='extra' min='0' max='10' default='2'/>"
                                       "<EXPOSED_OBJECTS object_ids='extra'/></MODEL>");
    CConnectedModel third;
    ASSERT_NE(nullptr, third.model.GetSharedModel());
    EXPECT_EQ(0.25, GetModelParam(*third.model.GetSharedModel(), "mix"));
    ASSERT_NE(nullptr, third.model.GetGlobalModel());
    EXPECT_EQ(2.0, GetModelParam(*third.model.GetGlobalModel(), "extra"));
}

// The engine disconnects before it destroys the model; a model destroyed without that leaves
// no global model behind on a stopped thread.
TEST_F(CAudioPluginModelTest, AModelDestroyedWithoutDisconnectingReleasesEveryModel)
{
    WriteAllModels();
    std::ptrdiff_t const threads = CountThreads();
    {
        // Declared before the model, and so destroyed after it: the model can still use the paths
        // and connections in its destructor.
        Vela::Audio::Plugin::Testing::CModelDataPaths const paths;
        Vela::Audio::Plugin::CGUIConnections connections;
        connections.dataPath = &paths;
        CAudioPluginModel model;
        model.SetConnections(&connections);
        ASSERT_NE(nullptr, model.GetGlobalModel());
    }
    EXPECT_TRUE(ThreadCountReturnsTo(threads));
    // The parameter extra is new in this file, so finding it below proves that the global model
    // was read again and not left over from the destroyed instance.
    folders.WriteModel("global.model", "<MODEL id='prefs'><PARAM id='extra' min='0' max='10' default='2'/>"
                                       "<EXPOSED_OBJECTS object_ids='extra'/></MODEL>");
    CConnectedModel connected;
    ASSERT_NE(nullptr, connected.model.GetGlobalModel());
    EXPECT_EQ(2.0, GetModelParam(*connected.model.GetGlobalModel(), "extra"));
}

TEST_F(CAudioPluginModelTest, ThePluginModelsEventsReachTheListenersOfThePluginModel)
{
    WriteAllModels();
    CConnectedModel connected;
    CAudioPluginModel& model = connected.model;
    ASSERT_NE(nullptr, model.GetModel());
    Vela::Testing::CNotificationCounter objects(model.GetObjectsChangedEventProvider());
    Vela::Testing::CNotificationCounter params(model.GetParamsChangedEventProvider());
    Vela::Testing::CNotificationCounter enable(model.GetEnableChangedEventProvider());

    EXPECT_TRUE(model.IsEnabled());
    model.SetEnabled(false);
    EXPECT_FALSE(model.IsEnabled());
    model.SetEnabled(true);
    EXPECT_TRUE(model.IsEnabled());
    // Take gives the notifications since the previous Take. Switching off and on again makes two.
    EXPECT_EQ(2, enable.Take());

    // Persistent objects of the model file are marked ones too.
    SetModelParam(*model.GetModel(), "depth", 60.0);
    EXPECT_EQ(1, objects.Take());
    EXPECT_EQ(1, params.Take());
    // The shared model's persistent objects reach the same listeners; its "mix" is not one.
    SetModelParam(*model.GetSharedModel(), "mix", 0.1);
    EXPECT_EQ(0, objects.Take());
    // The global model's changes go to its file, not to the plug-in's listeners.
    SetModelParam(*model.GetGlobalModel(), "level", 5.0);
    EXPECT_EQ(0, objects.Take());
    EXPECT_EQ(0, params.Take());

    // Removing the connections unloads the models while the counters are still attached, so an
    // event sent during unloading would be counted.
    model.SetConnections(nullptr);
    EXPECT_EQ(nullptr, model.GetModel());
    EXPECT_EQ(0, enable.Take()) << "unloading is no switch of the listeners' model";
}

// Saves and restores the plug-in model for a file with an id and one without. The id names the
// saved value, and "model" stands in when there is none. An empty incremental state then leaves
// depth at 70, whereas an empty complete state brings it back to the default 25.
TEST_F(CAudioPluginModelTest, StateIsWrittenUnderTheModelsNameAndAMissingOneResetsOnlyACompleteState)
{
    struct Case
    {
        char const* file;
        char const* stateName;
    };
    Case const cases[] = {
        {"<MODEL id='mine'><PARAM id='depth' min='0' max='100' default='25'/>"
         "<PERSISTENT_OBJECTS object_ids='depth'/></MODEL>",
         "mine"},
        {"<MODEL><PARAM id='depth' min='0' max='100' default='25'/><PERSISTENT_OBJECTS object_ids='depth'/></MODEL>",
         "model"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.stateName);
        folders.WriteModel("model.model", c.file);
        CConnectedModel connected;
        CAudioPluginModel& model = connected.model;
        ISkinModel* const skinModel = model.GetModel();
        ASSERT_NE(nullptr, skinModel);
        SetModelParam(*skinModel, "depth", 70.0);
        Vela::Serialization::CMemDataObject saved;
        EXPECT_TRUE(model.SerializeTo(saved));
        EXPECT_TRUE(saved.HasValue(c.stateName));
        EXPECT_EQ(1u, saved.GetCount());

        // Moves the value away from the saved 70, so that the restoration below has something to
        // undo.
        SetModelParam(*skinModel, "depth", 10.0);
        EXPECT_TRUE(model.DeSerializeFrom(saved));
        EXPECT_EQ(70.0, GetModelParam(*skinModel, "depth"));

        // This runs before the complete state because depth must still be 70 here: a reset to 25
        // would then be visible.
        Vela::Serialization::CIncrementalMemDataObject const incremental(nullptr, true);
        EXPECT_TRUE(model.DeSerializeFrom(incremental));
        EXPECT_EQ(70.0, GetModelParam(*skinModel, "depth"));
        Vela::Serialization::CMemDataObject const complete;
        EXPECT_TRUE(model.DeSerializeFrom(complete));
        EXPECT_EQ(25.0, GetModelParam(*skinModel, "depth"));
    }
}

// What the custom-property values of a test saw when they were connected to preferences.
std::vector<std::string> s_PreferencesSeen;

// A custom-property value that reads the global model's folder text through the factory it is
// lent while preferences connect, and lets go of it before the call ends.
class CPreferencesValue : public Vela::DataModel::Objects::IDynamicPropertyValue,
                          public Vela::Audio::Plugin::IPreferencesConnect
{
public:
    // The result is a void pointer, so the cast has to select the IPreferencesConnect base first.
    // With two base classes its address can differ from that of the object, and the caller would
    // otherwise use the wrong part of it. Other names get null.
    void* GetProperty(char const* name) override
    {
        return std::strcmp(name, Vela::Runtime::InterfaceGuid::IPreferencesConnect) == 0
                   ? static_cast<Vela::Audio::Plugin::IPreferencesConnect*>(this)
                   : nullptr;
    }
    void const* GetConstProperty(char const*) const override { return nullptr; }
    IDynamicPropertyValue* Clone() const override { return new CPreferencesValue(); }
    // The class has no data of its own, so two values are equal as soon as both are of this type.
    bool IsEqual(IDynamicPropertyValue const& other) const override
    {
        return dynamic_cast<CPreferencesValue const*>(&other) != nullptr;
    }
    char const* GetClassGUID() const override { return nullptr; }
    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }

    void ConnectPreferences(Vela::Runtime::INamedObjectsFactory& factory) override
    {
        // The factory hands out an untyped object, so the requested interface and the cast must
        // name the same type. The smart pointer destroys the object at the end of this call, as
        // the factory is lent for no longer.
        std::unique_ptr<CConstString> const folder(static_cast<CConstString*>(
            factory.CreateObject("plugins.folder", Vela::Runtime::InterfaceGuid::TIConstCaptureObjectString)));
        // A missing object is recorded as text instead of being skipped, so the test's comparison
        // fails visibly.
        s_PreferencesSeen.emplace_back(folder != nullptr ? folder->GetValue() : "no proxy");
    }
    void DisconnectPreferences() override {}
};

// The description of an input custom property whose default is such a value.
class CPreferencesValueInfo : public Vela::DataModel::Objects::IConstCustomPropertyInfo
{
public:
    char const* GetName() const override { return "preferences"; }
    char const* GetComment() const override { return ""; }
    Vela::Core::IEventProvider& GetInfoChangedEventProvider() const override { return m_Changed; }
    Vela::DataModel::Objects::IDynamicPropertyValue const& GetDefaultValue() const override { return m_Default; }

private:
    // Mutable because the const getter returns a reference through which listeners can be added.
    mutable Vela::Core::CEventProvider m_Changed;
    CPreferencesValue m_Default;
};

// A fake filter of two inputs and two outputs with a single input custom property, described by
// the class above, so that an engine has a value to connect to preferences.
class CPreferencesFilter : public Vela::Testing::CEngineFakeFilter
{
public:
    CPreferencesFilter()
        : CEngineFakeFilter(2, 2)
    {
        // The list needs its one entry before that entry can be filled.
        m_InputCustomPropertiesInfo.SetCount(1, false);
        m_InputCustomPropertiesInfo.GetItem(0).CopyFrom(CPreferencesValueInfo());
    }
};

// A complete state without the custom property restores its default, a fresh value that is
// connected to the preferences when the global model is loaded, and left alone otherwise.
TEST_F(CAudioPluginModelTest, ARestoredValueThatKeepsPreferencesConnectsToTheLoadedGlobalModelOnly)
{
    for (bool const withGlobalModel : {true, false})
    {
        SCOPED_TRACE(withGlobalModel);
        // Clears the file of the previous pass, as the second pass needs it to be absent. Removing
        // a file that is not there is no error.
        std::filesystem::remove(folders.data / "Model/global.model");
        if (withGlobalModel)
            folders.WriteModel("global.model", Vela::Audio::Plugin::Testing::GlobalModelText(""));
        Vela::Audio::Plugin::TAudioPluginConfig<Vela::Audio::Plugin::Testing::CModelDataPaths> settings(nullptr);
        Vela::Audio::Plugin::CAudioPluginDescription description;
        description.filter = new CPreferencesFilter();
        description.options.flags[Vela::Audio::Plugin::CPluginOptions::kStateSaving] = true;
        Vela::Audio::Plugin::CAudioPluginInternalsBase engine(description, settings);
        engine.Connect(nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(withGlobalModel, engine.GetModel().GetGlobalModel() != nullptr);

        // Drops what was recorded in the previous pass or while the engine was built and
        // connected, so that the list holds just what loading the state causes.
        s_PreferencesSeen.clear();
        Vela::Serialization::CMemDataObject state;
        // The state holds a version and nothing else, so the custom property is missing from it
        // and its default has to be restored.
        state.WriteInt("version", 4);
        EXPECT_TRUE(engine.LoadState(state));
        // One entry means that the restored value was connected once and could read the folder.
        // Without a global model the list must stay empty: even "no proxy" would show that the
        // value had been connected.
        std::vector<std::string> const expected =
            withGlobalModel ? std::vector<std::string>{"/opt/vst"} : std::vector<std::string>{};
        EXPECT_EQ(expected, s_PreferencesSeen);
    }
}
}
}
