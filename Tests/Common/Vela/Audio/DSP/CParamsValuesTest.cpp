/*
 * Checks that a values vector answers bad indexes with 0 instead of touching memory, and that each
 * copy owns its values.
 */
#include "Vela/Audio/DSP/CParamsValues.h"

#include "Vela/Audio/DSP/CDynamicParamsValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::DSP::CParamsValues;

TEST(CParamsValuesTest, ReadsOutsideTheRangeGiveZeroAndWritesThereAreIgnored)
{
    CParamsValues values(3);
    values.SetValue(1, 2.5);
    struct Case
    {
        int index;
        double value;
    };
    Case const cases[] = {
        {0, 0.0}, {1, 2.5}, {2, 0.0}, {-1, 0.0}, {3, 0.0}, {std::numeric_limits<int>::min(), 0.0},
    };
    // These writes come before the reads, so a value stored at -1 or 3 would show up in the cases
    // for those indexes.
    values.SetValue(-1, 9.0);
    values.SetValue(3, 9.0);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.value, values.GetValue(c.index));
    }
}

TEST(CParamsValuesTest, CopiesItsSourceAndAcceptsNoNegativeCount)
{
    double const table[] = {1.0, 2.0};
    CParamsValues fromTable(2, table);
    // The cast selects the constructor that takes the vector interface; without it the copy
    // constructor, tested further down, would be chosen.
    CParamsValues fromVector(static_cast<Vela::Containers::IConstValueVector<double> const&>(fromTable));
    fromTable.SetValue(0, 7.0);
    EXPECT_EQ(2, fromVector.GetCount());
    EXPECT_EQ(1.0, fromVector.GetValue(0)) << "the copy must not share the source's storage";
    EXPECT_EQ(2.0, fromVector.GetValue(1));

    CParamsValues copy(fromTable);
    EXPECT_EQ(7.0, copy.GetValue(0));

    CParamsValues negative(-4);
    EXPECT_EQ(0, negative.GetCount());
    EXPECT_EQ(0.0, negative.GetValue(0));
}
}
}
