/*
 * Drives the load-plugin action end to end: a model file is written and parsed, the registered
 * factory builds the action, and a fake VST effect stands in for the plug-in. Control runs both
 * ways: a new value in the plug-in property shows up in the bound parameters and strings, and
 * calls from the fake effect reach the host, which queues work on the fixture's invoker. That
 * queued work runs when a test pumps the invoker, so checks on the state-changed command have to
 * follow a pump. The fixture's log and counters carry over within a test, so tests take or reset
 * them before the part they measure.
 */
#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/TestWindowSystem.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Vela/Audio/PluginHost/CVSTAudioPluginPropertyValue.h"
#include "Vela/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include "LoadPluginActionTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::PluginHost;
using namespace Vela::Audio::PluginHost::Testing;

// Counts its runs, and those that ran inside the capture.
class CStateChangedCommand : public Vela::Core::ICommand
{
public:
    // Keeps a reference only, so the capture has to outlive the command.
    explicit CStateChangedCommand(Vela::Core::IConstCapture const& capture)
        : m_Capture(capture)
    {
    }
    void Execute() override
    {
        ++m_Runs;
        // The capture is sampled at the moment of the run, so m_Captured is the part of m_Runs
        // that happened while a capture was open, and never exceeds it.
        m_Captured += m_Capture.IsCaptured() ? 1 : 0;
    }

    int m_Runs = 0;
    int m_Captured = 0;

private:
    Vela::Core::IConstCapture const& m_Capture;
};

// The delay with two inputs and two outputs.
CFakeVSTEffect::SScript FakeScript()
{
    CFakeVSTEffect::SScript script = FakeDelayScript();
    // The pin lists are set to exactly two entries each, whatever the base script holds.
    script.m_InputPins.resize(2);
    script.m_OutputPins.resize(2);
    return script;
}

// The two connected-channel counts are not declared here, so an action linked against these
// objects logs them as unknown and hands on -1 for each. The maximum of "h" and "v" lies just
// above 9999999, the value they are expected to hold once a plug-in with an open editor is
// removed.
char const* const kObjects = "<PROPERTY id='dsp.input_property2'/>"
                             "<PARAM id='dsp.sample_rate' max='200000' default='44100'/>"
                             "<PARAM id='dsp.max_block_size' max='8192' default='512'/>"
                             "<STRING id='name'/><STRING id='text'/>"
                             "<PARAM id='error' max='1'/><PARAM id='loaded' max='1'/><PARAM id='bypass' max='1'/>"
                             "<PARAM id='show' max='1'/><PARAM id='h' max='10000000'/><PARAM id='v' max='10000000'/>"
                             "<PARAM id='undo' max='1' default='1'/>";
// Binds the objects of kObjects by id. It names no sample-rate or block-size parameter, so the
// factory's default ids "dsp.sample_rate" and "dsp.max_block_size" apply.
char const* const kFullAction =
    "<ACTION type='load_plugin_action' id='load' plugin_property_id='dsp.input_property2' "
    "plugin_name_string_id='name' plugin_error_param_id='error' plugin_loaded_param_id='loaded' "
    "plugin_bypass_param_id='bypass' plugin_show_editor_param_id='show' plugin_editor_h_position_param_id='h' "
    "plugin_editor_v_position_param_id='v' track_plugin_undo_param_id='undo' display_prefix='FX - '/>";

// A skin model read from a model file with the load-plugin action registered; the model's
// queue is pumped by the test.
class CLoadAudioPluginActionTest : public testing::Test
{
protected:
    // The action type has to be registered before the first parse, or the ACTION elements would
    // have no factory to build them.
    CLoadAudioPluginActionTest() { modelFactory.RegisterCustomAction("load_plugin_action", &actionFactory, false); }

    ~CLoadAudioPluginActionTest() override
    {
        // Done in the destructor's body, while the fake effect, capture, invoker and log that the
        // action works with still exist. Some tests have already emptied the model by then, so
        // both calls must also work on an empty one.
        model.Clear();
        model.DeleteAllObjects();
    }

