/*
 * Takes one plug-in engine through its whole life with a fake filter and a fake GUI: construction
 * from a description, Connect, Initialize, the exchange of values, Suspend, Shutdown and
 * destruction. Host parameters and input objects reach the filter through Initialize and
 * CollectInputValues, and the filter's outputs come back through PublishOutputs into the
 * connections that the GUI sees. The fakes log the calls and values they get and raise a flag when
 * they are deleted. A connected engine needs a fixed order: build it, fill the host lists from its
 * parameter infos, connect, then initialize. Host index 0 is the bypass, so host index k is filter
 * index k - 1 throughout.
 */
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Core/CCharString.h"
#include "Vela/DataModel/Objects/CMTCaptureParam.h"
#include "Vela/Serialization/CMemDataObject.h"

#include "CEngineFakes.h"
#include "CEventLog.h"
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::Testing;
using Vela::Audio::DSP::CProcessSetup;
using Vela::DataModel::Objects::IConstParamInfo;

using Vela::Testing::CHostParams;
using Vela::Testing::FillHostParams;

CProcessSetup SetupWith(bool applyDefaults, int maxBlockSize)
{
    CProcessSetup setup;
    setup.applyDefaults = applyDefaults;
    setup.maxBlockSize = maxBlockSize;
    return setup;
}

// Defaults are applied and the block size is left open; -1 is published as 0.
CProcessSetup const kCreationSetup = SetupWith(true, -1);
// Parameters keep their values, as when a host resumes an engine that already ran.
CProcessSetup const kResumeSetup = SetupWith(false, 512);

std::string TextOf(IConstParamInfo const& info, double value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    // The text buffer comes from ValueToText; the second argument makes this object take it over,
    // so it is released on return, after the std::string copy is made.
    Vela::Core::CCharString const adopted(text, true);
    return adopted.GetString();
}

class CAudioPluginInternalsBaseTest : public ::testing::Test
{
protected:
    // A filter with 8 input parameters and 2 extra parameters, one input and two outputs.
    CEngineFakeFilter* MakeFilter()
    {
        auto* filter = new CEngineFakeFilter(1, 2, &filterDestroyed);
        filter->AddInputParams(8);
        filter->AddExtraParams(2);
        return filter;
    }

    CAudioPluginInternalsBase& Build(CEngineFakeFilter* filter, bool withGUI = true)
    {
        // The parameter hides the member of the same name, hence the explicit this.
        this->filter = filter;
        if (withGUI)
            gui = new CEngineFakeGUI(&guiDestroyed);
        CAudioPluginDescription description;
        description.filter = filter;
        description.gui = gui;
        description.packageInfo = &package;
        // Set so that a test can check that the options of the description arrive in the
        // connections.
        description.options.flags[3] = true;
        // From here the engine owns the filter and the GUI and deletes them; the raw pointers in
        // the fixture only observe and must not be used after that.
        engine = std::make_unique<CAudioPluginInternalsBase>(description, settings);
        return *engine;
    }

    CAudioPluginInternalsBase& BuildConnected(CEngineFakeFilter* filter)
    {
        Build(filter);
        // The host lists are made from the engine's own parameter infos, so they can be filled
        // only once it exists, and must be filled before Connect hands them over.
        FillHostParams(inputs, engine->GetInputParamsInfo());
        FillHostParams(extras, engine->GetExtraParamsInfo());
        engine->Connect(&inputs, &extras, nullptr, nullptr);
        return *engine;
    }

    Vela::Testing::CTestStaticSettings settings{nullptr};
    CPackageInfo const package{"Harrow Audio", "Harrow's Chorus 4", "Stereo"};
    // The fake's destructor writes through a pointer to this flag, so the flag has to outlive the
    // engine.
    bool filterDestroyed = false;
    bool guiDestroyed = false;
    CEngineFakeFilter* filter = nullptr;
    CEngineFakeGUI* gui = nullptr;
    CHostParams inputs;
    CHostParams extras;
    // Declared last so that it is destroyed first: its destructor still deletes the fakes, which
    // write the flags above, and it was given the settings and host lists by address.
    std::unique_ptr<CAudioPluginInternalsBase> engine;
};

