/*
 * Checks the converter between numbers and the items of a list separated by semicolons. Going to
 * text, a value is rounded, the first value is subtracted and the result picks an item, or "Out Of
 * Bounds" if there is none. Going back, a text is matched against the items and otherwise read as
 * an integer. The converter keeps its own copy of the items, so clones and later calls to SetItems
 * do not affect each other.
 */
#include "Vela/DataModel/Objects/CEnumToText.h"

#include "Support/ValueText.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::ValueText;

TEST(CEnumToTextTest, ValuesRoundToTheirItemOrAreOutOfBounds)
{
    CEnumToText const shapes("Sine;Triangle", 0);
    struct Case
    {
        double value;
        char const* expected;
    };
    // Rounding adds 0.5 and cuts off the fraction: 1.49 becomes 1.99 and then 1, while 1.5 becomes
    // 2, one past the last item. Cutting goes towards zero, so -1.4 still reaches item 0, but -1.6
    // becomes -1.1 and then -1. NaN, infinities and huge values have to be rejected before the
    // conversion to an integer, which is undefined for them.
    Case const cases[] = {
        {0.4, "Sine"},
        {0.6, "Triangle"},
        {1.49, "Triangle"},
        {1.5, "Out Of Bounds"},
        {-1.4, "Sine"}, // trunc(-0.9) is 0
        {-1.6, "Out Of Bounds"},
        {std::numeric_limits<double>::quiet_NaN(), "Out Of Bounds"},
        {std::numeric_limits<double>::infinity(), "Out Of Bounds"},
        {-std::numeric_limits<double>::infinity(), "Out Of Bounds"},
        {1e300, "Out Of Bounds"},
        {-1e300, "Out Of Bounds"},
        {4294967296.0, "Out Of Bounds"}, // would wrap to 0 through a 32-bit integer
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.expected, ValueText(shapes, c.value));
    }
}

TEST(CEnumToTextTest, TheFirstValueShiftsEveryItem)
{
    CEnumToText const modes("Low;Mid;High", 1);
    EXPECT_EQ("Out Of Bounds", ValueText(modes, 0.0));
    EXPECT_EQ("Low", ValueText(modes, 1.0));
    // With a first value of 1, the value 3 is item 2, the last of the three.
    EXPECT_EQ("High", ValueText(modes, 3.0));
    EXPECT_EQ("Out Of Bounds", ValueText(modes, 4.0));
    double value = 0.0;
    EXPECT_TRUE(modes.TextToValue("Mid", value));
    EXPECT_EQ(2.0, value);
}

TEST(CEnumToTextTest, ItemListSplitsAtEverySeparator)
{
    struct Case
    {
        char const* list;
        int count;
        char const* last;
    };
    // A list has one item more than it has separators, so ";" gives two empty items, but an empty
    // or null list gives none. Spaces are kept as part of an item.
    Case const cases[] = {
        {"Sine;Triangle", 2, "Triangle"},
        {"a;;b", 3, "b"},
        {"a;", 2, ""},
        {";", 2, ""},
        {"", 0, nullptr},
        {nullptr, 0, nullptr},
        {" a ; b ", 2, " b "},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.list != nullptr ? c.list : "<null>");
        CEnumToText const items(c.list, 0);
        ASSERT_EQ(c.count, items.GetItemCount());
        // An empty list has no last item, and its index would be -1.
        if (c.count > 0)
        {
            EXPECT_STREQ(c.last, items.GetItem(c.count - 1));
        }
    }
    CEnumToText const empties("a;;b", 0);
    EXPECT_STREQ("", empties.GetItem(1));
    // The three items have indexes 0 to 2; index 3 gives null rather than an empty text.
    EXPECT_EQ(nullptr, empties.GetItem(3));
}

TEST(CEnumToTextTest, TextsMatchItemsExactlyOrReadAsIntegers)
{
    CEnumToText const shapes("Sine;Triangle", 0);
    struct Case
    {
        char const* text;
        bool ok;
        double expected;
    };
    // Matching is case-sensitive, so "triangle" fails. The text "2" is no item and is read as a
    // number, although the items end at 1.
    Case const cases[] = {
        {"Triangle", true, 1.0},  {"Sine", true, 0.0}, {"2", true, 2.0}, // no range check
        {"triangle", false, 0.0}, {"", false, 0.0},    {nullptr, false, 0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "<null>");
        double value = 0.0;
        EXPECT_EQ(c.ok, shapes.TextToValue(c.text, value));
        if (c.ok)
        {
            EXPECT_EQ(c.expected, value);
        }
    }
    double value = 0.0;
    // Even without items, a text holding an integer converts.
    EXPECT_TRUE(CEnumToText("", 0).TextToValue("7", value));
    EXPECT_EQ(7.0, value);
}

TEST(CEnumToTextTest, SetItemsReplacesAndCloneCopies)
{
    CEnumToText modes("Off;On", 0);
    modes.SetItems("A;B;C", 5);
    EXPECT_EQ(3, modes.GetItemCount());
    EXPECT_EQ(5, modes.GetFirstValue());
    std::unique_ptr<IParamValueToText> clone(modes.Clone());
    modes.SetItems("X", 0);
    // The clone keeps the first value 5 as well as the items, so 7 is item 2, "C", although the
    // original has since changed.
    EXPECT_EQ("C", ValueText(*clone, 7.0));
    EXPECT_EQ("X", ValueText(modes, 0.0));

    // A list taken from the converter's own items.
    modes.SetItems("P;Q", 0);
    // The argument points at an item that this call replaces, so the new list has to be built
    // before the old items are freed.
    modes.SetItems(modes.GetItem(1), 0);
    EXPECT_EQ(1, modes.GetItemCount());
    EXPECT_EQ("Q", ValueText(modes, 0.0));
}
}
}