    // Returns whether parsing and linking succeeded. A false result does not mean an empty model:
    // the action can still be found afterwards, so a test that loads again has to clear and delete
    // the objects first.
    bool Load(std::string const& elements)
    {
        std::string const path = folder / "model.xml";
        Vela::Testing::WriteFileText(path, "<MODEL>" + elements + "</MODEL>");
        model.GetExposure().AddReference("load");
        return modelFactory.Parse(path.c_str(), true);
    }

    CLoadAudioPluginAction* GetAction() { return FindLoadAction(model.GetAllObjects(), "load"); }

    // Looks the object up on each call, so no pointer is kept across a reload of the model.
    template <class Interface>
    Interface* Find(char const* identifier)
    {
        return Vela::AppEngine::FindModelObject<Interface>(model.GetAllObjects(), identifier, false);
    }

    // The result of Find is used directly, so the identifier must name an existing object of the
    // matching type.
    double Value(char const* identifier) { return Find<CParam>(identifier)->GetValue(); }
    std::string Text(char const* identifier) { return Find<CString>(identifier)->GetValue(); }

    // The property holds a value of the fake plug-in, which it shares.
    void LoadFake() { SetFakePlugin(*Find<CProperty>("dsp.input_property2"), fake); }

    void Empty()
    {
        Find<CProperty>("dsp.input_property2")->SetValue(Vela::DataModel::Objects::CEmptyDynamicPropertyValue());
    }

