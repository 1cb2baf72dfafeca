/*
 * Checks the two reference-counted item classes and the pointer class that does the counting for
 * its user. An item starts with one reference, which belongs to its creator; each AddRef is paired
 * with a Release, and at zero the item deletes itself along with what it holds. The first template
 * argument is the type GetValue returns, the second the owner that stores the object or text. No
 * test touches an item after its last Release.
 */
#include "Vela/Core/RefCountItem.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/MTRefCountItem.h"
#include "Vela/Core/OwnedPtr.h"
#include "Vela/Core/RefCountItemPtr.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

class IShape
{
public:
    virtual ~IShape() = default;
    virtual int GetId() const = 0;
};

class CShape : public IShape
{
public:
    CShape(int id, int& live)
        : m_Id(id)
        , m_Live(live)
    {
        ++m_Live;
    }
    ~CShape() override { --m_Live; }
    int GetId() const override { return m_Id; }

private:
    int m_Id;
    int& m_Live;
};

using CShapeItem = RefCountItem<IShape const&, OwnedPtr<IShape const>>;
using CMTShapeItem = MTRefCountItem<IShape const&, OwnedPtr<IShape const>>;
using CMTPointerItem = MTRefCountItem<IShape*, OwnedPtr<IShape>>;

TEST(RefCountItemTest, ItemsStartAtOneAndDeleteThemselvesAndTheirObjectAtZero)
{
    int live = 0;
    IRefCountItem<IShape const&>* items[] = {
        new CShapeItem(new CShape(1, live)),
        new CMTShapeItem(new CShape(2, live)),
    };
    for (IRefCountItem<IShape const&>* item : items)
    {
        SCOPED_TRACE(item->GetValue().GetId());
        EXPECT_EQ(1, item->GetRefCount());
        item->AddRef();
        EXPECT_EQ(2, item->GetRefCount());
        // Drops only the reference added above; the creator's stays for the loop at the end.
        item->Release();
        EXPECT_EQ(1, item->GetRefCount());
    }
    EXPECT_EQ(2, live);
    // The inner star reaches the item through the array's pointer, the outer one is the item's own
    // operator and gives the value.
    EXPECT_EQ(1, (**items[0]).GetId());
    for (IRefCountItem<IShape const&>* item : items)
        item->Release();
    EXPECT_EQ(0, live);
}

TEST(RefCountItemTest, PointerValueItemHandsOutTheOwnedPointer)
{
    int live = 0;
    // The item owns the shape from the next line on; this pointer serves only to compare
    // addresses.
    auto* shape = new CShape(3, live);
    IRefCountItem<IShape*>* item = new CMTPointerItem(shape);
    EXPECT_EQ(shape, item->GetValue());
    item->Release();
    EXPECT_EQ(0, live);

    // An empty owner holds nothing to delete.
    IRefCountItem<IShape*>* empty = new CMTPointerItem(nullptr);
    EXPECT_EQ(nullptr, empty->GetValue());
    // The item itself still has to be freed, even though it holds no object.
    empty->Release();
}

TEST(RefCountItemTest, ItemPointerAddsBeforeItReleasesAndReleasesWhenDestroyed)
{
    int live = 0;
    IRefCountItem<IShape const&>* const items[] = {
        new CShapeItem(new CShape(4, live)),
        new CMTShapeItem(new CShape(5, live)),
    };
    for (IRefCountItem<IShape const&>* item : items)
    {
        // Read up front, because the item no longer exists once the inner block ends.
        int const id = item->GetValue().GetId();
        SCOPED_TRACE(id);
        int const liveBefore = live;
        {
            RefCountItemPtr<IShape const&> first(item);
            // The creator's reference and the one the pointer added.
            EXPECT_EQ(2, item->GetRefCount());
            // The creator hands its reference over: the pointer keeps the only one.
            item->Release();
            EXPECT_EQ(1, item->GetRefCount());

            // Storing the held item again must not free it in between.
            first = item;
            RefCountItemPtr<IShape const&> const& self = first;
            first = self;
            // Each of the two assignments takes the count from 1 to 2 and back. Releasing first
            // would have reached 0 and freed the item.
            EXPECT_EQ(1, item->GetRefCount());
            EXPECT_EQ(id, first.Get()->GetValue().GetId());

            RefCountItemPtr<IShape const&> second(first);
            EXPECT_EQ(2, item->GetRefCount());
            // Gives up only the second pointer's reference, so the count falls from 2 to 1 and the
            // shape lives on.
            second = nullptr;
            EXPECT_EQ(nullptr, second.Get());
            EXPECT_EQ(1, item->GetRefCount());
            EXPECT_EQ(liveBefore, live);
        }
        // The second pointer is already empty, so the first one drops the last reference at the
        // end of the block, and the shape goes with the item.
        EXPECT_EQ(liveBefore - 1, live);
    }
    EXPECT_EQ(0, live);
}

TEST(RefCountItemTest, TextItemsKeepTheirOwnCopyAndNeverReadAsNull)
{
    char source[] = "chorus";
    IRefCountItem<char const*>* items[] = {
        new RefCountItem<char const*, CCharString>(source),
        new MTRefCountItem<char const*, CCharString>(source),
        new MTRefCountItem<char const*, CCharString>(static_cast<char const*>(nullptr)),
    };
    // Changed after the items were built, so an item that had kept the pointer would now read
    // "Xhorus".
    source[0] = 'X';
    EXPECT_STREQ("chorus", items[0]->GetValue());
    EXPECT_STREQ("chorus", *(*items[1]));
    // An item built from null hands out an empty text, so its readers need no null check.
    ASSERT_NE(nullptr, items[2]->GetValue());
    EXPECT_STREQ("", items[2]->GetValue());
    for (IRefCountItem<char const*>* item : items)
        item->Release();
}
}
}
