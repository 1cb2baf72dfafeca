#include "Plugins/Filters/CChorus.h"

#include "ProductUnitChecks.h"
#include "SkinContractChecks.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
TEST(MonoProductUnitTest, AnswersTheMonoDeliverablesValues)
{
    ExpectProductAnswers({"Harrow's Chorus 4 (Mono)", "HW Chorus 4 (Mono)", "Mono", 0x62353169});
}

TEST(MonoProductUnitTest, EachInstanceGetsItsOwnMonoChorusAndNoGUI)
{
    ExpectNewObjectsPerInstance(typeid(PluginsFilters::CChorus));
}

TEST(MonoProductUnitTest, ASkinFindsBypassAndTheEightChorusParametersWithPhaseSeventh)
{
    ExpectSkinContract("Phase");
}
}
}
