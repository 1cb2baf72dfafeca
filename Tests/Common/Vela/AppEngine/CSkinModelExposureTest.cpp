/*
 * Checks how references collected by name or by pattern turn into flags for a parameter, curve,
 * surface or plain object. The table test builds a new exposure for every row, adds that row's
 * references and sends the lookup through one helper that picks the getter. A second test covers
 * the yes-or-no question for exact names and wildcards.
 */
#include "Vela/AppEngine/CSkinModelExposure.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CSkinModelExposure;

enum EQuery
{
    kParam,
    kObject,
    kCurve,
    kSurface,
};

int Query(CSkinModelExposure const& exposure, EQuery query, char const* identifier)
{
    switch (query)
    {
    case kParam:
        return exposure.GetParamReferenceFlags(identifier);
    case kCurve:
        return exposure.GetCurveReferenceFlags(identifier);
    case kSurface:
        return exposure.GetSurfaceReferenceFlags(identifier);
    default:
        // kObject ends up here, as the one query without a case of its own.
        return exposure.GetReferenceFlags(identifier);
    }
}

TEST(CSkinModelExposureTest, NamesAndPatternsGiveTheReferenceFlagsOfEachKind)
{
    struct Case
    {
        char const* what;
        std::initializer_list<char const*> references;
        EQuery query;
        char const* identifier;
        // A sum of bits: for a parameter 1 is the object itself, 2 its .info and 16 its .max,
        // while .default and .min make up the remaining 12 of 31. Axis descriptions share one bit:
        // x_info with z_info on a surface still gives 2, and a curve with its x_info gives 1 + 2 =
        // 3.
        int flags;
    };
    Case const cases[] = {
        {"only the maximum", {"gain.max"}, kParam, "gain", 16},
        {"every parameter sub-object",
         {"gain", "gain.info", "gain.default", "gain.min", "gain.max"},
         kParam,
         "gain",
         31},
        {"another identifier", {"gain.max"}, kParam, "gains", 0},
        {"case matters", {"Gain"}, kObject, "gain", 0},
        {"a pattern", {"knob_*"}, kObject, "knob_1.value", 1},
        {"a pattern is case-sensitive", {"knob_*"}, kObject, "Knob_1", 0},
        {"a pattern matches whole names", {"knob_*.x"}, kObject, "knob_1.xy", 0},
        {"a pattern for descriptions", {"*.info"}, kParam, "gain", 2},
        {"curves have no .info", {"*.info"}, kCurve, "curve", 0},
        {"a curve's y axis", {"curve.y_info"}, kCurve, "curve", 2},
        {"a curve and its x axis", {"curve", "curve.x_info"}, kCurve, "curve", 3},
        {"a curve has no z axis", {"curve.z_info"}, kCurve, "curve", 0},
        {"a surface's z axis", {"surface.z_info"}, kSurface, "surface", 2},
        {"a surface's axes", {"surface.x_info", "surface.z_info"}, kSurface, "surface", 2},
        {"a surface's sub-objects are not a parameter's", {"surface.max"}, kSurface, "surface", 0},
        {"everything", {"*"}, kParam, "anything", 31},
        {"a null identifier", {"*"}, kParam, nullptr, 0},
        {"a null name", {nullptr}, kObject, "", 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSkinModelExposure exposure;
        for (char const* reference : c.references)
            exposure.AddReference(reference);
        EXPECT_EQ(c.flags, Query(exposure, c.query, c.identifier));
    }
}

TEST(CSkinModelExposureTest, IsReferencedTriesTheNameThenEachPattern)
{
    CSkinModelExposure exposure;
    exposure.AddReference("alive");
    // Adding a name twice is allowed and changes no answer.
    exposure.AddReference("alive");
    exposure.AddReference("lfo.*");
    exposure.AddReference("*.mouse_over");
    EXPECT_TRUE(exposure.IsReferenced("alive"));
    EXPECT_TRUE(exposure.IsReferenced("lfo.rate"));
    EXPECT_TRUE(exposure.IsReferenced("knob.mouse_over"));
    // The dot in "lfo.*" has to be matched too, so the bare name is not covered.
    EXPECT_FALSE(exposure.IsReferenced("lfo"));
    EXPECT_FALSE(exposure.IsReferenced(nullptr));
}
}
}
