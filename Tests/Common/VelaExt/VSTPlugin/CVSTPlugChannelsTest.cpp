/*
 * Asks the stereo and mono chorus effects, through the host's dispatcher, for their identity,
 * abilities, pins and speaker arrangements. Tests load an effect by its path, then Arrange offers
 * it one arrangement and ExpectPins reads back the pins through GetPin. The order of calls
 * matters: an arrangement accepted earlier on the same instance changes the flags and the type
 * that its pins report afterwards.
 */
#include "CHostedChorus.h"

#include "Platform/VST2/VstPinProperties.h"
#include "Platform/VST2/VstSpeakerArrangement.h"

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::VST2;

class CVSTPlugChannelsTest : public CHostedChorus
{
protected:
    static VstPinProperties GetPin(VSTTestHost::CHostedPlugin& plugin, bool input, int pin)
    {
        VstPinProperties properties{};
        // A marker rather than a type these tests offer: if -5 comes back, the effect left the
        // field alone.
        properties.arrangementType = -5;
        VstIntPtr const answer =
            plugin.Dispatch(input ? Platform::VST2::effGetInputProperties : Platform::VST2::effGetOutputProperties, pin,
                            0, &properties);
        EXPECT_EQ(1, answer);
        return properties;
    }

    // Offers the same type and channel count for both sides and returns the effect's answer, 1 for
    // accepted and 0 for refused. The opcode has two records to pass, so the input one travels as
    // an integer in the value argument and the output one as the pointer.
    static VstIntPtr Arrange(VSTTestHost::CHostedPlugin& plugin, VstInt32 type, VstInt32 channels)
    {
        VstSpeakerArrangement input{};
        VstSpeakerArrangement output{};
        input.type = output.type = type;
        input.numChannels = output.numChannels = channels;
        return plugin.Dispatch(Platform::VST2::effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&input),
                               &output);
    }

    // Both sides, every pin of the effect: the flags and, with a speaker flag, the type.
    static void ExpectPins(VSTTestHost::CHostedPlugin& plugin, int pins, VstInt32 flags, VstInt32 type)
    {
        for (bool input : {true, false})
        {
            for (int pin = 0; pin < pins; ++pin)
            {
                SCOPED_TRACE(std::string(input ? "input " : "output ") + std::to_string(pin));
                VstPinProperties const properties = GetPin(plugin, input, pin);
                EXPECT_EQ(flags, properties.flags);
                // Without the speaker flag the marker set by GetPin must survive, so the caller's
                // type is not looked at. Stereo pins before any arrangement, for example, must
                // still hold -5.
                EXPECT_EQ((flags & kVstPinUseSpeaker) != 0 ? type : -5, properties.arrangementType);
            }
        }
    }
};

TEST_F(CVSTPlugChannelsTest, IdentityAndAbilitiesComeFromTheProduct)
{
    struct Case
    {
        char const* path;
        char const* effectName;
        char const* productName;
    };
    Case const cases[] = {
        {VELA_CHORUS_STEREO, "HW Chorus 4 (Stereo)", "Harrow's Chorus 4 (Stereo)"},
        {VELA_CHORUS_MONO, "HW Chorus 4 (Mono)", "Harrow's Chorus 4 (Mono)"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path);
        VSTTestHost::CHostedPlugin* const plugin = Load(c.path);
        ASSERT_NE(nullptr, plugin);
        EXPECT_EQ(c.effectName, plugin->GetEffectName());
        EXPECT_EQ("Harrow Audio", plugin->GetVendorString());
        EXPECT_EQ(c.productName, plugin->GetProductString());
        EXPECT_EQ(4100, plugin->GetVendorVersion());
        EXPECT_EQ(Platform::VST2::kPlugCategEffect, plugin->Dispatch(Platform::VST2::effGetPlugCategory));
        EXPECT_EQ(16, plugin->Dispatch(Platform::VST2::effGetNumMidiInputChannels));
        EXPECT_EQ(16, plugin->Dispatch(Platform::VST2::effGetNumMidiOutputChannels));
        // The chorus keeps sounding for its delay line's length after the input stops.
        EXPECT_GT(plugin->Dispatch(Platform::VST2::effGetTailSize), 1);

        EXPECT_EQ(1, plugin->CanDo("bypass"));
        EXPECT_EQ(1, plugin->CanDo("receiveVstTimeInfo"));
        // Ability names are matched with their case: "bypass" answers 1, "Bypass" is unknown and
        // answers 0.
        EXPECT_EQ(0, plugin->CanDo("Bypass"));
        // The editor's view serves as the configuration view (the effect's 32-bit answer).
        EXPECT_EQ(static_cast<Platform::VST2::VstInt32>(0xbeef0000U), plugin->CanDo("hasCockosViewAsConfig"));
        // A question that carries no ability name must be answered with 0 as well.
        EXPECT_EQ(0, plugin->Dispatch(Platform::VST2::effCanDo));
    }
}

