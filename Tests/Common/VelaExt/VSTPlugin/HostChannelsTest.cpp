/*
 * Checks how channel layouts are settled with a VST2 host: describing one pin from the buses, the
 * channel count and the accepted arrangement, and choosing a layout for the channel counts a host
 * asks for. The layouts are built in memory and passed straight to the two functions under test.
 * Both write their result through a reference, so the tests put recognisable values there
 * beforehand to see what was overwritten and what was left alone.
 */
#include "VelaExt/VSTPlugin/HostChannels.h"

#include "Vela/Audio/DSP/CProcessInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin;
using namespace Platform::VST2;
using CBuses = std::vector<std::pair<int, int>>;

// What the host left in the record before asking; nothing but flags and type may change.
constexpr int kHostArrangementType = 99;

// Each pair is the first and last channel of an input bus, both included: {0, 1} is a stereo bus,
// while {0, 2} spans three channels. The output buses stay as the constructor leaves them, since
// the pin test reads the input side only.
Vela::Audio::DSP::CIOConfiguration MakeConfiguration(int inputs, int outputs, CBuses const& inputBuses)
{
    Vela::Audio::DSP::CIOConfiguration configuration(inputs, outputs);
    configuration.GetInputBuses().SetCount(static_cast<int>(inputBuses.size()), false);
    for (std::size_t i = 0; i < inputBuses.size(); ++i)
    {
        configuration.GetInputBuses().GetItem(static_cast<int>(i)) =
            Vela::Audio::DSP::CBusInfo("bus", inputBuses[i].first, inputBuses[i].second);
    }
    return configuration;
}