TEST_F(CAudioPluginInternalsBaseTest, HostParametersAreBypassThenTheFilterParametersEachWithAnInputCCSetting)
{
    CAudioPluginInternalsBase& built = Build(MakeFilter());

    CAudioPluginInternalsBase::CParamInfoList const& params = built.GetInputParamsInfo();
    // One bypass parameter and the eight of the filter.
    ASSERT_EQ(9, params.GetCount());
    IConstParamInfo const& bypass = params.GetAt(0);
    EXPECT_STREQ("Bypass", bypass.GetName());
    EXPECT_EQ(0, bypass.GetType());
    EXPECT_EQ(0.0, bypass.GetMin());
    EXPECT_EQ(1.0, bypass.GetMax());
    EXPECT_EQ(0.0, bypass.GetDefault());
    EXPECT_EQ("Off", TextOf(bypass, 0.0));
    EXPECT_EQ("On", TextOf(bypass, 1.0));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(&filter->GetInputParamsInfo().GetAt(k), &params.GetAt(k + 1));

    EXPECT_EQ(2, built.GetExtraParamsInfo().GetCount());
    // Input settings follow the host parameters, bypass included; output settings follow the two
    // extra parameters.
    EXPECT_EQ(9, built.GetMIDIController().GetInputSettings().GetCount());
    EXPECT_EQ(2, built.GetMIDIController().GetOutputSettings().GetCount());
}

TEST_F(CAudioPluginInternalsBaseTest, ConstructionTakesTheFilterCountsAndDefaultsAndConnectsNothingButThePackage)
{
    CEngineFakeFilter* made = MakeFilter();
    made->AddOutputParam(-3.0);
    made->AddOutputParam(7.0);
    CAudioPluginInternalsBase& built = Build(made);

    // Taken before Connect and read again after it: the same object is filled in place, so the
    // reference stays good.
    IPluginGUIConnections const& connections = built.GetConnections();
    ASSERT_NE(nullptr, connections.GetPackageInfo());
    EXPECT_STREQ("Stereo", connections.GetPackageInfo()->GetEdition());
    // The engine hands out a package object of its own, not the one the description pointed to.
    EXPECT_NE(&package, static_cast<IPackageInfo const*>(connections.GetPackageInfo()));
    EXPECT_EQ(nullptr, connections.GetInputStrings());
    EXPECT_EQ(nullptr, connections.GetPresetsManager());
    // The GUI hears of the connections from Connect, not from the constructor.
    EXPECT_TRUE(gui->connections.empty());

    EXPECT_FALSE(built.IsInitialized());
    EXPECT_TRUE(built.IsProcessingActive());
    EXPECT_EQ(-1, built.GetCurrentPresetIndex());
    // The name comes back as a new array that the caller has to free.
    std::unique_ptr<char[]> const name(built.GetCurrentPresetName());
    EXPECT_STREQ("Default Settings", name.get());
    EXPECT_EQ(0, built.GetFactoryPresets().GetCount());
    EXPECT_EQ(0, built.GetUserPresets().GetCount());
    EXPECT_STREQ("Factory Presets", built.GetFactoryPresetsFolder().GetName());
    EXPECT_STREQ("User Presets", built.GetUserPresetsFolder().GetName());
    EXPECT_STREQ("Fake Filter", built.GetProductInfo().GetName());

    // Null host lists are accepted, and so are a null third and fourth argument.
    built.Connect(nullptr, nullptr, nullptr, nullptr);
    // The channel counts are known from the filter's configuration, one in and two out, before any
    // Initialize; the sample rate and block size below stay 0 until then.
    EXPECT_EQ(1, connections.GetConnectedInputsCount()->GetValue());
    EXPECT_EQ(2, connections.GetConnectedOutputsCount()->GetValue());
    EXPECT_EQ(0.0, connections.GetSampleRate()->GetValue());
    EXPECT_EQ(0.0, connections.GetMaxBlockSize()->GetValue());
    ASSERT_EQ(2, connections.GetOutputParams()->GetCount());
    // Output parameters begin at the default each was added with, not at 0.
    EXPECT_EQ(-3.0, connections.GetOutputParams()->GetAt(0).GetValue());
    EXPECT_EQ(7.0, connections.GetOutputParams()->GetAt(1).GetValue());
}

