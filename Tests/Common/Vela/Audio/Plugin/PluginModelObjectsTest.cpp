/*
 * Checks which objects CreatePluginModelObjects publishes in a skin model, how they are described
 * and how they exchange values with the engine. The fixture builds a preset engine, copies its
 * connections into a snapshot and passes this on together with four commands that count their
 * runs. Tests then look objects up by identifiers such as dsp.input1 or midi.input1.cc. A write to
 * a published parameter reaches the engine at once, while a change on the engine's side shows only
 * after timers.Tick(), which fires the proxies' timers by hand.
 */
#include "Vela/Audio/Plugin/PluginModelObjects.h"

#include "CManualTimerProvider.h"
#include "CPresetEngineFixture.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/IMIDIController.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Runtime/Guids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CSkinModel;
using Vela::AppEngine::CSkinModelExposure;
using Vela::AppEngine::FindModelObject;
using Vela::AppEngine::ModelObjects::CConstParam;
using Vela::AppEngine::ModelObjects::CConstString;
using Vela::AppEngine::ModelObjects::CParam;
using Vela::AppEngine::ModelObjects::CParamInfo;
using Vela::Audio::Plugin::CGUIConnections;
using Vela::Audio::Plugin::CreatePluginModelObjects;

// Counts the runs of one command.
struct CCountingCommand
{
    void Count() { ++count; }
    int count = 0;
    Vela::Core::TCommand<CCountingCommand> command{&CCountingCommand::Count, this};
};

// A test calls BuildSnapshot, changes the snapshot if it needs to, and then calls Create. Without
// BuildSnapshot, Create works on an empty snapshot.
class PluginModelObjectsTest : public Vela::Testing::CPresetEngineFixture
{
protected:
    // The engine's snapshot, taken after the build so tests may null entries of their copy.
    CGUIConnections& BuildSnapshot(Vela::Testing::CPresetFakeFilter* given = nullptr)
    {
        Build(given);
        snapshot.CopyFrom(&engine->GetConnections());
        return snapshot;
    }

    // A null exposure publishes every object; otherwise the references in the exposure select
    // them.
    void Create(Vela::AppEngine::ISkinModelExposure* exposure)
    {
        CreatePluginModelObjects(snapshot, model, exposure, &changed.command, &stateChanged.command, &midiInput.command,
                                 &midiOutput.command);
    }

    std::vector<std::string> Identifiers()
    {
        std::vector<std::string> identifiers;
        auto iterator = model.GetAllObjects().CreateIdentifierIterator();
        for (iterator->First(); !iterator->IsEnd(); iterator->Next())
            identifiers.emplace_back(iterator->GetValue());
        // Sorting makes the result independent of the model's iteration order, so expected lists
        // have to be written in sorted order too.
        std::sort(identifiers.begin(), identifiers.end());
        return identifiers;
    }

    bool Has(char const* identifier) { return model.GetAllObjects().Find(identifier) != nullptr; }

    CParam* Param(char const* identifier) { return FindModelObject<CParam>(model.GetAllObjects(), identifier, false); }

    // A description is an object of its own, published under the described object's identifier
    // plus ".info".
    CParamInfo* Info(std::string const& identifier)
    {
        return FindModelObject<CParamInfo>(model.GetAllObjects(), (identifier + ".info").c_str(), false);
    }

    // The model receives the addresses of timers and log. Members are destroyed in reverse order,
    // so declaring these two first lets them outlive it.
    CManualTimerProvider timers;
    Vela::CoreUtilities::CMemMessageLog log;
    CSkinModel model{&timers, nullptr, &log};
    CGUIConnections snapshot;
    CCountingCommand changed;
    CCountingCommand stateChanged;
    CCountingCommand midiInput;
    CCountingCommand midiOutput;
};

