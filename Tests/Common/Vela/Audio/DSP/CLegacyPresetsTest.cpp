/*
 * Checks the conversion of static preset tables into a list that can be queried, and that each
 * preset owns its texts and values. The tables hold raw pointers, so the copying rules decide how
 * long the source arrays must live.
 */
#include "Vela/Audio/DSP/CLegacyPresets.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;

TEST(CLegacyPresetsTest, CountsEveryPresetAndThePlainOnes)
{
    double const values[] = {0.5, 1.0};
    // The fields are type, name, comment, number of values and values. A null comment is allowed.
    CLegacyPreset const table[] = {
        {0, "Soft", nullptr, 2, values},
        {1, "Random", nullptr, 2, values},
        {0, "Hard", "loud", 2, values},
    };
    CLegacyPresets presets(3, table);
    EXPECT_EQ(3, presets.GetCount());
    EXPECT_EQ(2, presets.GetPlainCount());
    EXPECT_STREQ("Random", presets.GetAt(1).GetName());
    EXPECT_EQ(1, presets.GetAt(1).GetType());
    EXPECT_STREQ("loud", presets.GetAt(2).GetComment());
    EXPECT_EQ(1.0, presets.GetAt(2).GetParamsValues().GetValue(1));
}

TEST(CLegacyPresetsTest, ListsWithoutTableOrCountAreEmpty)
{
    CLegacyPreset const table[] = {{0, "Only", nullptr, 0, nullptr}};
    struct Case
    {
        int count;
        CLegacyPreset const* table;
    };
    // Zero count, null table and negative count, each alone enough to give an empty list.
    Case const cases[] = {{0, table}, {1, nullptr}, {-2, table}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.count);
        CLegacyPresets presets(c.count, c.table);
        EXPECT_EQ(0, presets.GetCount());
        EXPECT_EQ(0, presets.GetPlainCount());
    }
}

TEST(CLegacyPresetsTest, APresetKeepsIndependentCopiesOfItsTextsAndValues)
{
    char name[] = "Wide";
    double values[] = {0.25};
    CLegacyPreset original(0, name, nullptr, 1, values);
    // Both source arrays change after construction, so an original that merely kept the pointers
    // would show "Xide" and 9.0 through its copy.
    name[0] = 'X';
    values[0] = 9.0;
    CLegacyPreset copy(original);
    EXPECT_STREQ("Wide", copy.GetName());
    EXPECT_NE(original.GetName(), copy.GetName());
    EXPECT_EQ(nullptr, copy.GetComment()) << "an unset text stays unset";
    EXPECT_EQ(0.25, copy.GetParamsValues().GetValue(0));
}
}
}
