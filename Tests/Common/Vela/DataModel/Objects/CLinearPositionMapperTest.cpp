/*
 * Checks the straight-line mapping between a value and a 0-to-1 position. A position becomes min +
 * position * (max - min) and then snaps to the type, while a value snaps first and is then divided
 * down by the same range. A table covers both directions for several types, and a second test
 * changes range and type on a live mapper.
 */
#include "Vela/DataModel/Objects/CLinearPositionMapper.h"

#include "Vela/DataModel/Objects/EParamType.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;

TEST(CLinearPositionMapperTest, MapsBothWaysSnappingToTheTypeWithoutClamping)
{
    enum Direction
    {
        kToPosition,
        kToValue
    };
    struct Case
    {
        int type;
        double min;
        double max;
        Direction direction;
        double input;
        double expected;
    };
    // Integer halves round away from zero (0.25 * 10 = 2.5 gives 3), but a Boolean at exactly half
    // stays at 0. A reversed range keeps its sign: (7.5 - 10) / (0 - 10) = 0.25. The two-state
    // value 3.5 in 2 to 4 snaps to 4, hence position 1.
    Case const cases[] = {
        {kParamTypeReal, 0, 10, kToPosition, 2.5, 0.25},
        {kParamTypeReal, 0, 10, kToValue, 1.5, 15.0}, // outside the range: not clamped
        {kParamTypeReal, 0, 10, kToPosition, -5.0, -0.5},
        {kParamTypeReal, 3, 3, kToPosition, 4.0, 1.0}, // empty range: value - min
        {kParamTypeReal, 3, 3, kToValue, 0.7, 3.0},
        {kParamTypeReal, 10, 0, kToPosition, 7.5, 0.25}, // reversed range
        {kParamTypeInteger, 0, 10, kToValue, 0.26, 3.0},
        {kParamTypeInteger, 0, 10, kToValue, 0.25, 3.0}, // 2.5: half away from zero
        {kParamTypeInteger, 0, 10, kToPosition, 2.4, 0.2},
        {kParamTypeInteger, -10, 0, kToValue, 0.75, -3.0}, // -2.5 goes to -3
        {kParamTypeBoolean, 0, 1, kToValue, 0.5, 0.0},
        {kParamTypeBoolean, 0, 1, kToValue, 0.51, 1.0},
        {kParamTypeBoolean, 0, 1, kToPosition, 0.7, 1.0},
        {kParamTypeTwoState, 2, 4, kToPosition, 3.5, 1.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " [" << c.min << ", " << c.max << "] input "
                                        << c.input);
        CLinearPositionMapper const mapper(c.type, c.min, c.max);
        double const result =
            c.direction == kToPosition ? mapper.ValueToPosition(c.input) : mapper.PositionToValue(c.input);
        EXPECT_DOUBLE_EQ(c.expected, result);
    }
}

TEST(CLinearPositionMapperTest, SettersRecomputeTheRangeAndClonesStayApart)
{
    CLinearPositionMapper mapper(kParamTypeReal, 0, 10);
    std::unique_ptr<IParamPositionMapper> clone(mapper.Clone());
    mapper.SetMax(0);
    EXPECT_DOUBLE_EQ(5.0, mapper.ValueToPosition(5.0)); // empty range again
    // The range is now -10 to 0, so -5 lies at (-5 + 10) / 10 = 0.5.
    mapper.SetMin(-10);
    EXPECT_DOUBLE_EQ(0.5, mapper.ValueToPosition(-5.0));
    mapper.SetType(kParamTypeInteger);
    // -10 + 0.35 * 10 = -6.5, which rounds away from zero to -7.
    EXPECT_DOUBLE_EQ(-7.0, mapper.PositionToValue(0.35));
    EXPECT_DOUBLE_EQ(0.5, clone->ValueToPosition(5.0));
}
}
}