TEST_F(CAudioPluginInternalsBaseTest, ConnectFillsEveryEntryAndHandsTheSnapshotToTheModelAndTheGUI)
{
    CAudioPluginInternalsBase& built = Build(MakeFilter());
    FillHostParams(inputs, built.GetInputParamsInfo());
    FillHostParams(extras, built.GetExtraParamsInfo());
    built.Connect(&inputs, &extras, nullptr, nullptr);

    IPluginGUIConnections const& connections = built.GetConnections();
    ASSERT_EQ(1u, gui->connections.size());
    // The GUI is given the address of the engine's connections object itself.
    EXPECT_EQ(&connections, gui->connections[0]);
    EXPECT_EQ(&built.GetProductInfo(), connections.GetProductInfo());
    EXPECT_EQ(&filter->GetProcessInfo(), connections.GetProcessInfo());
    EXPECT_EQ(&inputs, connections.GetInputParams());
    EXPECT_EQ(&extras, connections.GetPrivateOutputParams());
    EXPECT_NE(nullptr, connections.GetInputStrings());
    EXPECT_NE(nullptr, connections.GetInputCurves());
    EXPECT_NE(nullptr, connections.GetInputSurfaces());
    EXPECT_NE(nullptr, connections.GetInputCustomProperties());
    EXPECT_NE(nullptr, connections.GetOutputStrings());
    EXPECT_NE(nullptr, connections.GetOutputCurves());
    EXPECT_NE(nullptr, connections.GetOutputSurfaces());
    EXPECT_NE(nullptr, connections.GetOutputCustomProperties());
    EXPECT_EQ(&built.GetModel(), connections.GetPluginModel());
    // The engine has several base classes, so the cast names the one whose address is expected
    // here.
    EXPECT_EQ(static_cast<Vela::Serialization::ISerializable*>(&built), connections.GetPluginState());
    EXPECT_NE(nullptr, connections.GetHistoryManager());
    EXPECT_EQ(&built.GetMIDIController(), connections.GetMIDIController());
    EXPECT_EQ(&settings.GetDefaultSettings(), connections.GetDefaultSettings());
    EXPECT_TRUE(connections.GetMIDIInputDefault()->GetValue());
    EXPECT_TRUE(connections.GetMIDIOutputDefault()->GetValue());
    EXPECT_EQ(static_cast<IPresetsManager*>(&built), connections.GetPresetsManager());
    EXPECT_EQ(&settings.GetDataPaths(), connections.GetDataPath());
    CPluginOptions const options = connections.GetOptions();
    EXPECT_TRUE(options.flags[3]);
    // The description set flag 3 alone, so state saving is on unless it is switched off.
    EXPECT_TRUE(options.IsStateSavingEnabled());

    // The model reads its file paths from the snapshot it was given.
    Vela::Core::CCharString path;
    built.GetModel().GetSharedModelFilePath(path);
    EXPECT_STREQ("shared.model", path.GetString());
}

TEST_F(CAudioPluginInternalsBaseTest, TheConnectionListenerHearsInputObjectsUntilShutdown)
{
    CEngineFakeFilter* made = MakeFilter();
    made->AddInputString("first");
    CAudioPluginInternalsBase& built = Build(made);
    Vela::Core::CEventProvider listener;
    CEventLog log;
    log.Listen(listener, "changed");
    built.Connect(nullptr, nullptr, &listener, nullptr);

    built.GetConnections().GetInputStrings()->GetAt(0).SetValue("second");
    EXPECT_EQ(1u, log.GetEntries().size());

    // Shutdown cuts the listener off but leaves the input objects alive: the third text can still
    // be set, and the log stays at one entry.
    built.Shutdown();
    built.GetConnections().GetInputStrings()->GetAt(0).SetValue("third");
    EXPECT_EQ(1u, log.GetEntries().size());
}

