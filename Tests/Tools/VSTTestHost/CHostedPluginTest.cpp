/*
 * Exercises CHostedPlugin from both sides: with small entry functions compiled into the test, and
 * with a real plug-in library loaded from VELA_TINY_VST_EFFECT. Create takes an entry function
 * directly, while Load starts from a library path. What the plug-in asks of its host is recorded
 * by the object behind Host(), and the tests read those records back to check order and arguments.
 */
#include "VSTTestHost/CHostedPlugin.h"

#include "Platform/VST2/AudioEffectX.h"
#include "Platform/VST2/AudioMasterOpcodes.h"

#include <gtest/gtest.h>

namespace VSTTestHost
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::VST2;

// An in-process plug-in that calls its host from inside the entry, and whose host calls
// a test can trigger.
class CCallingEffect : public AudioEffectX
{
public:
    // The 1 and 2 are the program and parameter counts; the second must match the size of
    // m_Values, which the accessors index without a check.
    explicit CCallingEffect(audioMasterCallback audioMaster)
        : AudioEffectX(audioMaster, 1, 2)
    {
        // Runs before the entry has returned, so the host has to take this call while it does not
        // yet hold an effect.
        callHost(audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
    }
    void processReplacing(float**, float**, VstInt32) override {}
    void setParameter(VstInt32 index, float value) override { m_Values[index] = value; }
    float getParameter(VstInt32 index) override { return m_Values[index]; }

private:
    float m_Values[2] = {};
};

// Hands out only the record inside the new object; nothing here keeps or deletes the object
// itself.
AEffect* CallingEntry(audioMasterCallback audioMaster)
{
    return (new CCallingEffect(audioMaster))->getAeffect();
}

AEffect* NoEffectEntry(audioMasterCallback)
{
    return nullptr;
}

// The record is static so that its address stays valid after the return. Being all zero, it lacks
// the magic number that marks a VST 2 effect, so a host can tell it from a real one.
AEffect* BadRecordEntry(audioMasterCallback)
{
    static AEffect record = {};
    return &record;
}

// Reduces the records to their opcodes, so that one comparison checks number and order of the
// calls together.
std::vector<VstInt32> Opcodes(std::vector<CHostCall> const& calls)
{
    std::vector<VstInt32> opcodes;
    for (CHostCall const& call : calls)
        opcodes.push_back(call.opcode);
    return opcodes;
}

TEST(CHostedPluginTest, CallsFromInsideTheEntryReachTheCreatingHost)
{
    CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(CallingEntry, error)) << error;

    std::vector<CHostCall> const calls = plugin.Host().GetCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(audioMasterGetSampleRate, calls[0].opcode);
}

TEST(CHostedPluginTest, GesturesAutomationAndIoChangesOfThePluginAreRecorded)
{
    CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(CallingEntry, error)) << error;
    // Drops the sample rate request made by the constructor, which would otherwise come first in
    // the list compared below.
    plugin.Host().ClearRecords();
    // The record's object field leads back to the C++ effect; the cast holds because CallingEntry
    // creates no other type.
    auto* const effect = static_cast<CCallingEffect*>(plugin.GetEffect()->object);

    effect->beginEdit(1);
    // Has two effects, both checked below: the effect's own value changes, and the host hears of
    // it through audioMasterAutomate with the index and the value.
    effect->setParameterAutomated(1, 0.75f);
    effect->endEdit(1);
    effect->ioChanged();
    effect->sizeWindow(320, 200);

    std::vector<CHostCall> const calls = plugin.Host().GetCalls();
    std::vector<VstInt32> const expected = {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit,
                                            audioMasterIOChanged, audioMasterSizeWindow};
    EXPECT_EQ(expected, Opcodes(calls));
    EXPECT_EQ(1, calls[1].index);
    EXPECT_EQ(0.75f, calls[1].opt);
    EXPECT_EQ(0.75f, plugin.GetParameter(1));
}

