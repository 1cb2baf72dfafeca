/*
 * Shows how a dynamic object keeps named members behind heap-allocated TOwnership holders. A test
 * hands its counter to a CMember by reference, wraps the member in a holder and reads the counter
 * afterwards to learn whether the member was deleted. The holder's flag decides that: true makes
 * it own the member, false leaves the member to the test. Lookups return the member's own address,
 * so the tests compare pointers, not contents.
 */
#include "Vela/Runtime/CDynamicObject.h"

#include "Vela/Core/TOwnership.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::TOwnership;
using Vela::Runtime::CDynamicObject;

// Counts its own destruction, to show who deletes what.
class CMember
{
public:
    explicit CMember(int& destroyed)
        : m_Destroyed(destroyed)
    {
    }
    ~CMember() { ++m_Destroyed; }

private:
    // The counter must outlive the member, because the destructor writes through this reference.
    int& m_Destroyed;
};

TEST(CDynamicObjectTest, MembersAreFoundByNameOnly)
{
    int destroyed = 0;
    CMember member(destroyed);
    CDynamicObject object;
    // The member is on the stack, so the flag must be false: an owning holder would delete memory
    // that never came from new.
    ASSERT_TRUE(object.AddProperty(new TOwnership<CMember>(&member, false), "{A}"));
    EXPECT_EQ(&member, object.GetProperty("{A}"));
    EXPECT_EQ(&member, object.GetConstProperty("{A}"));
    EXPECT_EQ(nullptr, object.GetProperty("{B}"));
    // The stored name is "{A}"; lower case misses it, so names are case-sensitive.
    EXPECT_EQ(nullptr, object.GetConstProperty("{a}"));
    EXPECT_EQ(nullptr, object.GetProperty(nullptr));
}

TEST(CDynamicObjectTest, DuplicateNameIsRefusedAndItsHolderDeletedAtOnce)
{
    int firstDestroyed = 0;
    int secondDestroyed = 0;
    CMember* const first = new CMember(firstDestroyed);
    {
        CDynamicObject object(4);
        ASSERT_TRUE(object.AddProperty(new TOwnership<CMember>(first, true), "{A}"));
        // A refused holder is consumed as well: the count is 1 while the object still lives, so a
        // caller must not delete the holder after a false result.
        EXPECT_FALSE(object.AddProperty(new TOwnership<CMember>(new CMember(secondDestroyed), true), "{A}"));
        EXPECT_EQ(1, secondDestroyed);
        EXPECT_EQ(first, object.GetProperty("{A}"));
        EXPECT_EQ(0, firstDestroyed);
    }
    // The object deletes its holders, and an owning holder its member.
    EXPECT_EQ(1, firstDestroyed);
}

TEST(CDynamicObjectTest, NullNameOrHolderIsRefused)
{
    int destroyed = 0;
    CDynamicObject object;
    EXPECT_FALSE(object.AddProperty(new TOwnership<CMember>(new CMember(destroyed), true), nullptr));
    EXPECT_EQ(1, destroyed);
    EXPECT_FALSE(object.AddProperty(nullptr, "{A}"));
    EXPECT_EQ(nullptr, object.GetConstProperty("{A}"));
}

TEST(CDynamicObjectTest, ReadOnlyMemberHasNoWritableFace)
{
    int destroyed = 0;
    CMember const member(destroyed);
    CDynamicObject object;
    ASSERT_TRUE(object.AddProperty(new TOwnership<CMember const>(&member, false), "{A}"));
    // A const member is reachable only through the const lookup; the writable one answers null, as
    // it does for an unknown name.
    EXPECT_EQ(nullptr, object.GetProperty("{A}"));
    EXPECT_EQ(&member, object.GetConstProperty("{A}"));
}
}
}