TEST_F(CAudioPluginInternalsBaseTest, AnEngineWithoutGUIAndDescriptionsAnswersTheFilterProductInformation)
{
    filter = MakeFilter();
    CAudioPluginDescription description;
    description.filter = filter;
    CAudioPluginInternalsBase built(description, settings);
    built.Connect(nullptr, nullptr, nullptr, nullptr);
    built.Initialize(kCreationSetup, 44100.0);

    // With no product information in the description, the engine passes on the filter's own
    // object.
    EXPECT_EQ(&filter->GetProductInfo(), &built.GetProductInfo());
    EXPECT_EQ(nullptr, built.GetConnections().GetPackageInfo());
    EXPECT_FALSE(built.GetConnections().GetOptions().flags[0]);
    // Initialize runs to its end without a GUI, a package or host lists.
    EXPECT_TRUE(built.IsInitialized());
}

TEST_F(CAudioPluginInternalsBaseTest, InitializeTwiceNotifiesOnceButHandsTheFilterEveryValueEachTime)
{
    CAudioPluginInternalsBase& built = BuildConnected(MakeFilter());
    IPluginGUIConnections const& connections = built.GetConnections();
    CEventLog log;
    log.Listen(connections.GetSampleRate()->GetValueChangedEventProvider(), "rate");
    log.Listen(connections.GetMaxBlockSize()->GetValueChangedEventProvider(), "block");
    log.Listen(connections.GetConnectedInputsCount()->GetValueChangedEventProvider(), "inputs");
    log.Listen(connections.GetConnectedOutputsCount()->GetValueChangedEventProvider(), "outputs");

    built.Initialize(kResumeSetup, 48000.0);
    // The channel counts are missing because Connect already set them to 1 and 2; a value that
    // stays the same raises no event.
    EXPECT_EQ((std::vector<std::string>{"rate", "block"}), log.GetEntries());
    built.Initialize(kResumeSetup, 48000.0);
    EXPECT_EQ(2u, log.GetEntries().size());

    // Unlike the events, the calls to the filter are repeated in full, even when the set-up is the
    // same as before.
    EXPECT_EQ((std::vector<std::string>{"Initialize", "UpdateProperties", "OnSetupDone", "Initialize",
                                        "UpdateProperties", "OnSetupDone"}),
              filter->log);
    ASSERT_EQ(2u, filter->updates.size());
    for (CEngineFakeFilter::CUpdate const& update : filter->updates)
    {
        // All eight filter parameters are flagged on both passes although none changed in between,
        // so the filter never depends on what it got earlier.
        EXPECT_EQ(8, update.flagCounts[0]);
        // The eighth filter parameter, host index 8, with its default of 70.
        EXPECT_EQ(70.0, update.params[7]);
    }
    EXPECT_FALSE(filter->lastSetup.applyDefaults);
    EXPECT_EQ(48000.0, connections.GetSampleRate()->GetValue());
    EXPECT_TRUE(built.IsInitialized());
    // Nothing changed since: the next collection hands nothing over.
    EXPECT_EQ(nullptr, built.CollectInputValues());
}

