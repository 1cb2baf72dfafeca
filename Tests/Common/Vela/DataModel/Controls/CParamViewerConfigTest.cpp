/*
 * Checks the settings object that converts between a parameter's values and positions on screen. A
 * conversion combines the range, a linear or logarithmic scale, a response curve, reversal, a
 * count of discrete positions and a zoom window, and the tables below try these alone and
 * together. The configuration keeps a reference to a parameter description and listens to it, so
 * range changes reach it without a call. The later tests cover which counts and zooms are really
 * stored, and which events an option change causes. The descriptions are declared before the
 * configurations that use them, so they are destroyed after them.
 */
#include "Vela/DataModel/Controls/CParamViewerConfig.h"

#include "EventRecorder.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::Controls::CParamViewerConfig;
using Vela::DataModel::Objects::CParamInfo;
using namespace Vela::DataModel::Objects;
using Vela::Testing::CEventRecorder;
using Vela::Testing::CEvents;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();
// Marks a row that leaves the steps count as the configuration chose it. It is never passed on,
// since SetStepsCount would take it as an ordinary negative count.
constexpr int kKeepSteps = -100;

// Takes the type as a plain int, so that a row can also pass a number that is no known type. The
// default value is put at the minimum.
CParamInfo MakeInfo(int type, double min, double max)
{
    return CParamInfo(type, nullptr, nullptr, nullptr, nullptr, nullptr, min, max, min);
}

// The initial values equal those of a new configuration, so {} changes nothing. Rows fill the
// fields by position: {false, kKeepSteps, true, true} is not reversed, natural steps, mapper on,
// logarithmic. Changing the order of the fields would quietly change the meaning of the rows.
struct COptions
{
    bool reversed = false;
    int steps = kKeepSteps;
    bool useMapper = true;
    bool logarithmic = false;
    double zoom = 1.0;
    double offset = 0.0;
};

void Apply(CParamViewerConfig& config, COptions const& options)
{
    config.SetReverse(options.reversed);
    // Not calling the setter at all is what lets a row see the natural count of its type.
    if (options.steps != kKeepSteps)
        config.SetStepsCount(options.steps);
    config.SetUsePositionMapper(options.useMapper);
    config.SetLogarithmic(options.logarithmic);
    config.SetZoom(options.zoom);
    config.SetZoomOffset(options.offset);
}

// A NaN expectation matches NaN only.
void ExpectNear(double expected, double actual, double tolerance)
{
    // NaN compares false with everything, itself included, so EXPECT_NEAR could never accept an
    // expected NaN.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else
        EXPECT_NEAR(expected, actual, tolerance);
}

TEST(CParamViewerConfigTest, ConvertsValuesToPositionsThroughScaleResponseStepsAndZoom)
{
    struct Case
    {
        char const* what;
        int type;
        double min;
        double max;
        COptions options;
        double value;
        bool clamp;
        double position;
    };
    // The integer 3.4 goes to 3 and so to 0.3. On the logarithmic scale 20..20000 spans three
    // decades, and the middle is 20 × 10^1.5 = 632.4555. A range from 0 has no logarithm at its
    // start and gives 0. Zoom 2 with offset 0.5 shows the middle half, 0.25..0.75, so the value 10
    // is at (0.1 - 0.25) × 2 = -0.3, or 0 when clamped. NaN survives only on a continuous range
    // without clamping.
    Case const cases[] = {
        {"real", kParamTypeReal, 0.0, 100.0, {}, 25.0, true, 0.25},
        {"real reversed", kParamTypeReal, 0.0, 100.0, {true}, 25.0, true, 0.75},
        {"real beyond the range, clamped", kParamTypeReal, 0.0, 100.0, {}, 170.0, true, 1.0},
        {"real beyond the range, free", kParamTypeReal, 0.0, 100.0, {}, 170.0, false, 1.7},
        {"integer on its nearest position", kParamTypeInteger, 0.0, 10.0, {}, 3.4, true, 0.3},
        {"logarithmic middle", kParamTypeReal, 20.0, 20000.0, {false, kKeepSteps, true, true}, 632.4555, true, 0.5},
        {"logarithmic from 0", kParamTypeReal, 0.0, 1.0, {false, kKeepSteps, true, true}, 0.7, true, 0.0},
        {"zoom window, free",
         kParamTypeReal,
         0.0,
         100.0,
         {false, kKeepSteps, true, false, 2.0, 0.5},
         10.0,
         false,
         -0.3},
        {"zoom window, clamped",
         kParamTypeReal,
         0.0,
         100.0,
         {false, kKeepSteps, true, false, 2.0, 0.5},
         10.0,
         true,
         0.0},
        {"zoom below 1 is 1", kParamTypeReal, 0.0, 100.0, {false, kKeepSteps, true, false, 0.5}, 25.0, true, 0.25},
        {"NaN value, clamped", kParamTypeReal, 0.0, 100.0, {}, kNaN, true, 0.0},
        {"NaN value, free", kParamTypeReal, 0.0, 100.0, {}, kNaN, false, kNaN},
        {"NaN value on positions", kParamTypeInteger, 0.0, 10.0, {}, kNaN, false, 0.0},
        {"integer range of 10^10", kParamTypeInteger, 0.0, 1e10, {}, 5e9, true, 0.5},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new description and configuration for each row, so no option carries over from the row
        // before.
        CParamInfo const info = MakeInfo(c.type, c.min, c.max);
        CParamViewerConfig config(info);
        Apply(config, c.options);
        // The tolerance leaves room for 632.4555, which is itself rounded to four decimals.
        ExpectNear(c.position, config.ValueToPosition(c.value, c.clamp), 1e-6);
    }
}

