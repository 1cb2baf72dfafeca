#include "Vela/Core/TLookupTable.h"
#include "Vela/Core/TLinearInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using CTable = Vela::Core::TLookupTable<double, Vela::Core::TLinearInterpolator<double, double>>;

double Twice(double x)
{
    return 2.0 * x;
}

double Square(double x)
{
    return x * x;
}

TEST(TLookupTableTest, SamplesTheFunctionAtEvenPointsWithAGuardAfterTheLast)
{
    CTable const table(5, Square, 0.0, 4.0);
    EXPECT_EQ(5, table.GetCount());
    double const expected[] = {0.0, 1.0, 4.0, 9.0, 16.0, 16.0};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], table.GetEntry(i));
    }
}

TEST(TLookupTableTest, InterpolatesBetweenPointsAndClampsOutsideTheRange)
{
    CTable const table(5, Square, 0.0, 4.0);
    struct Case
    {
        double x;
        double value;
    };
    Case const cases[] = {
        {0.0, 0.0},
        {2.0, 4.0},
        {4.0, 16.0}, // points, the last one through the guard
        {2.5, 6.5},
        {0.25, 0.25}, // straight lines between points
        {-3.0, 0.0},
        {7.0, 16.0}, // clamped
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(c.value, table.Read(c.x));
    }
}

TEST(TLookupTableTest, TablesWithoutFunctionRangeOrPointsReadSafely)
{
    CTable const noFunction(4, nullptr, -1.0, 1.0);
    EXPECT_EQ(0.0, noFunction.Read(0.3));
    // No range: every read lands on the first point.
    CTable const flat(8, Twice, 3.0, 3.0);
    EXPECT_EQ(6.0, flat.Read(-10.0));
    EXPECT_EQ(6.0, flat.Read(10.0));
    CTable const single(1, Twice, 1.0, 5.0);
    EXPECT_EQ(2.0, single.Read(4.0));
    CTable const empty(0, Twice, 0.0, 1.0);
    EXPECT_EQ(0, empty.GetCount());
    EXPECT_EQ(0.0, empty.Read(0.5));
}

// Places for the passes of reads: more than one pass takes, from first by step.
constexpr int kPlaceCount = 150;

void FillPlaces(double* xs, double first, double step)
{
    for (int n = 0; n < kPlaceCount; ++n)
        xs[n] = first + n * step;
}

// Each value a pass of reads gives has the bits of one Read at its place.
template <class ReadPass>
void ExpectOneReadPerPlace(CTable const& table, double const* xs, ReadPass const& readPass)
{
    double values[kPlaceCount];
    readPass(xs, values, kPlaceCount);
    for (int n = 0; n < kPlaceCount; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(table.Read(xs[n]), values[n]);
    }
}

TEST(TLookupTableTest, ReadEachGivesTheBitsOfOneReadPerPlace)
{
    // Inside, outside and on the range's ends.
    CTable const table(1024, Square, -60.0, 60.0);
    double xs[kPlaceCount];
    FillPlaces(xs, -70.0, 0.93);
    xs[3] = std::numeric_limits<double>::quiet_NaN();
    xs[4] = 60.0;
    xs[5] = -60.0;
    ExpectOneReadPerPlace(
        table, xs, [&](double const* places, double* values, int count) { table.ReadEach(places, values, count); });
    CTable const empty(0, Twice, 0.0, 1.0);
    double values[2];
    empty.ReadEach(xs, values, 2);
    EXPECT_EQ(0.0, values[0]);
    EXPECT_EQ(0.0, values[1]);
}

TEST(TLookupTableTest, ReadEachWithinGivesTheBitsOfOneReadPerPlaceInside)
{
    // The range's ends and both zeros included.
    CTable const table(1024, Square, -60.0, 60.0);
    double xs[kPlaceCount];
    FillPlaces(xs, -60.0, 0.8);
    xs[1] = 60.0;
    xs[2] = 0.0;
    xs[3] = -0.0;
    ExpectOneReadPerPlace(table, xs,
                          [&](double const* places, double* values, int count)
                          { table.ReadEachWithin(places, values, count); });
}

TEST(TLookupTableTest, SetCountKeepsTheSampledEntriesAndRespacesThem)
{
    CTable table(3, Twice, 0.0, 2.0); // 0, 2, 4, guard 4
    table.SetCount(5);
    EXPECT_EQ(5, table.GetCount());
    EXPECT_EQ(2.0, table.GetEntry(1));
    EXPECT_EQ(4.0, table.GetEntry(3));
    EXPECT_EQ(0.0, table.GetEntry(5));
    // Five points over [0, 2]: x = 1.5 now sits on entry 3.
    EXPECT_EQ(4.0, table.Read(1.5));
}
}
}