TEST_F(CAudioPluginInternalsBaseTest, InitializePublishesTheBlockSizeAndChannelCountsItIsGiven)
{
    struct Case
    {
        int maxBlockSize;
        int inputChannels;
        int outputChannels;
        double publishedBlockSize;
        int publishedInputs;
        int publishedOutputs;
    };
    // Channel counts of -1 mean that none is given, and the filter's 1 and 2 are published. A 0 is
    // a real count: the last case publishes no inputs at all.
    Case const cases[] = {
        {-1, -1, -1, 0.0, 1, 2}, // the filter's current configuration
        {0, 2, 2, 0.0, 2, 2},    // counts given by a speaker arrangement
        {1024, 0, 1, 1024.0, 0, 1},
    };
    CAudioPluginInternalsBase& built = BuildConnected(MakeFilter());
    IPluginGUIConnections const& connections = built.GetConnections();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.maxBlockSize);
        CProcessSetup setup = SetupWith(false, c.maxBlockSize);
        setup.inputChannels = c.inputChannels;
        setup.outputChannels = c.outputChannels;
        built.Initialize(setup, 44100.0);
        EXPECT_EQ(c.publishedBlockSize, connections.GetMaxBlockSize()->GetValue());
        EXPECT_EQ(c.publishedInputs, connections.GetConnectedInputsCount()->GetValue());
        EXPECT_EQ(c.publishedOutputs, connections.GetConnectedOutputsCount()->GetValue());
        // The filter gets the block size as it was passed, -1 included; only the published value
        // is raised to 0.
        EXPECT_EQ(c.maxBlockSize, filter->lastSetup.maxBlockSize);
    }
}

TEST_F(CAudioPluginInternalsBaseTest, InitializeWithDefaultsResetsEveryParameterAndOnResumeKeepsThem)
{
    CAudioPluginInternalsBase& built = BuildConnected(MakeFilter());
    inputs.GetAt(0).SetValue(1.0);
    inputs.GetAt(3).SetValue(55.0);

    built.Initialize(kResumeSetup, 44100.0);
    EXPECT_EQ(1.0, inputs.GetAt(0).GetValue());
    // Host parameter 3 is number 2 in the filter's list, which has no bypass.
    EXPECT_EQ(55.0, filter->updates.back().params[2]);

    built.Initialize(kCreationSetup, 44100.0);
    // Applying defaults covers the bypass too, although the filter never sees it.
    EXPECT_EQ(0.0, inputs.GetAt(0).GetValue());
    // The default of host index 3 is (3 - 1) * 10 = 20; the host list and the filter must agree on
    // it after the reset.
    EXPECT_EQ(20.0, inputs.GetAt(3).GetValue());
    EXPECT_EQ(20.0, filter->updates.back().params[2]);
}

TEST_F(CAudioPluginInternalsBaseTest, CollectionFlagsOnlyRealChangesAndNeverTheBypassParameter)
{
    CEngineFakeFilter* made = MakeFilter();
    made->AddInputString("text");
    CAudioPluginInternalsBase& built = BuildConnected(made);
    built.Initialize(kResumeSetup, 44100.0);
    // Initialize has handed the text over once, so any flag seen later comes from a change made in
    // this test.
    ASSERT_EQ(1, filter->updates.back().flagCounts[1]);

    struct Case
    {
        int object;
        double value;
        bool seen;
    };
    // The order matters: the two cases that must stay unseen run first, so parameter 2 still has
    // its default of 10 when 10 is set again.
    Case const cases[] = {
        {2, 10.0, false}, // the value it already has
        {0, 1.0, false},  // "Bypass" acts through the bypass manager only
        {2, 12.5, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.object);
        inputs.GetAt(c.object).SetValue(c.value);
        Vela::Audio::DSP::IFilterProperties* const collected = built.CollectInputValues();
        EXPECT_EQ(c.seen, collected != nullptr);
        if (collected != nullptr)
        {
            // Only the last case gets here: host index 2 arrives as filter index 1 with 12.5, and
            // its neighbour at index 0 stays unflagged.
            EXPECT_EQ(12.5, collected->GetParamsValues().GetValue(1));
            EXPECT_TRUE(collected->GetDirtyFlags(0).GetAt(1).IsDirty());
            EXPECT_FALSE(collected->GetDirtyFlags(0).GetAt(0).IsDirty());
        }
        // Closes the collection before the next one. The end of the test shows the effect: after a
        // commit with no new change, CollectInputValues returns null.
        built.GetVariations().CommitEndValues();
    }

    built.GetConnections().GetInputStrings()->GetAt(0).SetValue("new text");
    Vela::Audio::DSP::IFilterProperties* const collected = built.CollectInputValues();
    ASSERT_NE(nullptr, collected);
    EXPECT_STREQ("new text", collected->GetStringsValues().GetValue(0)->GetValue());
    built.GetVariations().CommitEndValues();
    EXPECT_EQ(nullptr, built.CollectInputValues());
}

