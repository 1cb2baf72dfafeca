/*
 * Checks a resizable collection whose items can be reached in two ways: GetAt gives the interface,
 * GetItem the concrete type with members that the interface lacks. Both lead to the same object.
 * What happens to items when the count grows depends on the storage the collection is built on,
 * and the last test picks one that does not carry them over.
 */
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"

#include "Vela/Core/CCharString.h"
#include "Vela/Core/TNCDynamicVector.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela;

class IShape
{
public:
    virtual ~IShape() = default;
    virtual int GetSides() const = 0;
    virtual void SetSides(int sides) = 0;
};

class CShape : public IShape
{
public:
    int GetSides() const override { return m_Sides; }
    void SetSides(int sides) override { m_Sides = sides; }
    Core::CCharString name;

private:
    int m_Sides = 0;
};

using CShapes = CoreUtilities::TDynamicCollection<CShape, IShape, Containers::IVector<IShape>>;

TEST(TDynamicCollectionTest, ItemsAreSeenThroughTheInterfaceAndKeptAcrossGrowth)
{
    CShapes shapes(2);
    EXPECT_EQ(2, shapes.GetCount());
    shapes.GetAt(0).SetSides(3);
    // The name is not part of IShape, so it can only be set through GetItem.
    shapes.GetItem(1).name = "square";
    shapes.GetAt(1).SetSides(4);

    shapes.SetCount(5, false);

    Containers::IConstVector<IShape> const& view = shapes;
    EXPECT_EQ(5, view.GetCount());
    EXPECT_EQ(3, view.GetAt(0).GetSides());
    EXPECT_EQ(4, view.GetAt(1).GetSides());
    // The text survives growth from 2 to 5 items along with the plain number, so a member that
    // manages its own content is carried over properly.
    EXPECT_STREQ("square", shapes.GetItem(1).name);
    EXPECT_EQ(0, view.GetAt(4).GetSides()) << "new items are default-constructed";
}

TEST(TDynamicCollectionTest, CopiesAreIndependent)
{
    CShapes shapes(1);
    shapes.GetItem(0).name = "triangle";
    CShapes copy(shapes);
    CShapes assigned;
    assigned = shapes;
    // Changing the original after both copies were taken would show in them if they shared items
    // or text.
    shapes.GetItem(0).name = "circle";
    EXPECT_STREQ("triangle", copy.GetItem(0).name);
    EXPECT_STREQ("triangle", assigned.GetItem(0).name);
    EXPECT_EQ(1, assigned.GetCount());
}

TEST(TDynamicCollectionTest, NonCopyingStorageStartsOverOnGrowth)
{
    using CValues = CoreUtilities::TDynamicCollection<int, int, Containers::IConstVector<int>,
                                                      Core::TNCDynamicVector<int, Core::CStepGrowthStrategy>>;
    CValues values(1);
    values.GetItem(0) = 9;
    // With this storage the 9 is not carried over: after growth from 1 to 3, item 0 reads 0 again.
    values.SetCount(3, false);
    EXPECT_EQ(0, values.GetAt(0));
}
}
}