TEST(HostChannelsTest, PinsAreActiveStereoFromTheirBusOrCountAndCarryTheAcceptedArrangement)
{
    struct Case
    {
        char const* what;
        CBuses buses;
        int pin;
        // -1 means that no arrangement was accepted: the pin then gets no kVstPinUseSpeaker and
        // the record keeps the type the host left in it.
        int arrangementType;
        // Without buses the count decides: 2 makes both pins stereo, 1 does not. With buses it has
        // no say, as pin 1 of bus 0-1 shows, which isn't stereo despite a count of 2.
        int channelCount;
        int flags;
        int type;
    };
    // A bus gives stereo when it starts on the pin and ends one channel later. For pin 0, {2, 3}
    // starts after the pin and is passed over, then {0, 1} matches. For pin 2, {0, 1} starts
    // before the pin and ends the walk, so {2, 3} is never reached and the order of the buses
    // matters.
    Case const cases[] = {
        {"stereo side, no arrangement", {}, 0, -1, 2, kVstPinIsActive | kVstPinIsStereo, kHostArrangementType},
        {"second pin alike", {}, 1, -1, 2, kVstPinIsActive | kVstPinIsStereo, kHostArrangementType},
        {"mono side", {}, 0, -1, 1, kVstPinIsActive, kHostArrangementType},
        {"bus 0-1 with a stereo arrangement, pin 0",
         {{0, 1}},
         0,
         1,
         2,
         kVstPinIsActive | kVstPinIsStereo | kVstPinUseSpeaker,
         1},
        // The walk stops at the bus that starts before the pin: no stereo flag for pin 1.
        {"bus 0-1 with a stereo arrangement, pin 1", {{0, 1}}, 1, 1, 2, kVstPinIsActive | kVstPinUseSpeaker, 1},
        {"a bus gives stereo even on one channel",
         {{0, 1}},
         0,
         -1,
         1,
         kVstPinIsActive | kVstPinIsStereo,
         kHostArrangementType},
        {"later buses are passed over until one matches",
         {{2, 3}, {0, 1}},
         0,
         -1,
         1,
         kVstPinIsActive | kVstPinIsStereo,
         kHostArrangementType},
        {"the walk stops before reaching the pin's bus",
         {{0, 1}, {2, 3}},
         2,
         -1,
         1,
         kVstPinIsActive,
         kHostArrangementType},
        {"a bus that is not a pair", {{0, 2}}, 0, -1, 1, kVstPinIsActive, kHostArrangementType},
        // Mono is arrangement type 0, a real type and not "none".
        {"mono arrangement", {}, 0, 0, 1, kVstPinIsActive | kVstPinUseSpeaker, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vela::Audio::DSP::CIOConfiguration const configuration = MakeConfiguration(2, 2, c.buses);
        VstPinProperties properties{};
        std::strcpy(properties.label, "Host label");
        std::strcpy(properties.shortLabel, "HL");
        // A bit that no row expects, so it has to be gone afterwards: the flags are replaced, not
        // added to.
        properties.flags = 0x40;
        properties.arrangementType = kHostArrangementType;
        FillPinProperties(configuration.GetInputBuses(), c.pin, c.arrangementType, c.channelCount, properties);
        EXPECT_EQ(c.flags, properties.flags);
        EXPECT_EQ(c.type, properties.arrangementType);
        EXPECT_STREQ("Host label", properties.label);
        EXPECT_STREQ("HL", properties.shortLabel);
    }
}

TEST(HostChannelsTest, ArrangementsChooseTheFirstMatchingLayoutElseTheMainOneElseNone)
{
    Vela::Audio::DSP::CProcessInfo withoutAlternatives(2, 2);
    Vela::Audio::DSP::CProcessInfo withAlternatives(2, 2);
    withAlternatives.GetIOConfigurations().SetCount(4, false);
    withAlternatives.GetIOConfigurations().GetItem(0) = Vela::Audio::DSP::CIOConfiguration(1, 1);
    // No inputs: the input side takes the output count, so this one is 2-in 2-out.
    withAlternatives.GetIOConfigurations().GetItem(1) = Vela::Audio::DSP::CIOConfiguration(0, 2);
    withAlternatives.GetIOConfigurations().GetItem(2) = Vela::Audio::DSP::CIOConfiguration(2, 2);
    // No channels at all: stereo.
    withAlternatives.GetIOConfigurations().GetItem(3) = Vela::Audio::DSP::CIOConfiguration(0, 0);
    Vela::Audio::DSP::CProcessInfo mainWithoutChannels(0, 0);

    struct Case
    {
        char const* what;
        // A reference, so the rows share the three infos above, which have to outlive the table.
        Vela::Audio::DSP::IProcessInfo const& info;
        int inputs;
        int outputs;
        bool accepted;
        // The index of the chosen alternative. -1 stands for the main layout and for a refusal
        // alike, so only the return value tells those two apart.
        int configuration;
    };
    // Asked for 2 in and 2 out, withAlternatives passes over item 0 (1 and 1) and takes item 1,
    // whose missing inputs count as 2; items 2 and 3 would match too but come later. 1 in and 2
    // out fits no item, nor the main 2 and 2. Reading 0 channels as stereo applies to the
    // plug-in's layouts only: a host that asks for 0 and 0 is refused.
    Case const cases[] = {
        {"main layout", withoutAlternatives, 2, 2, true, -1},
        {"not the main layout", withoutAlternatives, 1, 1, false, -1},
        {"no channels asked", withoutAlternatives, 0, 0, false, -1},
        {"negative counts", withoutAlternatives, -2, -2, false, -1},
        {"first alternative", withAlternatives, 1, 1, true, 0},
        {"first of several matches", withAlternatives, 2, 2, true, 1},
        {"no alternative and not the main layout", withAlternatives, 1, 2, false, -1},
        {"main layout without channels is stereo", mainWithoutChannels, 2, 2, true, -1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A value no row expects, so a call that leaves it unwritten fails; a refusal has to write
        // -1 as well.
        int configuration = 1234;
        EXPECT_EQ(c.accepted, ChooseIOConfiguration(c.info, c.inputs, c.outputs, configuration));
        EXPECT_EQ(c.configuration, configuration);
    }
}
}
}
