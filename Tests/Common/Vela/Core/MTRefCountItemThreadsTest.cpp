/*
 * Checks that a reference-counted item keeps an exact count while several threads add and release
 * references, and that its object is destroyed exactly once. Payloads report their destruction
 * through an atomic counter, which the tests read after joining the threads, so no release is
 * still under way.
 */
#include "Vela/Core/MTRefCountItem.h"
#include "Vela/Core/OwnedPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

// A held object that counts its destructions and whose content must be seen whole by the
// thread that frees it.
struct CPayload
{
    explicit CPayload(std::atomic<int>& destroyed)
        : destroyed(destroyed)
    {
    }
    ~CPayload()
    {
        // Runs on whichever thread drops the last reference, and that thread must still find the
        // content intact.
        EXPECT_EQ(42, value);
        destroyed.fetch_add(1);
    }
    std::atomic<int>& destroyed;
    int value = 42;
};

using CItem = MTRefCountItem<CPayload const&, OwnedPtr<CPayload const>>;
constexpr int kThreads = 4;

TEST(MTRefCountItemThreadsTest, CountStaysExactUnderContention)
{
    constexpr int kRounds = 20000;
    std::atomic<int> destroyed{0};
    IRefCountItem<CPayload const&>* item = new CItem(new CPayload(destroyed));
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(
            [item]
            {
                for (int n = 0; n < kRounds; ++n)
                {
                    // Each round adds two references and then drops two. With the creator's own,
                    // the count moves between 1 and 1 + 4 * 2 = 9, so it cannot reach zero while
                    // the threads run.
                    item->AddRef();
                    item->AddRef();
                    item->Release();
                    item->Release();
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(1, item->GetRefCount());
    EXPECT_EQ(0, destroyed.load());
    // Drops the creator's reference, the last one; the item must not be used after this.
    item->Release();
    EXPECT_EQ(1, destroyed.load());
}

TEST(MTRefCountItemThreadsTest, ExactlyOneOfTheThreadsDroppingTheLastReferencesDeletesTheItem)
{
    constexpr int kItems = 200;
    std::atomic<int> destroyed{0};
    std::vector<IRefCountItem<CPayload const&>*> items;
    for (int i = 0; i < kItems; ++i)
    {
        IRefCountItem<CPayload const&>* item = new CItem(new CPayload(destroyed));
        // One reference per thread; the creator's own goes with the first thread's.
        for (int t = 1; t < kThreads; ++t)
            item->AddRef();
        items.push_back(item);
    }
    // Holds the threads back until all have been started, so that their releases overlap instead
    // of running one thread after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                while (!go.load())
                    std::this_thread::yield();
                // All threads walk the items in the same order, which makes them likely to meet on
                // the same one. A thread does not touch an item again after its own release, since
                // another may have freed it.
                for (IRefCountItem<CPayload const&>* item : items)
                    item->Release();
            });
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();
    // A total below 200 would mean an item was never freed, one above it that an item was freed
    // twice.
    EXPECT_EQ(kItems, destroyed.load());
}
}
}