TEST_F(PluginModelObjectsTest, TheExposureDecidesWhichObjectsAndCompanionsArePublished)
{
    struct CRow
    {
        char const* name;
        std::vector<char const*> references;
        std::vector<std::string> expected;
    };
    // Every row expects midi.last_message, even where no reference names it. A companion can
    // appear without its main object, as dsp.input0.paused does, and a reference to a curve's
    // x_info brings its y_info along.
    std::vector<CRow> const rows = {
        {"first input only", {"dsp.input0"}, {"dsp.input0", "midi.last_message"}},
        {"its companion only", {"dsp.input0.paused"}, {"dsp.input0.paused", "midi.last_message"}},
        {"the companion's description", {"dsp.input2.paused.info"}, {"dsp.input2.paused.info", "midi.last_message"}},
        {"a MIDI setting and its range",
         {"midi.input1.cc", "midi.input1.cc.max"},
         {"midi.input1.cc", "midi.input1.cc.max", "midi.last_message"}},
        {"the last message's channel",
         {"midi.last_message.channel"},
         {"midi.last_message", "midi.last_message.channel"}},
        {"a text and a curve",
         {"dsp.input_string0", "dsp.input_curve0.x_info"},
         {"dsp.input_curve0.x_info", "dsp.input_curve0.y_info", "dsp.input_string0", "midi.last_message"}},
        {"nothing known", {"dsp.input9", "dsp.output0", "midi.input9.cc"}, {"midi.last_message"}},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The order matters: the published objects work on the engine's parameters, so they go
        // before the engine does. BuildSnapshot then refills the snapshot from a new engine.
        model.DeleteAllObjects();
        engine.reset();
        BuildSnapshot();
        CSkinModelExposure exposure;
        for (char const* reference : row.references)
            exposure.AddReference(reference);
        Create(&exposure);
        EXPECT_EQ(row.expected, Identifiers());
    }
}

TEST_F(PluginModelObjectsTest, AnEmptySnapshotPublishesNothing)
{
    Create(nullptr);
    EXPECT_TRUE(Identifiers().empty());
    EXPECT_TRUE(timers.GetTimers().empty());
}

TEST_F(PluginModelObjectsTest, WithoutExposureEveryObjectIsPublishedWithItsDescriptionAndDefault)
{
    BuildSnapshot();
    Create(nullptr);
    // "Bypass" and the eight parameters.
    for (int i = 0; i < 9; ++i)
    {
        std::string const identifier = "dsp.input" + std::to_string(i);
        SCOPED_TRACE(identifier);
        EXPECT_NE(nullptr, Param(identifier.c_str()));
        EXPECT_NE(nullptr, Info(identifier));
        EXPECT_TRUE(Has((identifier + ".default").c_str()));
        // Input parameters have no ".min" object; that suffix belongs to MIDI settings, as in
        // midi.input1.min.
        EXPECT_FALSE(Has((identifier + ".min").c_str()));
        EXPECT_NE(nullptr, Param((identifier + ".paused").c_str()));
        EXPECT_TRUE(Has((identifier + ".paused.info").c_str()));
    }
    // Index 0 is "Bypass" and 1 to 8 are the parameters, so 9 is the first index without an
    // object.
    EXPECT_FALSE(Has("dsp.input9"));
    EXPECT_STREQ("Bypass", Info("dsp.input0")->GetName());
    // The companion is named by its own identifier and ends at 1, since it acts as an on/off
    // switch.
    EXPECT_STREQ("dsp.input3.paused", Info("dsp.input3.paused")->GetName());
    EXPECT_EQ(1.0, Info("dsp.input3.paused")->GetMax());
    for (char const* identifier :
         {"dsp.sample_rate", "dsp.max_block_size", "dsp.connected_inputs_count", "dsp.connected_outputs_count",
          "dsp.input_string0", "dsp.input_curve0", "midi.last_message", "midi.last_message.channel",
          "midi.last_message.cc", "midi.input8.enabled", "midi.input0.channel"})
    {
        SCOPED_TRACE(identifier);
        EXPECT_TRUE(Has(identifier));
    }
    // Pausing is offered for the input parameters, but not for the sample rate or a MIDI setting.
    EXPECT_FALSE(Has("dsp.sample_rate.paused"));
    EXPECT_FALSE(Has("midi.input0.cc.paused"));
    // Duplicate identifiers are reported to this log, so an empty one also shows that each object
    // was added once.
    EXPECT_EQ(0, log.GetMessageCount());
}

