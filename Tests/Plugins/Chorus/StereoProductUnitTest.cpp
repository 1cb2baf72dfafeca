/*
 * Holds the stereo deliverable to its contract with the same shared checks as the mono one, but
 * with its own names, identifier, filter class and presets. The checks see whichever product unit
 * is linked in, so this test needs a program linked with the stereo unit. Its tests pass nothing
 * to one another.
 */
#include "Plugins/Filters/CStereoChorus.h"

#include "FactoryPresetChecks.h"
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

// Wide Ensemble has the values of the mono Lush Ensemble except for a Spread of 100, and its name
// sorts it last.
TEST(StereoProductUnitTest, ItsFactoryPresetsLoadFromSubtleDoublingToDeepVibrato)
{
    // In the order of their file names, as the presets menu lists them.
    ExpectFactoryPresets({
        {"Classic Chorus", {0.0, 0.0, 100.0, 50.0, 20.0, 45.0, 0.8, 50.0, 0.0}},
        {"Deep Vibrato", {0.0, 0.0, 0.0, 100.0, 6.0, 100.0, 5.5, 0.0, 0.0}},
        {"Slow Shimmer", {0.0, 0.0, 100.0, 60.0, 18.0, 80.0, 0.15, 75.0, 1.0}},
        {"Subtle Doubling", {0.0, 0.0, 100.0, 35.0, 14.0, 10.0, 0.25, 30.0, 0.0}},
        {"Wide Ensemble", {0.0, -1.0, 90.0, 70.0, 25.0, 60.0, 0.5, 100.0, 1.0}},
    });
}
}
}