TEST(CParamViewerConfigTest, ConvertsPositionsToValuesSnappedToTheParameterType)
{
    struct Case
    {
        char const* what;
        int type;
        double min;
        double max;
        COptions options;
        double position;
        double value;
    };
    // Integer rows snap to the nearest position: 0.33 × 10 = 3.3 gives 3, also when 20 or -1 steps
    // are asked, since both lead to the natural 11. With 0 steps there is one position, the
    // minimum. Five real steps are four intervals, so 0.3 × 4 = 1.2 goes to the first, 25. A
    // two-state parameter gives 2 or 4 with or without the mapper. The zoom window 0.25..0.75
    // makes its ends 25 and 75.
    Case const cases[] = {
        {"real", kParamTypeReal, 0.0, 100.0, {}, 0.25, 25.0},
        {"real reversed", kParamTypeReal, 0.0, 100.0, {true}, 0.75, 25.0},
        {"integer", kParamTypeInteger, 0.0, 10.0, {}, 0.33, 3.0},
        {"integer, 20 steps asked", kParamTypeInteger, 0.0, 10.0, {false, 20}, 0.33, 3.0},
        {"integer, -1 steps asked", kParamTypeInteger, 0.0, 10.0, {false, -1}, 0.33, 3.0},
        {"integer, 0 steps: one position", kParamTypeInteger, 0.0, 10.0, {false, 0}, 0.8, 0.0},
        {"integer, negative halves away from zero", kParamTypeInteger, -10.0, 0.0, {false, -1, false}, 0.45, -5.0},
        {"real, 0 steps: one position", kParamTypeReal, 0.0, 100.0, {false, 0}, 0.8, 0.0},
        {"real, -7 steps: continuous", kParamTypeReal, 0.0, 100.0, {false, -7}, 0.3, 30.0},
        {"real, 5 steps", kParamTypeReal, 0.0, 100.0, {false, 5}, 0.3, 25.0},
        {"boolean below the middle", kParamTypeBoolean, 0.0, 1.0, {}, 0.4, 0.0},
        {"boolean above the middle", kParamTypeBoolean, 0.0, 1.0, {}, 0.6, 1.0},
        {"two-state low", kParamTypeTwoState, 2.0, 4.0, {}, 0.2, 2.0},
        {"two-state high", kParamTypeTwoState, 2.0, 4.0, {}, 0.8, 4.0},
        {"two-state low, no mapper", kParamTypeTwoState, 2.0, 4.0, {false, kKeepSteps, false}, 0.2, 2.0},
        {"two-state high, no mapper", kParamTypeTwoState, 2.0, 4.0, {false, kKeepSteps, false}, 0.8, 4.0},
        {"logarithmic middle", kParamTypeReal, 20.0, 20000.0, {false, kKeepSteps, true, true}, 0.5, 632.4555},
        {"logarithmic from 0", kParamTypeReal, 0.0, 1.0, {false, kKeepSteps, true, true}, 0.3, 0.0},
        {"zoom window start", kParamTypeReal, 0.0, 100.0, {false, kKeepSteps, true, false, 2.0, 0.5}, 0.0, 25.0},
        {"zoom window end", kParamTypeReal, 0.0, 100.0, {false, kKeepSteps, true, false, 2.0, 0.5}, 1.0, 75.0},
        {"NaN position on positions", kParamTypeInteger, 0.0, 10.0, {}, kNaN, 0.0},
        {"NaN position, continuous", kParamTypeReal, 0.0, 100.0, {}, kNaN, kNaN},
        // The snap saturates at the 32-bit limit instead of overflowing.
        {"integer range of 10^10", kParamTypeInteger, 0.0, 1e10, {}, 0.5, kIntMax},
        {"integer past the 32-bit range", kParamTypeInteger, -1e10, 0.0, {}, 0.25, std::numeric_limits<int>::min()},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CParamInfo const info = MakeInfo(c.type, c.min, c.max);
        CParamViewerConfig config(info);
        Apply(config, c.options);
        // The tolerance is wider than in the opposite direction because values here run into the
        // hundreds, not from 0 to 1.
        ExpectNear(c.value, config.PositionToValue(c.position), 1e-4);
    }
}