TEST_F(PluginModelObjectsTest, TheSingleObjectsAndTheMIDIObjectsCarryTheirDescriptions)
{
    BuildSnapshot();
    // Even without process info, the sample rate, block size and connected counts must be
    // published with full descriptions.
    snapshot.processInfo = nullptr;
    Create(nullptr);
    struct CRow
    {
        char const* identifier;
        char const* name;
        char const* unit;
        int type;
        double min;
        double max;
        double defaultValue;
    };
    // The largest finite double, which leaves the sample rate and block size practically
    // unbounded. The connected counts end at the largest 32-bit integer instead.
    double const largest = 1.7976931348623157e+308;
    std::string const p = Info("dsp.input1")->GetName();
    // A received message has a channel from 1 to 16, whereas a setting's channel also accepts 0
    // and starts there.
    std::vector<CRow> const rows = {
        {"dsp.sample_rate", "Sample Rate", "Hz", 2, 0, largest, 0},
        {"dsp.max_block_size", "Max Block Size", "samples", 2, 0, largest, 0},
        {"dsp.connected_inputs_count", "Connected Audio Inputs", "", 1, 0, 2147483647, 0},
        {"dsp.connected_outputs_count", "Connected Audio Outputs", "", 1, 0, 2147483647, 0},
        {"midi.last_message.channel", "Channel", "", 1, 1, 16, 1},
        {"midi.last_message.cc", "CC", "", 1, 0, 127, 0},
        {"midi.input1.channel", "in Channel", "", 1, 0, 16, 0},
        {"midi.input1.cc", "in CC", "", 1, 0, 127, 65},
        {"midi.input1.enabled", "in Enabled", "", 0, 0, 1, 0},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.identifier);
        CParamInfo* const info = Info(row.identifier);
        ASSERT_NE(nullptr, info);
        EXPECT_STREQ(row.name, info->GetName());
        EXPECT_STREQ(row.unit, info->GetUnit());
        EXPECT_EQ(row.type, info->GetType());
        EXPECT_EQ(row.min, info->GetMin());
        EXPECT_EQ(row.max, info->GetMax());
        EXPECT_EQ(row.defaultValue, info->GetDefault());
    }
    // The limits of a MIDI setting are expressed in the parameter's own values, so their names and
    // upper bound derive from dsp.input1.
    CParamInfo* const min = Info("midi.input1.min");
    EXPECT_EQ(p + " min", min->GetName());
    EXPECT_EQ(Info("dsp.input1")->GetMax(), min->GetMax());
    EXPECT_EQ(p + " max", std::string(Info("midi.input1.max")->GetName()));
}

TEST_F(PluginModelObjectsTest, TheLastMessageOffersItsRefreshTime)
{
    BuildSnapshot();
    CSkinModelExposure exposure;
    Create(&exposure);
    Vela::Runtime::IDynamicObject* const message = model.GetAllObjects().Find("midi.last_message");
    ASSERT_NE(nullptr, message);
    // The cast is not checked at run time, so its type must be the interface that the GUID asks
    // for.
    auto* const refresh =
        static_cast<Vela::Core::IRefreshTime*>(message->GetProperty(Vela::Runtime::InterfaceGuid::IRefreshTime));
    ASSERT_NE(nullptr, refresh);
    EXPECT_EQ(50, refresh->GetRefreshTime());
}

TEST_F(PluginModelObjectsTest, NoMIDIControllerNoMIDIObjects)
{
    BuildSnapshot();
    snapshot.midiController = nullptr;
    Create(nullptr);
    // Starting at position 0, rfind can match only at the front, so a result of 0 means that the
    // identifier begins with "dsp.".
    for (std::string const& identifier : Identifiers())
        EXPECT_EQ(0u, identifier.rfind("dsp.", 0)) << identifier;
    EXPECT_TRUE(Has("dsp.input0"));
}

TEST_F(PluginModelObjectsTest, EveryProxyTicksEveryFiftyMilliseconds)
{
    BuildSnapshot();
    Create(nullptr);
    // Without any timer the loop below would pass without having checked anything.
    ASSERT_FALSE(timers.GetTimers().empty());
    for (CManualTimerProvider::CTimer const& timer : timers.GetTimers())
        EXPECT_EQ(50, timer.period);
}

TEST_F(PluginModelObjectsTest, APausedInputKeepsItsValueUntilResumed)
{
    BuildSnapshot();
    Create(nullptr);
    CParam* const published = Param("dsp.input3");
    CParam* const paused = Param("dsp.input3.paused");
    ASSERT_NE(nullptr, published);
    ASSERT_NE(nullptr, paused);
    double const before = published->GetValue();

    paused->SetValue(1.0);
    EXPECT_EQ(1.0, paused->GetValue());
    // Changes the engine's parameter directly, past the published object, so only a tick could
    // carry the new value over.
    snapshot.GetInputParams()->GetAt(3).SetValue(before + 5.0);
    timers.Tick();
    EXPECT_EQ(before, published->GetValue());

    paused->SetValue(0.0);
    // Resuming does not fetch the value by itself. The change made during the pause is not lost,
    // though: the next tick delivers it.
    EXPECT_EQ(before, published->GetValue());
    timers.Tick();
    EXPECT_EQ(before + 5.0, published->GetValue());
}