TEST_F(CVSTPlugChannelsTest, StereoPinsArePairsUntilAnArrangementIsAccepted)
{
    VSTTestHost::CHostedPlugin* const plugin = Load(VELA_CHORUS_STEREO);
    ASSERT_NE(nullptr, plugin);
    ExpectPins(*plugin, 2, kVstPinIsActive | kVstPinIsStereo, -5);

    EXPECT_EQ(1, Arrange(*plugin, Platform::VST2::kSpeakerArrStereo, 2));
    // The filter declares no buses: the accepted arrangement alone speaks for the pins.
    ExpectPins(*plugin, 2, kVstPinIsActive | kVstPinUseSpeaker, Platform::VST2::kSpeakerArrStereo);
    // Accepting the arrangement must leave the channel counts at the two the effect had before.
    EXPECT_EQ(2, plugin->GetEffect()->numInputs);
    EXPECT_EQ(2, plugin->GetEffect()->numOutputs);
}

TEST_F(CVSTPlugChannelsTest, RefusedArrangementChangesNothing)
{
    struct Case
    {
        char const* path;
        int channels;
        VstInt32 acceptedType;
        VstInt32 refusedType;
        int refusedChannels;
        // What the pins show while no arrangement has been accepted: a stereo effect marks its
        // pins as a pair, a mono effect has only the active flag.
        VstInt32 flagsWithoutArrangement;
    };
    // Each effect is offered the other one's layout, and the stereo effect also an empty one with
    // 0 channels, so both too few and too many channels must be refused.
    Case const cases[] = {
        {VELA_CHORUS_STEREO, 2, Platform::VST2::kSpeakerArrStereo, Platform::VST2::kSpeakerArrMono, 1,
         kVstPinIsActive | kVstPinIsStereo},
        {VELA_CHORUS_MONO, 1, Platform::VST2::kSpeakerArrMono, Platform::VST2::kSpeakerArrStereo, 2, kVstPinIsActive},
        {VELA_CHORUS_STEREO, 2, Platform::VST2::kSpeakerArrStereo, Platform::VST2::kSpeakerArrEmpty, 0,
         kVstPinIsActive | kVstPinIsStereo},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " refusing " + std::to_string(c.refusedChannels));
        VSTTestHost::CHostedPlugin* const plugin = Load(c.path);
        ASSERT_NE(nullptr, plugin);

        // Before any arrangement: the counts stay the filter's.
        EXPECT_EQ(0, Arrange(*plugin, c.refusedType, c.refusedChannels));
        ExpectPins(*plugin, c.channels, c.flagsWithoutArrangement, -5);
        EXPECT_EQ(c.channels, plugin->GetEffect()->numInputs);

        // After one: its type and counts stay.
        EXPECT_EQ(1, Arrange(*plugin, c.acceptedType, c.channels));
        // The refusal is repeated after an acceptance because there is now something to lose: a
        // refusal that cleared or replaced the stored type would pass the first check and fail
        // here.
        EXPECT_EQ(0, Arrange(*plugin, c.refusedType, c.refusedChannels));
        ExpectPins(*plugin, c.channels, kVstPinIsActive | kVstPinUseSpeaker, c.acceptedType);
        EXPECT_EQ(c.channels, plugin->GetEffect()->numInputs);
        EXPECT_EQ(c.channels, plugin->GetEffect()->numOutputs);
    }
}
}
}