// An integer range has a natural count of max - min + 1, which is also the upper limit, and a real
// one is continuous, stored as -1.
TEST(CParamViewerConfigTest, StoresStepsCountsWithinWhatTheTypeAllows)
{
    struct Case
    {
        char const* what;
        int type;
        double min;
        double max;
        int requested;
        int stored;
    };
    // Requests are brought into the allowed range and never refused: 20 on 0..10 becomes 11, 0
    // becomes 1, and any negative count becomes the natural one. The two-valued types stay at 2
    // whatever is asked, and an unknown type stays continuous. A range of 10^10 stops at the
    // largest int, and a NaN range leaves one position.
    Case const cases[] = {
        {"integer, new", kParamTypeInteger, 0.0, 10.0, kKeepSteps, 11},
        {"integer, more than natural", kParamTypeInteger, 0.0, 10.0, 20, 11},
        {"integer, negative", kParamTypeInteger, 0.0, 10.0, -1, 11},
        {"integer, 0", kParamTypeInteger, 0.0, 10.0, 0, 1},
        {"integer, fewer", kParamTypeInteger, 0.0, 10.0, 5, 5},
        {"integer range of 10^10", kParamTypeInteger, 0.0, 1e10, kKeepSteps, kIntMax},
        {"integer range of NaN", kParamTypeInteger, 0.0, kNaN, kKeepSteps, 1},
        {"real, new", kParamTypeReal, 0.0, 1.0, kKeepSteps, -1},
        {"real, 0", kParamTypeReal, 0.0, 1.0, 0, 1},
        {"real, -7", kParamTypeReal, 0.0, 1.0, -7, -1},
        {"real, 5", kParamTypeReal, 0.0, 1.0, 5, 5},
        {"boolean, new", kParamTypeBoolean, 0.0, 1.0, kKeepSteps, 2},
        {"two-state, 7", kParamTypeTwoState, 2.0, 4.0, 7, 2},
        {"unknown type, 7", 9, 0.0, 1.0, 7, -1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CParamInfo const info = MakeInfo(c.type, c.min, c.max);
        CParamViewerConfig config(info);
        // The "new" rows skip the call and so check the count that the constructor chose.
        if (c.requested != kKeepSteps)
            config.SetStepsCount(c.requested);
        EXPECT_EQ(c.stored, config.GetStepsCount());
    }
}

TEST(CParamViewerConfigTest, ANarrowedIntegerRangeNarrowsTheStoredCountAndResetRestoresTheNaturalOne)
{
    CParamInfo info = MakeInfo(kParamTypeInteger, 0.0, 10.0);
    CParamViewerConfig config(info);
    config.SetStepsCount(5);
    // The range 0..2 has only three integers, so the stored 5 is cut to 3. This happens through
    // the description's notification, without a call on the configuration.
    info.SetMax(2.0);
    EXPECT_EQ(3, config.GetStepsCount());
    // A wider range does not bring back the 5 set earlier, because the cut count has replaced it.
    // Only a reset returns to the natural count, now 101.
    info.SetMax(100.0);
    EXPECT_EQ(3, config.GetStepsCount());
    config.ResetStepsCount();
    EXPECT_EQ(101, config.GetStepsCount());
    EXPECT_DOUBLE_EQ(0.5, config.ValueToPosition(50.0, true));
}

TEST(CParamViewerConfigTest, QuantizesTheZoomToPowersOfItsBaseWithinItsMaximum)
{
    struct Case
    {
        bool quantized;
        int base;
        double zoom;
        int maximum;
        double expected;
    };
    // The result is the largest power of the base that does not exceed the zoom: 5 with base 2
    // gives 4, and 50 with base 10 gives 10. Base 1 has no useful powers and takes whole numbers
    // instead, so 5.7 gives 5. The maximum cuts the 4 to 3, -1 means no maximum, and without
    // quantization the result is 1.
    Case const cases[] = {
        {true, 2, 5.0, -1, 4.0},
        {true, 1, 5.7, -1, 5.0},
        {true, 10, 50.0, -1, 10.0},
        {true, 2, 5.0, 3, 3.0},
        {false, 2, 5.0, -1, 1.0},
        {true, 0, 1.5, -1, 1.0},
        // An exact power stays itself although ln 1000 / ln 10 falls just short of 3.
        {true, 10, 1000.0, -1, 1000.0},
    };
    CParamInfo const info = MakeInfo(kParamTypeReal, 0.0, 1.0);
    for (Case const& c : cases)
    {
        // The rows have no names, so the trace is put together from the inputs to tell which one
        // failed.
        SCOPED_TRACE(testing::Message() << "base " << c.base << ", zoom " << c.zoom << ", maximum " << c.maximum);
        CParamViewerConfig config(info);
        config.SetZoomQuantized(c.quantized);
        config.SetZoomQuantizationBase(c.base);
        config.SetMaxQuantizedZoom(c.maximum);
        config.SetZoom(c.zoom);
        EXPECT_DOUBLE_EQ(c.expected, config.GetQuantizedZoom());
    }
}

TEST(CParamViewerConfigTest, AQuantizedZoomMultipliesThePositionsOverTheWholeRange)
{
    CParamInfo const info = MakeInfo(kParamTypeReal, 0.0, 100.0);
    CParamViewerConfig config(info);
    // 11 positions are 10 intervals, and a quantized zoom of 4 divides each into four: 10 × 4 + 1
    // = 41.
    config.SetStepsCount(11);
    config.SetZoomQuantized(true);
    config.SetZoomQuantizationBase(2);
    config.SetZoom(4.0);
    EXPECT_EQ(41, config.GetZoomedStepsCount());
    EXPECT_DOUBLE_EQ(11.0, config.GetZoomedStepsCountReal());
    // 41 positions over 0..100 are 2.5 apart, and a quarter of the range fills the window.
    EXPECT_DOUBLE_EQ(2.5, config.PositionToValue(0.1));
}

TEST(CParamViewerConfigTest, StartAndEndPositionsStayAtTheScreenEndsWhateverTheDirection)
{
    // Built without MakeInfo, which would put the default at the minimum, where it could not be
    // told from the start of the range.
    CParamInfo const info = CParamInfo(kParamTypeReal, nullptr, nullptr, nullptr, nullptr, nullptr, 0.0, 100.0, 40.0);
    CParamViewerConfig config(info);
    config.SetReverse(true);
    // Start and end are places on the screen and not the minimum and maximum, so reversal leaves
    // them alone. The default is a value and is mirrored: 40 of 100 is 0.4, shown at 0.6.
    EXPECT_DOUBLE_EQ(0.0, config.GetStartPosition(true));
    EXPECT_DOUBLE_EQ(1.0, config.GetEndPosition(true));
    EXPECT_DOUBLE_EQ(0.6, config.GetDefaultPosition(true));
}

TEST(CParamViewerConfigTest, ResponseFunctionsBendTheTravelAndANullOneIsTheIdentity)
{
    CParamInfo const info = MakeInfo(kParamTypeReal, 0.0, 100.0);
    CParamViewerConfig config(info);
    config.SetResponse(kParamValueCurveSquare);
    double const position = config.ValueToPosition(25.0, true);
    // Only the fact that the curve bends is fixed here. The next check is the stricter one:
    // converting there and back must return the same value, so the two response functions have to
    // be inverses.
    EXPECT_NE(0.25, position);
    EXPECT_NEAR(25.0, config.PositionToValue(position), 1e-9);

    // Replaces both directions together. Changing only one would break the round trip checked
    // above.
    config.SetResponseFunctions(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(0.25, config.ValueToPosition(25.0, true));
    EXPECT_DOUBLE_EQ(25.0, config.PositionToValue(0.25));
}

TEST(CParamViewerConfigTest, NotifiesItsEventsAsTheOptionsChange)
{
    using CAction = std::function<void(CParamViewerConfig&, CParamInfo&)>;
    struct Case
    {
        char const* what;
        // Receives the configuration and its description, because a change to either can cause the
        // events.
        CAction action;
        CEvents events;
    };
    // An option with its own event announces it before "config", but a new description gives
    // "config" first and "info" after. SetResponse, SetResponseFunctions and SetParamInfo announce
    // even when given what is already set, while the other setters compare first. "Steps
    // unchanged" asks for -7, which is stored as the -1 already there, and a NaN zoom is ignored.
    Case const cases[] = {
        {"reverse on", [](auto& c, auto&) { c.SetReverse(true); }, {"reverse", "config"}},
        {"reverse unchanged", [](auto& c, auto&) { c.SetReverse(false); }, {}},
        {"same response", [](auto& c, auto&) { c.SetResponse(kParamValueCurveLinear); }, {"config"}},
        {"response functions", [](auto& c, auto&) { c.SetResponseFunctions(nullptr, nullptr); }, {"config"}},
        {"logarithmic on", [](auto& c, auto&) { c.SetLogarithmic(true); }, {"config"}},
        {"logarithmic unchanged", [](auto& c, auto&) { c.SetLogarithmic(false); }, {}},
        {"mapper unchanged", [](auto& c, auto&) { c.SetUsePositionMapper(true); }, {}},
        {"mapper off", [](auto& c, auto&) { c.SetUsePositionMapper(false); }, {"config"}},
        {"quantisation on", [](auto& c, auto&) { c.SetZoomQuantized(true); }, {"config"}},
        {"quantisation base unchanged", [](auto& c, auto&) { c.SetZoomQuantizationBase(1); }, {}},
        {"quantisation base", [](auto& c, auto&) { c.SetZoomQuantizationBase(2); }, {"config"}},
        {"maximum unchanged", [](auto& c, auto&) { c.SetMaxQuantizedZoom(-1); }, {}},
        {"maximum", [](auto& c, auto&) { c.SetMaxQuantizedZoom(3); }, {"config"}},
        {"zoom", [](auto& c, auto&) { c.SetZoom(2.0); }, {"zoom", "config"}},
        {"zoom unchanged", [](auto& c, auto&) { c.SetZoom(1.0); }, {}},
        {"zoom NaN", [](auto& c, auto&) { c.SetZoom(kNaN); }, {}},
        // Stored as 1, the zoom it had: announced all the same.
        {"zoom below 1", [](auto& c, auto&) { c.SetZoom(0.5); }, {"zoom", "config"}},
        {"zoom offset", [](auto& c, auto&) { c.SetZoomOffset(0.5); }, {"offset", "config"}},
        {"zoom offset unchanged", [](auto& c, auto&) { c.SetZoomOffset(0.0); }, {}},
        {"steps", [](auto& c, auto&) { c.SetStepsCount(5); }, {"config"}},
        {"steps unchanged", [](auto& c, auto&) { c.SetStepsCount(-7); }, {}},
        {"reset unchanged", [](auto& c, auto&) { c.ResetStepsCount(); }, {}},
        {"description range", [](auto&, auto& info) { info.SetMax(50.0); }, {"config"}},
        {"description unchanged", [](auto&, auto& info) { info.SetMax(100.0); }, {}},
        {"another description", [](auto& c, auto& info) { c.SetParamInfo(info); }, {"config", "info"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Not const, unlike in the conversion tests, because some rows change the description
        // directly.
        CParamInfo info = MakeInfo(kParamTypeReal, 0.0, 100.0);
        CParamViewerConfig config(info);
        CEventRecorder recorder;
        // One recorder under five names keeps the order between the providers, which the expected
        // lists depend on.
        recorder.Listen(config.GetReverseChangedEventProvider(), "reverse");
        recorder.Listen(config.GetZoomChangedEventProvider(), "zoom");
        recorder.Listen(config.GetZoomOffsetChangedEventProvider(), "offset");
        recorder.Listen(config.GetConfigChangedEventProvider(), "config");
        recorder.Listen(config.GetParamInfoChangedEventProvider(), "info");
        c.action(config, info);
        EXPECT_EQ(c.events, recorder.Take());
    }
}

TEST(CParamViewerConfigTest, FollowsAnotherDescriptionAndLeavesTheOldOne)
{
    CParamInfo first = MakeInfo(kParamTypeReal, 0.0, 100.0);
    CParamInfo const second = MakeInfo(kParamTypeInteger, 0.0, 4.0);
    CParamViewerConfig config(first);
    config.SetParamInfo(second);
    EXPECT_EQ(&second, &config.GetParamInfo());
    // The count is taken from the new description: the real range was continuous, and the integers
    // 0..4 have five positions. The value 2 then lies at 2 / 4 = 0.5.
    EXPECT_EQ(5, config.GetStepsCount());
    EXPECT_DOUBLE_EQ(0.5, config.ValueToPosition(2.0, true));

    CEventRecorder recorder;
    recorder.Listen(config.GetConfigChangedEventProvider(), "config");
    // Changing the old range would give "config" if the configuration were still subscribed to it.
    first.SetMax(10.0);
    EXPECT_EQ(CEvents(), recorder.Take());
}
}
}
