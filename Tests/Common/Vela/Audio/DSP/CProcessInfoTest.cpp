/*
 * Checks the descriptions of a filter's channels, buses and alternative configurations. A
 * configuration is built from two channel counts, with optional names, and is then read through
 * its lists. The tests follow the data through construction, assignment and copying, and check
 * that a copy keeps its own texts and counts when the source changes later. Buses also report
 * changes through an event, which has to fire once for a whole copy.
 */
#include "Vela/Audio/DSP/CProcessInfo.h"

#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;

// Returns the description by value, so that the tests can fill whole arrays of named inputs in one
// initialiser.
CInputInfo NamedInput(char const* name)
{
    CInputInfo input;
    input.SetName(name);
    return input;
}

TEST(CProcessInfoTest, OneInOneOutIsTheMainConfigurationWithDefaultNames)
{
    CProcessInfo const info(1, 1);
    // The const interface is used here so that the lists are read the way a user of IProcessInfo
    // sees them.
    IProcessInfo const& process = info;
    EXPECT_STREQ("Main", process.GetName());
    EXPECT_STREQ("", process.GetComment());
    ASSERT_EQ(1, process.GetInputs().GetCount());
    ASSERT_EQ(1, process.GetOutputs().GetCount());
    EXPECT_STREQ("In", process.GetInputs().GetAt(0).GetName());
    EXPECT_STREQ("Out", process.GetOutputs().GetAt(0).GetName());
    EXPECT_EQ(0, process.GetInputBuses().GetCount());
    EXPECT_EQ(0, process.GetOutputBuses().GetCount());
    EXPECT_EQ(0, process.GetIOConfigurations().GetCount());

    // A negative count gives an empty list, not an error.
    CProcessInfo const none(-1, 0);
    EXPECT_EQ(0, none.GetInputs().GetCount());
}

TEST(CProcessInfoTest, GivenDescriptionsNameTheChannels)
{
    CInputInfo const inputs[2] = {NamedInput("L"), NamedInput("R")};
    // The first output is left untouched on purpose: a given description without a name of its own
    // still reads as "Out".
    COutputInfo outputs[2];
    outputs[1].SetName("Right out");
    outputs[1].SetComment("to the speakers");

    CProcessInfo const info(2, 2, inputs, outputs);

    EXPECT_STREQ("L", info.GetInputs().GetAt(0).GetName());
    EXPECT_STREQ("R", info.GetInputs().GetAt(1).GetName());
    EXPECT_STREQ("Out", info.GetOutputs().GetAt(0).GetName());
    EXPECT_STREQ("Right out", info.GetOutputs().GetAt(1).GetName());
    EXPECT_STREQ("to the speakers", info.GetOutputs().GetAt(1).GetComment());
}

TEST(CProcessInfoTest, BusCopyTakesNameThenChannelsWithOneNotification)
{
    // A bus that was never set has an empty name and -1 for both channels, so channel 0 stays a
    // real channel.
    CBusInfo bus;
    EXPECT_STREQ("", bus.GetName());
    EXPECT_EQ(-1, bus.GetFirstChannel());
    EXPECT_EQ(-1, bus.GetSecondChannel());

    // The listener counts from here on. The copy changes a name and two channels, yet only one
    // notification may arrive.
    Vela::Testing::CNotificationCounter const listener(bus.GetInfoChangedEventProvider());
    bus.CopyFrom(CBusInfo("Stereo", 0, 1));
    EXPECT_STREQ("Stereo", bus.GetName());
    EXPECT_EQ(0, bus.GetFirstChannel());
    EXPECT_EQ(1, bus.GetSecondChannel());
    EXPECT_EQ(1, listener.GetCount());

    // Assignment notifies like CopyFrom, so the total goes from 1 to 2.
    bus = CBusInfo("Side", 2, 3);
    EXPECT_STREQ("Side", bus.GetName());
    EXPECT_EQ(3, bus.GetSecondChannel());
    EXPECT_EQ(2, listener.GetCount());
}

TEST(CProcessInfoTest, AssignmentTakesEveryListWithTheSourceCounts)
{
    CInputInfo const inputs[3] = {NamedInput("A"), NamedInput("B"), NamedInput("C")};
    CIOConfiguration source(3, 2, "Surround", inputs);
    source.GetOutputBuses().SetCount(1, false);
    source.GetOutputBuses().GetItem(0).CopyFrom(CBusInfo("Pair", 0, 1));
    // The target starts with fewer inputs and more outputs than the source, so one list has to
    // grow from 1 to 3 and the other to shrink from 4 to 2.
    CIOConfiguration target(1, 4, "Mono");

    target = source;

    EXPECT_STREQ("Surround", target.GetName());
    ASSERT_EQ(3, target.GetInputs().GetCount());
    EXPECT_STREQ("C", target.GetInputs().GetAt(2).GetName());
    EXPECT_EQ(2, target.GetOutputs().GetCount());
    EXPECT_EQ(0, target.GetInputBuses().GetCount());
    ASSERT_EQ(1, target.GetOutputBuses().GetCount());
    EXPECT_EQ(1, target.GetOutputBuses().GetAt(0).GetSecondChannel());
}

TEST(CProcessInfoTest, CopiesAreIndependentAndKeepTheAlternatives)
{
    CProcessInfo info(1, 1);
    info.GetIOConfigurations().SetCount(1, false);
    info.GetIOConfigurations().GetItem(0) = CIOConfiguration(2, 2, "Stereo");

    // The copy is taken before the renames below; if it shared any item with the source, the new
    // names would show in it.
    CProcessInfo copy(info);
    info.GetInputs().GetItem(0).SetName("Renamed");
    info.GetIOConfigurations().GetItem(0).SetName("Changed");

    EXPECT_STREQ("Main", copy.GetName());
    EXPECT_STREQ("In", copy.GetInputs().GetAt(0).GetName());
    IProcessInfo const& process = copy;
    ASSERT_EQ(1, process.GetIOConfigurations().GetCount());
    EXPECT_STREQ("Stereo", process.GetIOConfigurations().GetAt(0).GetName());
    EXPECT_EQ(2, process.GetIOConfigurations().GetAt(0).GetOutputs().GetCount());
    EXPECT_STREQ("Renamed", info.GetInputs().GetAt(0).GetName());
}
}
}
