/*
 * Loads the shell test plugin from two threads at once, each asking for its own sub-plugin ID, and
 * checks that no load returned the other thread's ID. Once both threads are done, the global
 * gCurrentPluginID must read 0 again.
 */
#include "Vela/Audio/VSTHost/VSTPluginLoading.h"

#include "TestVSTPlugins/TestVSTPluginKind.h"
#include "TestVSTPlugins/TestVSTProbe.h"
#include "Vela/Audio/VSTHost/HostCallback.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
constexpr int kLoadsPerThread = 25;

TEST(VSTPluginLoadingThreadTest, LoadsFromTwoThreadsAtOnceCreateTheRequestedSubPlugins)
{
    std::string const path = std::string(VELA_TEST_VST_DIR) + "/test-vst-shell.so";
    // What each load created, per thread; written by its own thread only.
    std::vector<Platform::VST2::VstInt32> created[2];
    auto const load = [&path, &created](int thread)
    {
        Platform::VST2::VstInt32 const id = Vela::Testing::kTestShellPluginIDs[thread];
        for (int i = 0; i < kLoadsPerThread; ++i)
        {
            auto const plugin = Vela::Audio::VSTHost::LoadVSTPlugin(path.c_str(), id);
            // A failed load is recorded as 0, so the vector still gets 25 entries and a mismatch
            // shows which load went wrong.
            created[thread].push_back(plugin != nullptr ? plugin->GetUniqueID() : 0);
        }
    };
    std::thread first(load, 0);
    std::thread second(load, 1);
    // Both joins must come before the vectors and the global are read, since they order the
    // threads' writes before the checks.
    first.join();
    second.join();

    for (int thread = 0; thread < 2; ++thread)
    {
        SCOPED_TRACE(thread);
        EXPECT_EQ(std::vector<Platform::VST2::VstInt32>(kLoadsPerThread, Vela::Testing::kTestShellPluginIDs[thread]),
                  created[thread]);
    }
    EXPECT_EQ(0, Vela::Audio::VSTHost::gCurrentPluginID.load());
    Vela::Testing::TestVSTProbe::TakeEvents();
}
}
}
