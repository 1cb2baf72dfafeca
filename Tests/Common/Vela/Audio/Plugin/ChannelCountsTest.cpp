/*
 * Runs one table of channel counts through both GetChannelCounts, which reads them from a
 * configuration, and ApplyDefaultChannelCounts, which changes two variables in place, so both have
 * to follow the same rule.
 */
#include "Vela/Audio/Plugin/ChannelCounts.h"
#include "Vela/Audio/DSP/CIOConfiguration.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::ApplyDefaultChannelCounts;
using Vela::Audio::Plugin::GetChannelCounts;

TEST(ChannelCountsTest, SideWithoutChannelsTakesTheOtherAndNoneGivesStereo)
{
    struct Case
    {
        int inputs;
        int outputs;
        int expectedInputs;
        int expectedOutputs;
    };
    Case const cases[] = {
        {0, 2, 2, 2}, {1, 0, 1, 1}, {0, 0, 2, 2}, {1, 2, 1, 2}, {6, 1, 6, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inputs << " in, " << c.outputs << " out");
        Vela::Audio::DSP::CIOConfiguration const configuration(c.inputs, c.outputs);
        // No row expects -1, so a count that GetChannelCounts leaves unwritten fails the checks
        // below.
        int inputs = -1;
        int outputs = -1;
        GetChannelCounts(configuration, inputs, outputs);
        EXPECT_EQ(c.expectedInputs, inputs);
        EXPECT_EQ(c.expectedOutputs, outputs);

        inputs = c.inputs;
        outputs = c.outputs;
        ApplyDefaultChannelCounts(inputs, outputs);
        EXPECT_EQ(c.expectedInputs, inputs);
        EXPECT_EQ(c.expectedOutputs, outputs);
    }
}
}
}
