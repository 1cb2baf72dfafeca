#include "CFakeFilter.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;

// The shared empty outputs are built on first use; filters on several threads may be the
// first at once and must still all see the same objects (ThreadSanitizer checks the race).
TEST(SharedEmptyOutputsThreadsTest, FiltersOnManyThreadsSeeTheSameEmptyOutputs)
{
    constexpr int kThreads = 4;
    std::array<void const*, kThreads> presets{};
    std::array<void const*, kThreads> flags{};
    std::array<std::thread, kThreads> threads;
    for (int i = 0; i < kThreads; ++i)
    {
        threads[i] = std::thread(
            [&presets, &flags, i]
            {
                Testing::CFakeFilter filter;
                presets[i] = &filter.GetFactoryPresets();
                flags[i] = &filter.GetOutputCustomPropertiesDirtyFlags();
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 1; i < kThreads; ++i)
    {
        EXPECT_EQ(presets[0], presets[i]);
        EXPECT_EQ(flags[0], flags[i]);
    }
}
}
}