    // One gesture of the hosted plug-in with two changes of its first parameter.
    void HostedGesture()
    {
        // All four calls concern parameter 0, and the order matters: both changes have to fall
        // between the begin and the end to count as one gesture.
        fake.CallHost(VST2::audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
        fake.CallHost(VST2::audioMasterAutomate, 0, 0, nullptr, 0.25f);
        fake.CallHost(VST2::audioMasterAutomate, 0, 0, nullptr, 0.5f);
        fake.CallHost(VST2::audioMasterEndEdit, 0, 0, nullptr, 0.0f);
    }

    // Members are built in this order and destroyed in reverse. The window system is therefore in
    // place before anything else is created, and the pool drains after the members below it are
    // gone.
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CTemporaryFolder folder;
    // Declared before the model, so that the effect outlives the property values that refer to it.
    CFakeVSTEffect fake{FakeScript()};
    Vela::Testing::CQueuedInvoker invoker;
    CLog log;
    CCapture capture;
    CStateChangedCommand stateChanged{capture};
    // Holds the addresses of the capture and the command, which is why both are declared above it.
    CLoadAudioPluginActionFactory actionFactory{{nullptr, &capture, &stateChanged, nullptr}};
    Vela::AppEngine::CSkinModel model{nullptr, &invoker, &log};
    Vela::AppEngine::CSkinParser parser{&log};
    // Comes last because it uses the log, the parser and the model, and so is destroyed before
    // them.
    Vela::AppEngine::CSkinModelFactory modelFactory{&log, parser, model, nullptr};
};

TEST_F(CLoadAudioPluginActionTest, TheFactoryReadsEveryAttributeWithTheAudioDefaultsAndSplitsTheLists)
{
    ASSERT_TRUE(Load(std::string(kObjects) +
                     "<PARAM id='a'/><PARAM id='b'/><PARAM id='c'/><STRING id='na'/><STRING id='nb'/>"
                     "<ACTION type='load_plugin_action' id='load' plugin_property_id='dsp.input_property2' "
                     "sample_rate_param_id='' mapping_parameters_ids='a;b;c' "
                     "mapping_parameters_names_strings_ids='na;nb' vst_path_string_id='text' "
                     "message_string_id='text' display_prefix='FX 1 - '/>"));
    CLoadAudioPluginAction* const action = GetAction();
    ASSERT_NE(nullptr, action);
    CLoadAudioPluginAction::CIdentifiers const& ids = action->GetIdentifiers();
    EXPECT_STREQ("dsp.sample_rate", ids.m_SampleRateParamId);
    // No attribute names the block-size parameter, so this id is the factory's own default.
    EXPECT_STREQ("dsp.max_block_size", ids.m_MaxBlockSizeParamId);
    EXPECT_STREQ("text", ids.m_VstPathStringId);
    EXPECT_STREQ("FX 1 - ", ids.m_DisplayPrefix);
    // "a;b;c" splits into three ids, with "c" at index 2.
    ASSERT_EQ(3u, ids.m_MappingParameterIds.size());
    EXPECT_STREQ("c", ids.m_MappingParameterIds[2]);
    // The names list is split on its own and may be shorter than the parameter list: two names
    // against three parameters here.
    ASSERT_EQ(2u, ids.m_MappingNameStringIds.size());
    // A list attribute that is absent gives an empty list.
    EXPECT_TRUE(ids.m_MappingEnabledParamIds.empty());
    // "dsp.input_property2" gives index 2; ids without a number, such as "p" in the next test,
    // give -1.
    EXPECT_EQ(2, action->GetPluginPropertyIndex());
    // The missing channel counts are reported and do not stop the link.
    EXPECT_EQ((CStrings{"dsp.connected_inputs_count: Unknown identifier (object does not exist).",
                        "dsp.connected_outputs_count: Unknown identifier (object does not exist)."}),
              log.Take());
}

TEST_F(CLoadAudioPluginActionTest, LinkNeedsThePropertyTheSampleRateAndAliveAndReportsEachFailure)
{
    struct Case
    {
        char const* label;
        std::string elements;
        bool linked;
        CStrings problems;
    };
    // The counts are declared in every case, so their "unknown identifier" reports do not mix with
    // the problems compared below.
    std::string const counts = "<PARAM id='dsp.connected_inputs_count'/><PARAM id='dsp.connected_outputs_count'/>";
    std::string const property = "<PROPERTY id='p'/>";
    std::string const audio = "<PARAM id='dsp.sample_rate'/><PARAM id='dsp.max_block_size'/>";
    // Each failing case logs its own cause first and the parser's fatal error after it. The
    // comparison covers the whole log, so an extra message fails the case too.
    Case const cases[] = {
        {"all objects present",
         counts + property + audio + "<ACTION type='load_plugin_action' id='load' plugin_property_id='p'/>",
         true,
         {}},
        {"sample-rate id names a string",
         counts + property + audio +
             "<STRING id='s'/><ACTION type='load_plugin_action' id='load' plugin_property_id='p' "
             "sample_rate_param_id='s'/>",
         false,
         {"s: Unknown object identifier (wrong object type).", "Fatal error: model parsing failed"}},
        {"no plug-in property",
         counts + audio + "<ACTION type='load_plugin_action' id='load'/>",
         false,
         {": Unknown identifier (object does not exist).", "Fatal error: model parsing failed"}},
        {"the property names a parameter",
         counts + audio + "<PARAM id='q'/><ACTION type='load_plugin_action' id='load' plugin_property_id='q'/>",
         false,
         {"q: Unknown object identifier (wrong object type).", "Fatal error: model parsing failed"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.linked, Load(c.elements));
        EXPECT_EQ(c.problems, log.Take());
        // The action exists even when its link failed, and its property index can still be asked
        // for.
        ASSERT_NE(nullptr, GetAction());
        EXPECT_EQ(-1, GetAction()->GetPluginPropertyIndex());
        // Every case declares an action with the id "load", so the previous one has to go before
        // the next parse.
        model.Clear();
        model.DeleteAllObjects();
    }
}

TEST_F(CLoadAudioPluginActionTest, WithoutAliveTheLinkFailsWithItsMessage)
{
    ASSERT_TRUE(Load(kObjects));
    // A connection that finds what the model holds but "alive", which no skin references here.
    class CConnection : public Vela::AppEngine::IAppModelConnect
    {
    public:
        explicit CConnection(Vela::AppEngine::CSkinModel& model)
            : m_Model(model)
        {
        }
        Vela::Runtime::IDynamicObject* GetObject(char const* identifier) override
        {
            // The other tests link without declaring "alive" in their XML, so leaving it out of
            // the model text would not make it missing; the connection has to hide it.
            return std::string(identifier) == "alive" ? nullptr : m_Model.GetAllObjects().Find(identifier);
        }
        Vela::System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }
        Vela::System::ITimerProvider* GetTimerProvider() override { return nullptr; }

    private:
        Vela::AppEngine::CSkinModel& m_Model;
    } connection(model);
    Vela::Containers::CNamedAttributes attributes;
    attributes.SetValue("plugin_property_id", "dsp.input_property2");
    // Created straight from the factory instead of by the parser, so that the test can choose the
    // connection it links to.
    std::unique_ptr<Vela::AppEngine::ICustomAction> const action = actionFactory.CreateAction(attributes);
    action->SetMessageLog(&log);
    // Drops what was logged so far, leaving only the messages of Link for the search below.
    log.Take();
    EXPECT_FALSE(action->Link(connection));
    CStrings const problems = log.Take();
    // Searches for the message instead of comparing the whole log, since kObjects also lacks the
    // channel counts and Link may report those as well.
    EXPECT_NE(problems.end(),
              std::find(problems.begin(), problems.end(), "alive: Unknown identifier (object does not exist)."));
    // Unlink is called after a failed Link, so it has to cope with an action that was linked only
    // in part.
    action->Unlink();
}

TEST_F(CLoadAudioPluginActionTest, ThePropertysStateIsPublished)
{
    ASSERT_TRUE(Load(std::string(kObjects) + kFullAction));
    // Discards the reports about the missing channel counts, so that the empty log expected at the
    // end covers every change of value in between.
    log.Take();
    // An empty value.
    EXPECT_EQ("No Plug-in", Text("name"));
    EXPECT_EQ(0.0, Value("error"));
    EXPECT_EQ(0.0, Value("loaded"));

    // A value whose library is missing.
    CVSTAudioPluginPropertyValue missing;
    // The path lies in the test's own temporary folder, where no such file was written. The load
    // fails, yet the value is still distinct from an empty one: it is published as an error with
    // its own text.
    EXPECT_FALSE(missing.LoadPlugin((folder / "missing.so").c_str(), 0));
    Find<CProperty>("dsp.input_property2")->SetValue(missing);
    EXPECT_EQ("Plug-In Missing!", Text("name"));
    EXPECT_EQ(1.0, Value("error"));
    EXPECT_EQ(0.0, Value("loaded"));
    EXPECT_EQ(0.0, Value("bypass"));

    // A loaded plug-in, bypassed: its name, loaded, and the bypass mirrored.
    LoadFake();
    EXPECT_EQ("Fake Delay", Text("name"));
    EXPECT_EQ(0.0, Value("error"));
    EXPECT_EQ(1.0, Value("loaded"));
    EXPECT_EQ(0.0, Value("bypass"));
    // The bypass parameter drives the plug-in's bypass.
    Find<CParam>("bypass")->SetValue(1.0);
    // The interface is asked for by its identifier, so the cast has to name the same interface as
    // the identifier.
    auto* const value = static_cast<IAudioPluginPropertyValue const*>(
        Find<CProperty>("dsp.input_property2")
            ->GetValue()
            .GetConstProperty(Vela::Runtime::InterfaceGuid::IAudioPluginPropertyValue));
    ASSERT_NE(nullptr, value);
    EXPECT_TRUE(value->GetPlugin()->GetValue()->GetAudioProcessor().IsBypassed());

    // The same holder again (a copy of the value shares it): nothing runs.
    Find<CString>("name")->SetValue("changed");
    std::unique_ptr<Vela::DataModel::Objects::IDynamicPropertyValue> const copy(
        Find<CProperty>("dsp.input_property2")->GetValue().Clone());
    // "changed" serves as a marker: had the action published the state again, the name would be
    // back to "Fake Delay".
    Find<CProperty>("dsp.input_property2")->SetValue(*copy);
    EXPECT_EQ("changed", Text("name"));

    Empty();
    EXPECT_EQ("No Plug-in", Text("name"));
    EXPECT_EQ(0.0, Value("loaded"));
    EXPECT_EQ(CStrings{}, log.Take());
}

TEST_F(CLoadAudioPluginActionTest, TheAudioSetupComesFromTheBoundParametersWithMinusOneForMissingCounts)
{
    // Records the set-up it is given.
    class CSetup : public Vela::Audio::DSP::IAudioInit
    {
    public:
        void InitAudio(Vela::Audio::DSP::CAudioSetup const& setup) override { m_Setup = setup; }

        // Starts with counts of 0, so the -1 expected below can only come from InitAudioSetup.
        Vela::Audio::DSP::CAudioSetup m_Setup{0.0, 0, 0, 0};
    } setup;
    ASSERT_TRUE(Load(std::string(kObjects) + kFullAction));
    GetAction()->InitAudioSetup(setup);
    EXPECT_EQ(44100.0, setup.m_Setup.sampleRate);
    EXPECT_EQ(512, setup.m_Setup.maxBlockSize);
    EXPECT_EQ(-1, setup.m_Setup.inputCount);
    EXPECT_EQ(-1, setup.m_Setup.outputCount);
}

TEST_F(CLoadAudioPluginActionTest, ABypassedPluginIsPublishedBypassed)
{
    ASSERT_TRUE(Load(std::string(kObjects) + kFullAction));
    CFakeValue value;
    value.SetPlugin(new Vela::Audio::VSTHost::CVSTPluginAdapter(fake.GetEffect(), nullptr, "Fake"));
    // The bypass is set before the value enters the property. This checks the direction from
    // plug-in to parameter, where the earlier test wrote the parameter and read the plug-in.
    static_cast<Vela::Audio::Plugin::IAudioPlugin*>(value.GetProperty(Vela::Runtime::InterfaceGuid::IAudioPlugin))
        ->GetAudioProcessor()
        .SetBypass(true);
    Find<CProperty>("dsp.input_property2")->SetValue(value);
    EXPECT_EQ(1.0, Value("bypass"));
}

TEST_F(CLoadAudioPluginActionTest, TheEditorOpensWhenAskedAndARemovedPluginTakesItsWindowAway)
{
    ASSERT_TRUE(Load(std::string(kObjects) + kFullAction));
    // Asked for while no plug-in is loaded, so the window can only open once the value arrives in
    // LoadFake.
    Find<CParam>("show")->SetValue(1.0);
    // A position other than the one expected after removal, so that the change of "h" is visible.
    Find<CParam>("h")->SetValue(100.0);
    LoadFake();
    CPluginEditorWindow* const window = GetAction()->GetEditorWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsCreated());
    EXPECT_STREQ("FX - Fake Delay", window->GetTitle());
    EXPECT_EQ(1, fake.CountCalls(CFakeVSTEffect::ECallKind::Dispatcher, VST2::effEditOpen));