TEST(CHostedPluginTest, EntriesThatGiveNoValidEffectFailWithAMessage)
{
    struct Case
    {
        VSTPluginMainProc entry;
        char const* message;
    };
    Case const cases[] = {
        {nullptr, "no entry function"},
        {NoEffectEntry, "the entry gave no effect"},
        {BadRecordEntry, "the entry gave no valid effect record"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.message);
        CHostedPlugin plugin;
        std::string error;
        EXPECT_FALSE(plugin.Create(c.entry, error));
        EXPECT_EQ(c.message, error);
        EXPECT_EQ(nullptr, plugin.GetEffect());
        // After a failed Create a dispatch must still be possible and give 0, since there is no
        // effect to pass it to.
        EXPECT_EQ(0, plugin.Dispatch(effGetVstVersion));
    }
}

TEST(CHostedPluginTest, LibrariesThatCannotBeLoadedOrHaveNoEntryFailWithAMessage)
{
    CHostedPlugin plugin;
    std::string error;

    EXPECT_FALSE(plugin.Load("/nonexistent/plug-in.so", error));
    EXPECT_NE(std::string::npos, error.find("cannot load /nonexistent/plug-in.so")) << error;

    // The C library can be loaded by its bare name but has neither entry, so this gets past the
    // loading step and fails at the symbol lookup.
    EXPECT_FALSE(plugin.Load("libc.so.6", error));
    EXPECT_EQ("libc.so.6 exports neither VSTPluginMain nor main", error);
}

TEST(CHostedPluginTest, HostAnsweringVersionZeroGetsNoEffectFromARealPlugin)
{
    CHostedPlugin plugin;
    // Has to come before Load, because the plug-in asks for the version from inside its entry.
    plugin.Host().SetVersion(0);
    std::string error;

    EXPECT_FALSE(plugin.Load(VELA_TINY_VST_EFFECT, error));
    EXPECT_NE(std::string::npos, error.find("the entry gave no effect")) << error;
}

// Gives each test a freshly loaded plug-in. A fatal failure in SetUp keeps the test body from
// running, so the bodies can use GetEffect() without checking it.
class CHostedPluginWithTinyPluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_Plugin.Load(VELA_TINY_VST_EFFECT, error)) << error;
    }

    CHostedPlugin m_Plugin;
};

TEST_F(CHostedPluginWithTinyPluginTest, LoadedPluginShowsItsIdentityAndWasOpened)
{
    AEffect const* const effect = m_Plugin.GetEffect();
    EXPECT_EQ(0x546E7947, effect->uniqueID);
    EXPECT_EQ(2, effect->numInputs);
    EXPECT_EQ(2, effect->numOutputs);
    EXPECT_EQ("Tiny Gain", m_Plugin.GetEffectName());
    EXPECT_EQ("Vela Tests", m_Plugin.GetVendorString());
    EXPECT_EQ("Tiny Gain Effect", m_Plugin.GetProductString());
    EXPECT_EQ(1000, m_Plugin.GetVendorVersion());
    EXPECT_EQ(2400, m_Plugin.Dispatch(effGetVstVersion));
    EXPECT_EQ(0, m_Plugin.CanDo("bypass"));

    // The entry asked for the version; the plug-in's open asked whether time comes.
    std::vector<CHostCall> const calls = m_Plugin.Host().GetCalls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(audioMasterVersion, calls[0].opcode);
    EXPECT_EQ(audioMasterCanDo, calls[1].opcode);
    EXPECT_EQ("sendVstTimeInfo", calls[1].text);
}

TEST_F(CHostedPluginWithTinyPluginTest, ParametersAreSetReadAndDisplayed)
{
    ASSERT_EQ(1, m_Plugin.GetParameterCount());
    EXPECT_TRUE(m_Plugin.SetParameter(0, 0.25f));
    EXPECT_EQ(0.25f, m_Plugin.GetParameter(0));
    EXPECT_EQ("Gain", m_Plugin.GetParameterName(0));
    EXPECT_EQ("x", m_Plugin.GetParameterLabel(0));
    EXPECT_EQ("0.25", m_Plugin.GetParameterDisplay(0));

    // The one parameter has index 0, so 1 and -1 are the nearest indices outside the range.
    // Setting them is refused, and reading one gives 0 instead of reaching the plug-in's data.
    EXPECT_FALSE(m_Plugin.SetParameter(1, 0.5f));
    EXPECT_FALSE(m_Plugin.SetParameter(-1, 0.5f));
    EXPECT_EQ(0.0f, m_Plugin.GetParameter(1));
}

