#include "Plugins/Filters/CStereoChorus.h"

#include "ProductUnitChecks.h"
#include "SkinContractChecks.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
TEST(StereoProductUnitTest, AnswersTheStereoDeliverablesValues)
{
    ExpectProductAnswers({"Harrow's Chorus 4 (Stereo)", "HW Chorus 4 (Stereo)", "Stereo", 0x72303439});
}

TEST(StereoProductUnitTest, EachInstanceGetsItsOwnStereoChorusAndNoGUI)
{
    ExpectNewObjectsPerInstance(typeid(PluginsFilters::CStereoChorus));
}

TEST(StereoProductUnitTest, ASkinFindsBypassAndTheEightChorusParametersWithSpreadSeventh)
{
    ExpectSkinContract("Spread");
}
}
}
