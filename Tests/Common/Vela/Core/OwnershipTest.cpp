/*
 * Checks the classes that hold an object and decide whether to delete it. CTracked counts its live
 * instances in a counter of the test, so each expected number says how many objects exist at that
 * point. An ownership flag tells borrowed objects from owned ones, copies of the cloning variant
 * get an object of their own, and the remaining holders are destroyed through IDestroy.
 */
#include "Vela/Core/CoreUtilities/TDestroyAdapter.h"
#include "Vela/Core/THolder.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/Core/TRefHolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

// Counts live instances through a shared counter.
class CTracked
{
public:
    explicit CTracked(int& live, int id = 0)
        : m_Live(live)
        , m_Id(id)
    {
        ++m_Live;
    }
    virtual ~CTracked() { --m_Live; }
    // The clone shares the counter and the id, so it raises the live count and differs from the
    // original only in its address.
    virtual CTracked* Clone() const { return new CTracked(m_Live, m_Id); }
    int GetId() const { return m_Id; }

private:
    int& m_Live;
    int m_Id;
};

TEST(OwnershipTest, OwnershipDeletesOnlyWhatItOwnsAndOnlyWhenTheObjectChanges)
{
    int live = 0;
    CTracked borrowed(live);
    {
        TOwnership<CTracked> holder(&borrowed, false);
        EXPECT_EQ(&borrowed, holder.Get());
        EXPECT_EQ(&borrowed, holder.GetConst());
    }
    EXPECT_EQ(1, live);

    auto* owned = new CTracked(live);
    {
        TOwnership<CTracked> holder(owned, true);
        // Setting the pointer already held must not delete it: the borrowed and the owned object
        // both stay, which makes 2.
        holder.Set(owned, true);
        EXPECT_EQ(2, live);
        // A different object replaces the owned one, which is deleted: 2 falls to 1.
        holder.Set(&borrowed, false);
        EXPECT_EQ(1, live);
        EXPECT_FALSE(holder.IsOwned());
        // The borrowed object is let go without being deleted, so the new one brings the count
        // back to 2.
        holder.Set(new CTracked(live), true);
        EXPECT_EQ(2, live);
    }
    EXPECT_EQ(1, live);

    TOwnership<CTracked> empty;
    EXPECT_EQ(nullptr, empty.Get());
    // Ownership is reported even though nothing is held.
    EXPECT_TRUE(empty.IsOwned());
}

TEST(OwnershipTest, ReadOnlyObjectHasNoWritableFace)
{
    int live = 0;
    TOwnership<CTracked const> holder(new CTracked(live), true);
    // For a const type Get answers null although an object is held; it is reached through GetConst
    // or GetPointer.
    EXPECT_EQ(nullptr, holder.Get());
    EXPECT_EQ(holder.GetPointer(), holder.GetConst());
}

TEST(OwnershipTest, CopiesOfOwnershipWithCloneOwnAClone)
{
    int live = 0;
    {
        TOwnershipWithClone<CTracked const> source(new CTracked(live, 7), true);
        TOwnershipWithClone<CTracked const> copy(source);
        EXPECT_EQ(2, live);
        EXPECT_NE(source.GetPointer(), copy.GetPointer());
        EXPECT_EQ(7, copy.GetPointer()->GetId());
        EXPECT_TRUE(copy.IsOwned());

        TOwnershipWithClone<CTracked const> assigned(new CTracked(live, 1), true);
        assigned = source;
        // The object with id 1 was deleted and a clone of source took its place, so source, copy
        // and assigned still make 3.
        EXPECT_EQ(3, live);
        EXPECT_EQ(7, assigned.GetPointer()->GetId());
        // Through a reference: the compiler refuses a self-assignment spelled out.
        TOwnershipWithClone<CTracked const> const& self = assigned;
        // Deleting the old object before cloning would leave nothing to clone here.
        assigned = self;
        EXPECT_EQ(3, live);

        TOwnershipWithClone<CTracked const> none;
        TOwnershipWithClone<CTracked const> copyOfNone(none);
        EXPECT_EQ(nullptr, copyOfNone.GetPointer());
    }
    EXPECT_EQ(0, live);
}

TEST(OwnershipTest, HoldersAndAdaptersDestroyWhatTheyHoldThroughIDestroy)
{
    int live = 0;
    std::unique_ptr<IDestroy> holders[] = {
        std::make_unique<Vela::CoreUtilities::TDestroyAdapter<CTracked>>(new CTracked(live)),
        std::make_unique<Vela::CoreUtilities::TDestroyAdapter<CTracked>>(nullptr),
        std::make_unique<THolder<CTracked, 0>>(live, 3),
        std::make_unique<TRefHolder<CTracked, 0>>(live, 4),
    };
    // The second adapter holds null, so four holders account for three objects. The last two build
    // theirs from the arguments, and live has to reach CTracked by reference for the count to
    // rise.
    EXPECT_EQ(3, live);
    using CHolder = THolder<CTracked, 0>;
    using CRefHolder = TRefHolder<CTracked, 0>;
    // The casts rely on the order of the array above: THolder at index 2, TRefHolder at index 3.
    EXPECT_EQ(3, static_cast<CHolder&>(*holders[2]).Get()->GetId());
    EXPECT_EQ(4, static_cast<CRefHolder&>(*holders[3]).GetHeld().GetId());
    for (std::unique_ptr<IDestroy>& holder : holders)
        holder.reset();
    EXPECT_EQ(0, live);
}
}
}
