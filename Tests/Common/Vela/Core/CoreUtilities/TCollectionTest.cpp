/*
 * Checks a collection that stores its own copies of values and shows them through an interface.
 * CValue counts its live objects, so comparing the count with a baseline tells whether each copy
 * was made once and deleted once.
 */
#include "Vela/Core/CoreUtilities/TCollection.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela;

class IValue
{
public:
    virtual ~IValue() = default;
    virtual int Get() const = 0;
};

// Counts live objects, to see that the collection deletes what it owns.
class CValue : public IValue
{
public:
    CValue()
        : CValue(0)
    {
    }
    explicit CValue(int value)
        : m_Value(value)
    {
        // The only increment: the other constructors delegate here, so an object counts once
        // however it is made.
        ++s_Alive;
    }
    CValue(CValue const& other)
        : CValue(other.m_Value)
    {
    }
    // Builds a value from an object known only by its interface, as when a collection is copied
    // from a view.
    explicit CValue(IValue const& other)
        : CValue(other.Get())
    {
    }
    ~CValue() override { --s_Alive; }
    int Get() const override { return m_Value; }

    static int s_Alive;

private:
    int m_Value;
};
int CValue::s_Alive = 0;

using CValues = CoreUtilities::TCollection<CValue, IValue, Containers::IConstVector<IValue>>;

TEST(TCollectionTest, EntriesAreOwnedCopiesDeletedWithTheCollection)
{
    CValue const source[] = {CValue(1), CValue(2), CValue(3)};
    int const before = CValue::s_Alive;
    {
        CValues values(3, source);
        CValues copy(values);
        CValues fromView(static_cast<Containers::IConstVector<IValue> const&>(values));
        CValues defaults(2, nullptr);
        // 3 in values, 3 in copy, 3 in fromView and 2 default-constructed ones make 11.
        EXPECT_EQ(before + 11, CValue::s_Alive);

        values.SetAt(1, CValue(20));
        // The argument is the entry being replaced, so its value must be copied before the old
        // object is deleted.
        values.SetAt(2, values.GetAt(2));
        EXPECT_EQ(3, values.GetCount());
        EXPECT_EQ(20, values.GetAt(1).Get());
        EXPECT_EQ(3, values.GetAt(2).Get());
        EXPECT_EQ(2, copy.GetAt(1).Get());
        EXPECT_EQ(3, fromView.GetAt(2).Get());
        EXPECT_EQ(0, defaults.GetAt(1).Get());
        // SetAt replaces entries and adds none, so the total is still 11 once the temporaries are
        // gone.
        EXPECT_EQ(before + 11, CValue::s_Alive);
    }
    EXPECT_EQ(before, CValue::s_Alive);
}

TEST(TCollectionTest, ANegativeCountGivesAnEmptyCollection)
{
    CValues values(-3, nullptr);
    EXPECT_EQ(0, values.GetCount());
}
}
}
