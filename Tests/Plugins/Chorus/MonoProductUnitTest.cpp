/*
 * Holds the mono deliverable to its contract by handing its expected values to checks shared with
 * the stereo one. Those checks call the free functions of whichever product unit is linked in, so
 * this test needs a program linked with the mono unit. Its tests pass nothing to one another.
 */
#include "Plugins/Filters/CChorus.h"

#include "FactoryPresetChecks.h"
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

// The eighth value of each row, Phase, is 0 throughout.
TEST(MonoProductUnitTest, ItsFactoryPresetsLoadFromSubtleDoublingToDeepVibrato)
{
    // In the order of their file names, as the presets menu lists them.
    ExpectFactoryPresets({
        {"Classic Chorus", {0.0, 0.0, 100.0, 50.0, 20.0, 45.0, 0.8, 0.0, 0.0}},
        {"Deep Vibrato", {0.0, 0.0, 0.0, 100.0, 6.0, 100.0, 5.5, 0.0, 0.0}},
        {"Lush Ensemble", {0.0, -1.0, 90.0, 70.0, 25.0, 60.0, 0.5, 0.0, 1.0}},
        {"Slow Shimmer", {0.0, 0.0, 100.0, 60.0, 18.0, 80.0, 0.15, 0.0, 1.0}},
        {"Subtle Doubling", {0.0, 0.0, 100.0, 35.0, 14.0, 10.0, 0.25, 0.0, 0.0}},
    });
}
}
}
