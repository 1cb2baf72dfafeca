/*
 * Compares the text of DescribePlugin with a full expected report, and checks that a host without
 * a plug-in gives an empty one.
 */
#include "VSTTestHost/PluginReport.h"

#include "VSTTestHost/CHostedPlugin.h"

#include "Support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

namespace VSTTestHost
{
namespace
{
namespace VELA_TEST_FILE
{
TEST(PluginReportTest, ReportShowsIdentityAndParametersInTheClassicLocale)
{
    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Load(VELA_TINY_VST_EFFECT, error)) << error;
    // The gain shows up twice in the parameter line: as the plug-in's own display text, 0.50, and
    // as the raw value, 0.500000. Both must keep the dot under the comma locale.
    plugin.SetParameter(0, 0.5f);

    EXPECT_EQ("Effect name: Tiny Gain\n"
              "Vendor: Vela Tests\n"
              "Product: Tiny Gain Effect\n"
              "Vendor version: 1000\n"
              "Unique ID: 'TnyG' (0x546E7947)\n"
              "Inputs: 2, outputs: 2, programs: 1, parameters: 1\n"
              "Flags: 0x10, initial delay: 0, category: 0\n"
              "Parameters:\n"
              "  0 Gain = 0.50 x (0.500000)\n",
              DescribePlugin(plugin));
}

TEST(PluginReportTest, NothingLoadedGivesAnEmptyReport)
{
    CHostedPlugin plugin;
    EXPECT_EQ("", DescribePlugin(plugin));
}
}
}
}