    // Taken after the editor has opened, so that only captures begun by the removal are counted.
    int const begins = capture.m_Begins;
    Empty();
    EXPECT_EQ(nullptr, GetAction()->GetEditorWindow());
    EXPECT_EQ(1, fake.CountCalls(CFakeVSTEffect::ECallKind::Dispatcher, VST2::effEditClose));
    EXPECT_EQ(9999999.0, Value("h"));
    EXPECT_EQ(9999999.0, Value("v"));
    EXPECT_EQ(0.0, Value("show"));
    // The show-editor parameter went to 0 as one edit of the skin.
    EXPECT_EQ(begins + 1, capture.m_Begins);
}

TEST_F(CLoadAudioPluginActionTest, AHostedGestureIsReportedOnceMoreInsideOneSkinCaptureWhileTracking)
{
    ASSERT_TRUE(Load(std::string(kObjects) + kFullAction));
    LoadFake();
    struct Case
    {
        char const* label;
        double tracking;
        int runs;
        int captured;
    };
    // With tracking off the gesture gives 2 runs, none inside the capture. With tracking on there
    // is one more, 3 in all, and exactly one of them finds the capture open.
    Case const cases[] = {{"tracking on", 1.0, 3, 1}, {"tracking off", 0.0, 2, 0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.label);
        Find<CParam>("undo")->SetValue(c.tracking);
        // Both counters are cleared for each case, after the parameter is set, so that only the
        // gesture is measured.
        stateChanged.m_Runs = 0;
        stateChanged.m_Captured = 0;
        HostedGesture();
        // The listeners only post.
        EXPECT_EQ(0, stateChanged.m_Runs);
        invoker.Pump();
        EXPECT_EQ(c.runs, stateChanged.m_Runs);
        EXPECT_EQ(c.captured, stateChanged.m_Captured);
        // Every capture that was begun has also been ended, in both cases.
        EXPECT_EQ(0, capture.m_Depth);
    }

    // An end without a begin leaves the depth at 0: the next gesture still ends the capture.
    Find<CParam>("undo")->SetValue(1.0);
    fake.CallHost(VST2::audioMasterEndEdit, 0, 0, nullptr, 0.0f);
    // The stray end is worked off before the counters are cleared, so nothing it causes is counted
    // with the next gesture.
    invoker.Pump();
    stateChanged.m_Runs = 0;
    stateChanged.m_Captured = 0;
    HostedGesture();
    invoker.Pump();
    // The same 3 runs and 1 captured run as in the "tracking on" case, so the stray end has left
    // no trace.
    EXPECT_EQ(3, stateChanged.m_Runs);
    EXPECT_EQ(1, stateChanged.m_Captured);
}