TEST_F(PluginModelObjectsTest, WritesReachTheEngineAndRunTheCommands)
{
    BuildSnapshot();
    Create(nullptr);
    Param("dsp.input1")->SetValue(25.0);
    EXPECT_EQ(25.0, snapshot.GetInputParams()->GetAt(1).GetValue());
    EXPECT_EQ(1, changed.count);
    EXPECT_EQ(1, stateChanged.count);

    CParam* const cc = Param("midi.input1.cc");
    ASSERT_NE(nullptr, cc);
    // The number in the identifier is the index in the controller's list, so midi.input1.cc stands
    // for the setting at index 1.
    Vela::Audio::Plugin::IMIDICCSetting& setting = snapshot.GetMIDIController()->GetInputSettings().GetAt(1);
    EXPECT_EQ(setting.GetNumber(), cc->GetValue());
    cc->SetValue(12.0);
    EXPECT_EQ(12, setting.GetNumber());
    EXPECT_EQ(1, midiInput.count);
    EXPECT_EQ(0, midiOutput.count);
    // One run came from the parameter write above and one from this setting. A setting thus runs
    // both the general command and the one for its own direction.
    EXPECT_EQ(2, changed.count);
}

// The preset filter whose first parameter switches between two states.
class CTwoStateFilter : public Vela::Testing::CPresetFakeFilter
{
public:
    // Done in the constructor so that the type is in place before the engine receives the filter.
    // Item 0 here becomes dsp.input1, because the engine puts "Bypass" in front.
    CTwoStateFilter() { m_InputParamsInfo.GetItem(0).SetType(Vela::DataModel::Objects::kParamTypeTwoState); }
};

TEST_F(PluginModelObjectsTest, ATwoStateInputGetsNoStateChangedCommand)
{
    BuildSnapshot(new CTwoStateFilter());
    Create(nullptr);
    // After the engine's own "Bypass".
    ASSERT_EQ(3, Info("dsp.input1")->GetType());
    Param("dsp.input1")->SetValue(1.0);
    EXPECT_EQ(1, changed.count);
    EXPECT_EQ(0, stateChanged.count);
    // An ordinary parameter runs both commands, which shows that the zero above is due to the
    // two-state type.
    Param("dsp.input2")->SetValue(1.0);
    EXPECT_EQ(2, changed.count);
    EXPECT_EQ(1, stateChanged.count);
    // The engine's "Bypass" is a boolean, not a two-state parameter.
    Param("dsp.input0")->SetValue(1.0);
    EXPECT_EQ(2, stateChanged.count);
}

TEST_F(PluginModelObjectsTest, AnOutputTextReachesItsProxyAtTheNextTick)
{
    auto* const given = new Vela::Testing::CPresetFakeFilter();
    given->AddOutputString("first");
    BuildSnapshot(given);
    Create(nullptr);
    Vela::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = 512;
    engine->Initialize(setup, 44100.0);
    auto* const text = FindModelObject<CConstString>(model.GetAllObjects(), "dsp.output_string0", false);
    ASSERT_NE(nullptr, text);
    timers.Tick();
    EXPECT_STREQ("first", text->GetValue());

    given->SetOutputText(0, "second");
    // A text travels in two steps. PublishOutputs brings it from the filter to the engine's
    // outputs, and the next tick takes it to the published object, which therefore still reads
    // "first" in between.
    EXPECT_TRUE(engine->PublishOutputs(false));
    EXPECT_STREQ("first", text->GetValue());
    timers.Tick();
    EXPECT_STREQ("second", text->GetValue());
}

TEST_F(PluginModelObjectsTest, ASecondCallReportsTheDuplicates)
{
    BuildSnapshot();
    CSkinModelExposure exposure;
    exposure.AddReference("dsp.input0");
    Create(&exposure);
    EXPECT_EQ(0u, log.GetMessageCount());
    // Both dsp.input0 and the ever-present midi.last_message exist already, so at least two
    // messages are due. The bound is a minimum, and the parameter must still be found afterwards.
    Create(&exposure);
    EXPECT_LE(2u, log.GetMessageCount());
    EXPECT_NE(nullptr, Param("dsp.input0"));
}
}
}
