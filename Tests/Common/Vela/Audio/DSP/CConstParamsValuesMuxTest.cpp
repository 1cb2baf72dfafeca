/*
 * Checks that a mux over two value lists looks up their live counts on each read instead of a
 * layout fixed at construction.
 */
#include "Vela/Audio/DSP/CConstParamsValuesMux.h"

#include "Vela/Audio/DSP/CDynamicParamsValues.h"
#include "Vela/Audio/DSP/CParamsValues.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;

TEST(CConstParamsValuesMuxTest, ConcatenatesItsSourcesAsTheyAreNow)
{
    double const left[] = {1.0, 2.0, 3.0};
    double const right[] = {10.0, 20.0};
    CDynamicParamsValues first(3, left);
    CParamsValues second(2, right);
    CConstParamsValuesMux mux(&first, &second);
    EXPECT_EQ(5, mux.GetCount());
    EXPECT_EQ(3.0, mux.GetValue(2));
    EXPECT_EQ(10.0, mux.GetValue(3));

    // First now holds 1 value, so index 2 falls on second's item 2 - 1 = 1, which is 20.0.
    first.SetCount(1);
    EXPECT_EQ(3, mux.GetCount());
    EXPECT_EQ(20.0, mux.GetValue(2));

    mux.SetSources(&second, &first);
    EXPECT_EQ(10.0, mux.GetValue(0));
    EXPECT_EQ(1.0, mux.GetValue(2));
}
}
}
