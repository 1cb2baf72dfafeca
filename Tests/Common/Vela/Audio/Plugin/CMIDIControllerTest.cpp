/*
 * Checks that a controller built with a count of inputs and a count of extra parameters holds one
 * setting for each, that the two groups start with different defaults, and that the writable and
 * the const accessors reach the same setting objects.
 */
#include "Vela/Audio/Plugin/CMIDIController.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;

TEST(CMIDIControllerTest, HoldsDefaultSettingsForEveryInputAndExtraParameter)
{
    // "Bypass" and three filter parameters; two extra parameters.
    CMIDIController controller(4, 2);
    IMIDIController const& view = controller;
    ASSERT_EQ(4, view.GetInputSettings().GetCount());
    ASSERT_EQ(2, view.GetOutputSettings().GetCount());
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        IMIDICCSetting const& setting = view.GetInputSettings().GetAt(i);
        EXPECT_TRUE(setting.IsAutomationEnabled());
        EXPECT_FALSE(setting.IsMIDIEnabled());
    }
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        // Extra parameters start with automation off, whereas the inputs above start with it on.
        EXPECT_FALSE(view.GetOutputSettings().GetAt(i).IsAutomationEnabled());
    }
    EXPECT_EQ(0, controller.GetCCMessage().GetChannel());
}

TEST(CMIDIControllerTest, WritableViewsReachTheSameSettings)
{
    CMIDIController controller(1, 1);
    // Two different numbers, so that an accessor returning the wrong collection would fail the
    // checks below.
    controller.GetInputSettings().GetAt(0).SetNumber(7);
    controller.GetOutputSettings().GetAt(0).SetNumber(8);
    IMIDIController const& view = controller;
    EXPECT_EQ(7, view.GetInputSettings().GetAt(0).GetNumber());
    EXPECT_EQ(8, view.GetOutputSettings().GetAt(0).GetNumber());
}
}
}