TEST_F(CAudioPluginInternalsBaseTest, ACustomPropertyThatNeedsTheAudioSetUpGetsItAtInitialize)
{
    CEngineFakeFilter* made = MakeFilter();
    made->AddInputCustomProperty();
    made->AddInputCustomProperty();
    CAudioPluginInternalsBase& built = BuildConnected(made);
    auto& properties = *built.GetConnections().GetInputCustomProperties();
    // Only the first of the two properties gets a value that wants the audio set-up; the second is
    // there for the contrast at the end.
    properties.GetAt(0).SetValue(Vela::Testing::CAudioInitValue());

    built.Initialize(SetupWith(false, 256), 48000.0);

    // CreateValue returns a new object owned by the caller. The counter and set-up are read from
    // this copy, so they must have been in the property's value when it was made.
    std::unique_ptr<Vela::DataModel::Objects::IDynamicPropertyValue> const copy(properties.GetAt(0).CreateValue());
    auto const* value = dynamic_cast<Vela::Testing::CAudioInitValue const*>(copy.get());
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(1, value->initCount);
    EXPECT_EQ(48000.0, value->setup.sampleRate);
    EXPECT_EQ(256, value->setup.maxBlockSize);
    // The set-up passed in leaves the channel counts open, so the value is told the filter's own 1
    // and 2.
    EXPECT_EQ(1, value->setup.inputCount);
    EXPECT_EQ(2, value->setup.outputCount);
    // A value that answers neither set-up interface is left as it was.
    std::unique_ptr<Vela::DataModel::Objects::IDynamicPropertyValue> const other(properties.GetAt(1).CreateValue());
    EXPECT_EQ(nullptr, dynamic_cast<Vela::Testing::CAudioInitValue const*>(other.get()));
}

TEST_F(CAudioPluginInternalsBaseTest, PublishingSendsTheFilterOutputParametersWithoutTakingALock)
{
    CEngineFakeFilter* made = MakeFilter();
    made->AddOutputParam(0.0);
    CAudioPluginInternalsBase& built = BuildConnected(made);
    built.Initialize(kResumeSetup, 44100.0);

    filter->SetOutputValue(0, 42.0);
    EXPECT_TRUE(built.PublishOutputs(false));
    EXPECT_EQ(42.0, built.GetConnections().GetOutputParams()->GetAt(0).GetValue());
    filter->SetOutputValue(0, 1000.0);
    EXPECT_TRUE(built.PublishOutputs(false));
    EXPECT_EQ(100.0, built.GetConnections().GetOutputParams()->GetAt(0).GetValue()); // clamped to the range
}

TEST_F(CAudioPluginInternalsBaseTest, InitializePublishesEveryOutputTextAndLaterPublicationsOnlyChangedOnes)
{
    CEngineFakeFilter* made = MakeFilter();
    made->AddOutputString("first");
    CAudioPluginInternalsBase& built = BuildConnected(made);
    auto const& text = built.GetConnections().GetOutputStrings()->GetAt(0);

    built.Initialize(kResumeSetup, 44100.0);
    std::unique_ptr<char[]> const first(text.CreateValue());
    // No PublishOutputs call was needed: Initialize has already published the first text.
    EXPECT_STREQ("first", first.get());

    filter->SetOutputText(0, "second");
    EXPECT_TRUE(built.PublishOutputs(false));
    std::unique_ptr<char[]> const second(text.CreateValue());
    EXPECT_STREQ("second", second.get());
    // Publishing clears the filter's dirty flag, so a text that stays the same is not sent again
    // next time.
    EXPECT_FALSE(filter->GetOutputStringsDirtyFlags().GetAt(0).IsDirty());
}

