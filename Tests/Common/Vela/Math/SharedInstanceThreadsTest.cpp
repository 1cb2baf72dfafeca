/*
 * Lets eight threads ask for the same two shared function objects at once and evaluate them
 * together. A flag holds the threads back until all are started; each then stores its pointers and
 * its sum under its own index, and the main thread compares them after joining.
 */
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Math;
namespace FL = FunctionsLibrary;

// Nothing else in this executable touches these members, so the threads race for
// their first use: all must get the one instance and evaluate it side by side.
TEST(SharedInstanceThreadsTest, ThreadsRacingForTheFirstUseShareOneInstance)
{
    constexpr int kThreads = 8;
    std::atomic<bool> go{false};
    std::vector<IFunction*> unary(kThreads, nullptr);
    std::vector<IBinaryFunction*> binary(kThreads, nullptr);
    std::vector<double> sums(kThreads, 0.0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                // The acquire load pairs with the release store below, which frees all the waiting
                // threads together.
                while (!go.load(std::memory_order_acquire))
                    std::this_thread::yield();
                unary[t] = TFunction<&FL::NormExp2>::GetInstance();
                binary[t] = TBinaryFunction<&FL::Average>::GetInstance();
                double sum = 0.0;
                for (int i = 0; i <= 100; ++i)
                    sum += binary[t]->Evaluate(unary[t]->Evaluate(i * 0.01), 1.0);
                sums[t] = sum;
            });
    }
    go.store(true, std::memory_order_release);
    for (std::thread& thread : threads)
        thread.join();

    // Each thread adds the same 101 terms in the same order, so the sums can be compared exactly.
    for (int t = 0; t < kThreads; ++t)
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(unary[0], unary[t]);
        EXPECT_EQ(binary[0], binary[t]);
        EXPECT_EQ(sums[0], sums[t]);
    }
    EXPECT_NE(nullptr, unary[0]);
    EXPECT_NE(nullptr, binary[0]);
}
}
}
