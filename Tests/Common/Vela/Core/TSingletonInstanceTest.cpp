/*
 * Follows the lifetime of an instance shared by several holders. A holder acquires it on its first
 * GetInstance and gives it up in its destructor; the last one to do so deletes the instance.
 * Static counters of constructions and destructions make both moments visible.
 */
#include "Vela/Core/TSingletonInstance.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
// One thread: nothing to exclude.
struct CNoLock
{
    void Lock() {}
    void Unlock() {}
};

// Counts lives; each test uses its own tag so that the process-wide state starts empty.
template <int Tag>
struct CInstance
{
    // The counters belong to one Tag: CInstance<1> and CInstance<2> are separate classes with
    // separate counts.
    CInstance() { ++created; }
    ~CInstance() { ++destroyed; }
    static inline int created = 0;
    static inline int destroyed = 0;
};

TEST(TSingletonInstanceTest, HoldersShareOneInstanceThatTheLastReleaseDeletes)
{
    using CShared = CInstance<1>;
    using CHolder = Vela::Core::TSingletonInstance<CShared, CNoLock>;
    auto first = std::make_unique<CHolder>();
    auto second = std::make_unique<CHolder>();
    // Creating holders does not create the instance; the first request does.
    EXPECT_EQ(0, CShared::created);
    CShared* instance = first->GetInstance();
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(instance, second->GetInstance());
    // Asking again through the same holder counts once.
    EXPECT_EQ(instance, first->GetInstance());
    EXPECT_EQ(1, CShared::created);

    first.reset();
    EXPECT_EQ(0, CShared::destroyed);
    // The first holder asked twice. Had that counted as two, its single release would leave one
    // over and the instance would outlive this line.
    second.reset();
    EXPECT_EQ(1, CShared::destroyed);
}

TEST(TSingletonInstanceTest, HolderThatNeverAskedReleasesNothing)
{
    using CShared = CInstance<2>;
    using CHolder = Vela::Core::TSingletonInstance<CShared, CNoLock>;
    CHolder user;
    user.GetInstance();
    {
        // If this holder released without having acquired, its end would delete the instance that
        // the other one still uses.
        CHolder idle;
        EXPECT_FALSE(idle.IsAcquired());
    }
    EXPECT_TRUE(user.IsAcquired());
    EXPECT_EQ(0, CShared::destroyed);
}

TEST(TSingletonInstanceTest, AcquiringAfterTheLastReleaseCreatesAFreshInstance)
{
    using CShared = CInstance<3>;
    using CHolder = Vela::Core::TSingletonInstance<CShared, CNoLock>;
    {
        CHolder holder;
        holder.GetInstance();
    }
    CHolder holder;
    EXPECT_NE(nullptr, holder.GetInstance());
    // The first instance died with the holder in the block, so the second request had to construct
    // another.
    EXPECT_EQ(2, CShared::created);
    EXPECT_EQ(1, CShared::destroyed);
}
}
}