// A GUI keeps its own copy of the snapshot and follows the output objects through it: the
// snapshot hands out the factories so that their change events can be subscribed as they are.
TEST_F(CAudioPluginInternalsBaseTest, AGUIFollowsAnOutputTextThroughItsCopyOfTheSnapshot)
{
    CEngineFakeFilter* made = MakeFilter();
    made->AddOutputString("first");
    CAudioPluginInternalsBase& built = BuildConnected(made);
    ASSERT_FALSE(gui->connections.empty());
    CGUIConnections snapshot;
    // The copy holds pointers to the same output objects, so events raised after copying still
    // reach a listener that subscribed through it.
    snapshot.CopyFrom(gui->connections.back());
    CGUIConnections::COutputStrings* const texts = snapshot.GetOutputStrings();
    ASSERT_NE(nullptr, texts);
    CEventLog events;
    // The lambda reads the text at the moment of the event; the temporary unique_ptr frees the
    // buffer once the std::string has copied it.
    events.Listen(texts->GetAt(0).GetValueChangedEventProvider(), "text",
                  [texts] { return std::string(std::unique_ptr<char[]>(texts->GetAt(0).CreateValue()).get()); });

    built.Initialize(kResumeSetup, 44100.0);
    filter->SetOutputText(0, "second");
    EXPECT_TRUE(built.PublishOutputs(false));
    // The subscription is made before Initialize, so the first publication is heard as well as the
    // later change.
    EXPECT_EQ((std::vector<std::string>{"text first", "text second"}), events.GetEntries());
}

TEST_F(CAudioPluginInternalsBaseTest, SuspendReachesTheFilterAndLeavesProcessingActive)
{
    CAudioPluginInternalsBase& built = BuildConnected(MakeFilter());
    built.Initialize(kResumeSetup, 44100.0);
    built.Suspend();
    EXPECT_EQ("Suspend", filter->log.back());
    EXPECT_TRUE(built.IsProcessingActive());
}

TEST_F(CAudioPluginInternalsBaseTest, ShutdownRunsOnceAndTheDestructorStillDeletesTheGUI)
{
    CAudioPluginInternalsBase& built = BuildConnected(MakeFilter());
    built.Initialize(kCreationSetup, 44100.0);

    built.Shutdown();
    // Shutdown has deleted the filter, so the fixture's filter pointer must not be followed from
    // here on.
    EXPECT_TRUE(filterDestroyed);
    EXPECT_EQ(nullptr, built.GetFilter());
    ASSERT_EQ(2u, gui->connections.size());
    // The first entry came from Connect. The null tells the GUI to let go of the connections while
    // it is still alive.
    EXPECT_EQ(nullptr, gui->connections[1]);
    Vela::Core::CCharString path;
    built.GetModel().GetModelFilePath(path);
    // The model has lost its connections too, and answers with an empty path.
    EXPECT_STREQ("", path.GetString());

    built.Shutdown();
    EXPECT_EQ(2u, gui->connections.size());
    EXPECT_FALSE(guiDestroyed);
    // Calls after the filter is gone do nothing rather than crash.
    built.Initialize(kResumeSetup, 44100.0);
    built.Suspend();
    // With no filter left there is nothing to publish, and that counts as success.
    EXPECT_TRUE(built.PublishOutputs(true));
    // The GUI lives until the engine itself goes. After this line both built and gui refer to
    // deleted objects, so only the flag is read.
    engine.reset();
    EXPECT_TRUE(guiDestroyed);
}

