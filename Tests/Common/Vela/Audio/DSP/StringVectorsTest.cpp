/*
 * Checks the growing string arrays behind the parameter texts: when they reallocate, what capacity
 * they end up with and which texts survive. CStringVector and CNCStringVector go through the same
 * steps and differ in one point: the first carries its texts into a new array, the second starts
 * it with empty strings. The value vector on top reads unset strings as empty text.
 */
#include "Vela/Audio/DSP/StringVectors.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;

template <typename Vector>
void FillABCD(Vector& strings)
{
    // From an empty vector with the default step this gives a capacity of exactly 4, which the
    // cases below build on.
    strings.SetCount(4, false);
    char const* const texts[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i)
        strings.GetData()[i] = texts[i];
}

// Reads the array directly and not up to the vector's count, so count must not exceed the
// capacity.
template <typename Vector>
std::vector<std::string> Texts(Vector const& strings, int count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(strings.GetData()[i].GetString());
    return texts;
}

TEST(StringVectorsTest, NewVectorGrowsToUnsetStrings)
{
    CStringVector strings;
    EXPECT_EQ(0, strings.GetCapacity());
    EXPECT_EQ(nullptr, strings.GetData());
    strings.SetCount(3, false);
    EXPECT_EQ(3, strings.GetCapacity());
    EXPECT_EQ((std::vector<std::string>{"", "", ""}), Texts(strings, 3));
}

TEST(StringVectorsTest, SetCountFollowsTheStepRule)
{
    struct Case
    {
        char const* what;
        int count;
        bool release;
        int capacity;
        std::vector<std::string> kept;
        std::vector<std::string> ncKept;
    };
    // With a step of 1, releasing reallocates only when the count is below the capacity less one:
    // 2 < 3 does, 3 < 3 does not. Where a reallocation happens, ncKept is all empty.
    Case const cases[] = {
        // Shrinking without release keeps the array, strings beyond the count included.
        {"2 without release, then 4", 2, false, 4, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"2 with release", 2, true, 2, {"a", "b"}, {"", ""}},
        // 3 is not below 4 - 1: no reallocation.
        {"3 with release", 3, true, 4, {"a", "b", "c"}, {"a", "b", "c"}},
        {"5 grows by one", 5, false, 5, {"a", "b", "c", "d", ""}, {"", "", "", "", ""}},
        {"0 with release", 0, true, 0, {}, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CStringVector strings;
        CNCStringVector ncStrings;
        FillABCD(strings);
        FillABCD(ncStrings);
        strings.SetCount(c.count, c.release);
        ncStrings.SetCount(c.count, c.release);
        EXPECT_EQ(c.capacity, strings.GetCapacity());
        EXPECT_EQ(c.capacity, ncStrings.GetCapacity());
        // The number of texts to compare. The first case shrinks to 2 but expects 4, so the count
        // is raised again below to show that the texts beyond it survived.
        int const shown = static_cast<int>(c.kept.size());
        if (c.count < shown)
        {
            strings.SetCount(shown, false);
            ncStrings.SetCount(shown, false);
        }
        EXPECT_EQ(c.kept, Texts(strings, shown));
        EXPECT_EQ(c.ncKept, Texts(ncStrings, shown));
    }
}

TEST(StringVectorsTest, LargerStepGrowsFurther)
{
    // Capacity moves in steps of 8: a count of 4 gives 8, 5 still fits, and 9 needs 16.
    CStringVector strings(0, Vela::Core::CStepGrowthStrategy(8));
    FillABCD(strings);
    EXPECT_EQ(8, strings.GetCapacity());
    strings.SetCount(5, false);
    EXPECT_EQ(8, strings.GetCapacity());
    strings.SetCount(9, false);
    EXPECT_EQ(16, strings.GetCapacity());
    EXPECT_EQ("d", Texts(strings, 4)[3]);

    // Steps are added to the current capacity and not rounded to multiples of 8, so 4 becomes 12.
    CStringVector fourWide(4, Vela::Core::CStepGrowthStrategy(8));
    fourWide.SetCount(5, false);
    EXPECT_EQ(12, fourWide.GetCapacity());
}

TEST(StringVectorsTest, ValueVectorReadsTextsAndEmptyForUnsetStrings)
{
    CStringValueVector texts;
    EXPECT_EQ(0, texts.GetCount());
    texts.SetCount(2);
    texts.SetValue(0, "x");
    EXPECT_STREQ("x", texts.GetValue(0));
    EXPECT_STREQ("", texts.GetValue(1));
    texts.SetValue(0, nullptr);
    EXPECT_STREQ("", texts.GetValue(0));
}
}
}