TEST_F(CLoadAudioPluginActionTest, CommandsQueuedBeforeUnlinkOrDestructionNeverRun)
{
    ASSERT_TRUE(Load(std::string(kObjects) + kFullAction));
    LoadFake();
    fake.CallHost(VST2::audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
    fake.CallHost(VST2::audioMasterAutomate, 0, 0, nullptr, 0.75f);
    fake.CallHost(VST2::audioMasterEndEdit, 0, 0, nullptr, 0.0f);
    // Each of the three host calls has queued one entry, and none has run yet.
    EXPECT_EQ(3, invoker.GetPendingCount());
    stateChanged.m_Runs = 0;
    // The queue is pumped after Clear but before the objects are deleted, so this half covers
    // entries that outlast the link alone.
    model.Clear();
    invoker.Pump();
    EXPECT_EQ(0, stateChanged.m_Runs);
    model.DeleteAllObjects();

    // Linked again, then deleted with calls queued.
    ASSERT_TRUE(Load(std::string(kObjects) + kFullAction));
    LoadFake();
    fake.CallHost(VST2::audioMasterAutomate, 0, 0, nullptr, 0.125f);
    // The count is 1 and not 4, as the pump above has emptied the queue of the first three
    // entries.
    EXPECT_EQ(1, invoker.GetPendingCount());
    model.Clear();
    // This time the objects are deleted before the pump, so the queued entry must not reach into
    // the action any more.
    model.DeleteAllObjects();
    invoker.Pump();
    // The counter was last cleared before the first Clear, so the 0 also shows that loading the
    // plug-in again ran no command.
    EXPECT_EQ(0, stateChanged.m_Runs);
}
}
}