TEST_F(CHostedPluginWithTinyPluginTest, StartedPluginAsksForMidiAndForTimeWithItsMaskWhileProcessing)
{
    VstTimeInfo info = {};
    info.tempo = 120.0;
    info.flags = kVstTempoValid;
    m_Plugin.Host().SetTimeInfo(info);
    // With a gain of 0.5 the samples checked below are -1.0 * 0.5 = -0.5 and 0.25 * 0.5 = 0.125,
    // both exact in binary.
    m_Plugin.SetParameter(0, 0.5f);

    m_Plugin.Start(48000.0f, 4);
    EXPECT_TRUE(m_Plugin.IsStarted());
    float left[4] = {1.0f, -1.0f, 0.5f, 0.0f};
    float right[4] = {0.25f, 0.25f, 0.25f, 0.25f};
    float outLeft[4] = {};
    float outRight[4] = {};
    float* inputs[] = {left, right};
    float* outputs[] = {outLeft, outRight};
    m_Plugin.ProcessReplacing(inputs, outputs, 4);
    m_Plugin.Stop();

    EXPECT_EQ(-0.5f, outLeft[1]);
    EXPECT_EQ(0.125f, outRight[3]);
    std::vector<CHostCall> const wantMidi = m_Plugin.Host().GetCalls(audioMasterWantMidi);
    ASSERT_EQ(1u, wantMidi.size());
    EXPECT_EQ(1, wantMidi[0].value);
    std::vector<CHostCall> const time = m_Plugin.Host().GetCalls(audioMasterGetTime);
    // One block was processed, so one request is expected; its value carries the mask of the time
    // fields the plug-in wants.
    ASSERT_EQ(1u, time.size());
    EXPECT_EQ(kVstTempoValid, time[0].value);
}

TEST_F(CHostedPluginWithTinyPluginTest, MidiEventsThePluginSendsAreRecorded)
{
    VstMidiEvent note = {};
    note.type = kVstMidiType;
    note.byteSize = sizeof(VstMidiEvent);
    // Status bytes from 0x80 up do not fit a signed char, hence the cast here and again in the
    // comparison below.
    note.midiData[0] = static_cast<char>(0x90);
    VstMidiEvent controller = note;
    controller.midiData[0] = static_cast<char>(0xB0);
    controller.deltaFrames = 3;
    std::vector<VstMidiEvent> const events = {note, controller, note};

    // The plug-in sends back what it receives. The middle event differs in status and offset, so a
    // lost offset or a changed order would show.
    EXPECT_EQ(1, m_Plugin.SendMidiEvents(events));

    std::vector<VstMidiEvent> const sent = m_Plugin.Host().GetSentMidiEvents();
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(static_cast<char>(0xB0), sent[1].midiData[0]);
    EXPECT_EQ(3, sent[1].deltaFrames);
}

TEST_F(CHostedPluginWithTinyPluginTest, TwoInstancesOfOnePluginKeepTheirOwnState)
{
    CHostedPlugin second;
    std::string error;
    ASSERT_TRUE(second.Load(VELA_TINY_VST_EFFECT, error)) << error;

    m_Plugin.SetParameter(0, 0.25f);
    second.SetParameter(0, 0.75f);
    // Unloading the first instance before reading the second shows that the library stays usable
    // for the instance that remains, and that the gain of 0.25 did not leak into it.
    m_Plugin.Unload();

    EXPECT_EQ(0.75f, second.GetParameter(0));
    EXPECT_EQ("0.75", second.GetParameterDisplay(0));
}
}
}
}
