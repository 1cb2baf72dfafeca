/*
 * Covers a growable vector that takes and returns one type but may keep another in its slots:
 * texts are kept as CCharString, items as counted pointers and ints as they are. The tests follow
 * what a slot holds when it is new, when the vector grows, and when the slot is given up and taken
 * again.
 */
#include "Vela/Core/Containers/ValueVector.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/RefCountItem.h"
#include "Vela/Core/RefCountItemPtr.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;
using Vela::Containers::ValueVector;
using CTextItem = IRefCountItem<char const*>;
using CItemVector = ValueVector<CTextItem*, RefCountItemPtr<char const*>>;

// The new item comes with one reference that belongs to the caller, who must release it.
CTextItem* NewTextItem(char const* text)
{
    return new RefCountItem<char const*, CCharString>(text);
}

TEST(ValueVectorTest, TextSlotsCopyTheirTextsAndANeverSetSlotReadsAsTheEmptyText)
{
    ValueVector<char const*, CCharString> texts;
    EXPECT_EQ(0, texts.GetCount());
    texts.SetCount(2);
    char source[] = "x";
    texts.SetValue(0, source);
    // The slot must have its own characters, so this change may not reach it.
    source[0] = 'y';
    EXPECT_STREQ("x", texts.GetValue(0));
    ASSERT_NE(nullptr, texts.GetValue(1));
    EXPECT_STREQ("", texts.GetValue(1));

    // Growing keeps the texts; a slot given up and taken again is empty.
    texts.SetValue(1, "b");
    texts.SetCount(1);
    texts.SetCount(5);
    EXPECT_STREQ("x", texts.GetValue(0));
    EXPECT_STREQ("", texts.GetValue(1));

    ValueVector<char const*, CCharString> copy(texts);
    texts.SetValue(0, "changed");
    EXPECT_EQ(5, copy.GetCount());
    EXPECT_STREQ("x", copy.GetValue(0));
}

TEST(ValueVectorTest, ItemSlotsHoldOneReferenceEachAndReleaseItWhenReplacedOrGivenUp)
{
    CTextItem* first = NewTextItem("first");
    CTextItem* second = NewTextItem("second");
    {
        CItemVector items;
        items.SetCount(2);
        EXPECT_EQ(nullptr, items.GetValue(0));
        items.SetValue(0, first);
        items.SetValue(1, first);
        // One reference is the test's own and each of the two slots adds one: 1 + 2 = 3.
        EXPECT_EQ(3, first->GetRefCount());

        // Growing moves the references into the new array without changing the counts.
        items.SetCount(4);
        EXPECT_EQ(3, first->GetRefCount());
        EXPECT_EQ(first, items.GetValue(1));
        EXPECT_EQ(nullptr, items.GetValue(3));

        items.SetValue(1, second);
        // Slot 1 gives up its reference to first, 3 - 1 = 2, and takes one to second, 1 + 1 = 2.
        EXPECT_EQ(2, first->GetRefCount());
        EXPECT_EQ(2, second->GetRefCount());

        // The step-1 array keeps its capacity for a count of 3, but the slot is released.
        items.SetCount(3);
        items.SetCount(1);
        // Only the test's own reference is left, since slot 1 was given up.
        EXPECT_EQ(1, second->GetRefCount());
        // The slot taken again must read as null and not as the item it held before.
        items.SetCount(2);
        EXPECT_EQ(nullptr, items.GetValue(1));
        EXPECT_STREQ("first", items.GetValue(0)->GetValue());
    }
    // The vector's end released the reference of slot 0, which leaves the test's own for the
    // Release below.
    EXPECT_EQ(1, first->GetRefCount());
    first->Release();
    second->Release();
}

TEST(ValueVectorTest, PlainValuesStartAtZero)
{
    ValueVector<int, int> numbers;
    // New slots must be set to zero, as slot 0 is read below without having been written.
    numbers.SetCount(3);
    numbers.SetValue(2, 7);
    EXPECT_EQ(0, numbers.GetValue(0));
    EXPECT_EQ(7, numbers.GetValue(2));
}
}
}
