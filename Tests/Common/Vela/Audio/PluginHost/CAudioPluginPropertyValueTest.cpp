/*
 * Builds a plug-in adapter over an in-process fake effect, gives it to a CFakeValue and checks
 * what reaches the effect and what the value answers about itself. Pins scripts the effect,
 * SetPlugin hands the adapter over, and InitAudio or GetProperty is then driven and compared with
 * the fake's recorded calls or with the expected pointers. The fake is declared before the value
 * that uses it, so it is destroyed after it.
 */
#include "Vela/Audio/PluginHost/CAudioPluginPropertyValue.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Vela/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Vela/Runtime/Guids.h"

#include "CFakeValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
namespace VST2 = Platform::VST2;
using Vela::Audio::DSP::CAudioSetup;
using Vela::Audio::PluginHost::Testing::CFakeValue;
using Vela::Audio::VSTHost::CVSTPluginAdapter;
using Vela::Tests::CFakeVSTEffect;

// Only the lengths of the pin lists carry the channel counts; the pin records themselves stay as
// constructed.
CFakeVSTEffect::SScript Pins(int inputs, int outputs)
{
    CFakeVSTEffect::SScript script;
    script.m_InputPins.resize(static_cast<std::size_t>(inputs));
    script.m_OutputPins.resize(static_cast<std::size_t>(outputs));
    script.m_EffectName = "Fake";
    return script;
}

TEST(CAudioPluginPropertyValueTest, SetsThePluginUpWithNoMoreChannelsThanTheHostsWiderSide)
{
    struct Case
    {
        char const* label;
        int pluginInputs;
        int pluginOutputs;
        int expectedInputs;
        int expectedOutputs;
    };
    // Both sides of the host have 2 channels, so the limit is 2: a single input stays 1, while 6
    // pins on a side come down to 2.
    Case const cases[] = {
        {"1/2 plug-in on a 2/2 host", 1, 2, 1, 2},
        {"6/6 plug-in on a 2/2 host", 6, 6, 2, 2},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.label);
        CFakeVSTEffect fake(Pins(c.pluginInputs, c.pluginOutputs));
        CFakeValue value;
        value.SetPlugin(new CVSTPluginAdapter(fake.GetEffect(), nullptr, "Fake"));
        value.InitAudio(CAudioSetup{48000.0, 256, 2, 2});
        ASSERT_EQ(fake.GetArrangements().size(), 1u);
        EXPECT_EQ(fake.GetArrangements()[0].first.m_NumChannels, c.expectedInputs);
        EXPECT_EQ(fake.GetArrangements()[0].second.m_NumChannels, c.expectedOutputs);
        value.SetPlugin(nullptr);
    }
}

TEST(CAudioPluginPropertyValueTest, TheSameAudioSetUpTwiceSetsThePluginUpOnce)
{
    CFakeVSTEffect fake(Pins(2, 2));
    CFakeValue value;
    value.SetPlugin(new CVSTPluginAdapter(fake.GetEffect(), nullptr, "Fake"));
    // Forgets whatever SetPlugin sent to the effect, so that the counts below start with the first
    // InitAudio.
    fake.ClearCalls();
    value.InitAudio(CAudioSetup{44100.0, 512, 2, 2});
    value.InitAudio(CAudioSetup{44100.0, 512, 2, 2});
    EXPECT_EQ(fake.CountCalls(CFakeVSTEffect::ECallKind::Dispatcher, VST2::effSetSampleRate), 1);
    // Only 512 becomes 1024, yet the unchanged sample rate is sent again: a difference in one
    // field repeats the set-up, and the count goes from 1 to 2.
    value.InitAudio(CAudioSetup{44100.0, 1024, 2, 2});
    EXPECT_EQ(fake.CountCalls(CFakeVSTEffect::ECallKind::Dispatcher, VST2::effSetSampleRate), 2);
    value.SetPlugin(nullptr);
}

TEST(CAudioPluginPropertyValueTest, AnswersItsInterfacesAndThePluginByIdentifier)
{
    CFakeVSTEffect fake(Pins(2, 2));
    CFakeValue value;
    EXPECT_EQ(value.GetConstProperty(Vela::Runtime::InterfaceGuid::IAudioPlugin), nullptr);
    value.SetPlugin(new CVSTPluginAdapter(fake.GetEffect(), nullptr, "Fake"));

    EXPECT_EQ(value.GetProperty(Vela::Runtime::InterfaceGuid::IAudioPlugin), value.GetPlugin()->GetValue());
    // The casts matter: with several base classes an interface pointer can differ from the
    // object's address, and GetProperty has to return the one that belongs to the identifier.
    EXPECT_EQ(value.GetProperty(Vela::Runtime::InterfaceGuid::IAudioPluginPropertyValue),
              static_cast<Vela::Audio::PluginHost::IAudioPluginPropertyValue*>(&value));
    EXPECT_EQ(value.GetProperty(Vela::Runtime::InterfaceGuid::IAudioInit),
              static_cast<Vela::Audio::DSP::IAudioInit*>(&value));
    EXPECT_EQ(value.GetProperty(Vela::Runtime::InterfaceGuid::IPreferencesConnect),
              static_cast<Vela::Audio::Plugin::IPreferencesConnect*>(&value));
    // This is the identifier that CFakeValue returns from GetClassGUID, and it answers with the
    // object itself.
    EXPECT_EQ(value.GetProperty("{fake}"), static_cast<void*>(&value));
    EXPECT_EQ(value.GetProperty(Vela::Runtime::InterfaceGuid::IDynamicPropertyValue), nullptr);
    EXPECT_EQ(value.GetProperty(nullptr), nullptr);
    EXPECT_STREQ(value.GetPluginName().GetString(), "Fake");

    // A copy shares the plug-in, and so compares equal; another plug-in does not.
    std::unique_ptr<Vela::DataModel::Objects::IDynamicPropertyValue> const copy(value.Clone());
    EXPECT_TRUE(value.IsEqual(value));
    EXPECT_TRUE(value.IsEqual(*copy));
    // Same pins and same name as the first effect, so only the plug-in's identity can tell the two
    // values apart.
    CFakeVSTEffect otherFake(Pins(2, 2));
    CFakeValue other;
    other.SetPlugin(new CVSTPluginAdapter(otherFake.GetEffect(), nullptr, "Fake"));
    EXPECT_FALSE(value.IsEqual(other));
    other.SetPlugin(nullptr);
}
}
}
