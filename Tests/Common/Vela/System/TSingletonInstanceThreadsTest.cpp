/*
 * Checks under contention that holders on several threads share one instance, which lives as long
 * as some holder does. Four threads make and drop holders in a loop, while CShared counts its
 * living and created objects.
 */
#include "Vela/Core/TSingletonInstance.h"

#include "Vela/System/CCriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
struct CShared
{
    CShared()
    {
        alive.fetch_add(1);
        created.fetch_add(1);
    }
    ~CShared() { alive.fetch_sub(1); }
    int value = 7;
    static inline std::atomic<int> alive{0};
    static inline std::atomic<int> created{0};
};

// The shared loop thread's lock, as the engine's model thread takes it.
class CShareLock : public Vela::System::CCriticalSection
{
public:
    CShareLock()
        : CCriticalSection(Platform::Locks::ELock::LoopThreadShare)
    {
    }
};

using CHolder = Vela::Core::TSingletonInstance<CShared, CShareLock>;

TEST(TSingletonInstanceThreadsTest, ConcurrentHoldersNeverSeeTwoInstancesOrALostOne)
{
    std::atomic<int> faults{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 200; ++i)
                {
                    CHolder holder;
                    CShared const* instance = holder.GetInstance();
                    // The holder is still in scope, so exactly one instance must be alive: 0 would
                    // mean it was destroyed too early, 2 that a second was made beside it.
                    if (instance == nullptr || instance->value != 7 || CShared::alive.load() != 1)
                        faults.fetch_add(1);
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, faults.load());
    EXPECT_EQ(0, CShared::alive.load());
    // The number depends on timing: 1 if holders always overlap, up to 4 * 200 = 800 if they never
    // do.
    EXPECT_GE(CShared::created.load(), 1);
}
}
}