TEST_F(CAudioPluginInternalsBaseTest, SetCurrentProgramAnnouncesEveryCallAndKeepsTheNameOfNoPreset)
{
    CAudioPluginInternalsBase& built = Build(MakeFilter());
    CEventLog log;
    log.Listen(built.GetPresetChangedEvents(), "preset");
    for (int index : {2, -1})
    {
        SCOPED_TRACE(index);
        built.SetCurrentProgram(index);
        // The index is stored as given, although the engine has no presets and 2 is outside its
        // lists.
        EXPECT_EQ(index, built.GetCurrentPresetIndex());
        std::unique_ptr<char[]> const name(built.GetCurrentPresetName());
        EXPECT_STREQ("Default Settings", name.get());
    }
    // Both calls raise the event, the one for -1 included.
    EXPECT_EQ(2u, log.GetEntries().size());
}

TEST_F(CAudioPluginInternalsBaseTest, WithoutPresetsSteppingEitherWayStaysAtIndexZero)
{
    CAudioPluginInternalsBase& built = Build(MakeFilter());
    // The engine starts at -1, so this step moves to 0; stepping back from 0 with empty lists must
    // not return to -1.
    built.SelectNextPreset();
    EXPECT_EQ(0, built.GetCurrentPresetIndex());
    built.SelectPreviousPreset();
    EXPECT_EQ(0, built.GetCurrentPresetIndex());
    built.SelectPreviousPreset();
    EXPECT_EQ(0, built.GetCurrentPresetIndex());
}

TEST_F(CAudioPluginInternalsBaseTest, StateSavingOffWritesNothingAndSucceeds)
{
    filter = MakeFilter();
    CAudioPluginDescription description;
    description.filter = filter;
    description.options.flags[CPluginOptions::kStateSaving] = false;
    CAudioPluginInternalsBase built(description, settings);
    Vela::Serialization::CMemDataObject stream;
    // True here means that nothing went wrong, not that data was written; the count below shows
    // the stream is still empty.
    EXPECT_TRUE(built.SaveState(stream));
    EXPECT_EQ(0u, stream.GetCount());
}

TEST_F(CAudioPluginInternalsBaseTest, TheEngineFollowsTheDefaultSettingsWhileItUsesThem)
{
    CAudioPluginDefaultSettings& defaults = settings.GetDefaultSettings();
    CAudioPluginInternalsBase& built = BuildConnected(MakeFilter());

    defaults.SetOutputRefreshRate(25.0);
    // The new rate arrives as soon as it is set, with no Initialize in between.
    EXPECT_EQ(25.0, built.GetOutputDataSync().GetRefreshRate());

    CMIDICCSettings changed;
    changed.SetCount(9, true);
    // Fills the local list with the current defaults. Editing that list changes nothing for the
    // engine until SetInputCCSettings hands it back.
    defaults.GetInputCCSettings(changed);
    changed.GetAt(4).SetNumber(77);
    defaults.SetInputCCSettings(changed);
    EXPECT_EQ(77, built.GetMIDIController().GetInputSettings().GetAt(4).GetNumber());

    // From here the engine keeps its own settings: it stays at the 77 it last took over, and the
    // 78 set in the defaults does not reach it.
    built.GetConnections().GetMIDIInputDefault()->SetValue(false);
    changed.GetAt(4).SetNumber(78);
    defaults.SetInputCCSettings(changed);
    EXPECT_EQ(77, built.GetMIDIController().GetInputSettings().GetAt(4).GetNumber());
}

TEST_F(CAudioPluginInternalsBaseTest, AHundredEnginesAreBuiltAndDestroyedInARow)
{
    for (int i = 0; i < 100; ++i)
    {
        // Declared outside the inner block, since the filter writes to it while the engine is
        // being destroyed.
        bool destroyed = false;
        auto* made = new CEngineFakeFilter(2, 2, &destroyed);
        made->AddInputParams(8);
        made->AddInputString("text");
        CAudioPluginDescription description;
        description.filter = made;
        description.gui = new CEngineFakeGUI();
        {
            // There is no Shutdown call, so the destructor alone has to take the connected engine
            // down and delete the filter.
            CAudioPluginInternalsBase built(description, settings);
            built.Connect(nullptr, nullptr, nullptr, nullptr);
            built.Initialize(kCreationSetup, 44100.0);
        }
        ASSERT_TRUE(destroyed);
    }
}
}
}
