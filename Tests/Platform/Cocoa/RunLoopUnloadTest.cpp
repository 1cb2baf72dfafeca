#include <gtest/gtest.h>

#include <condition_variable>
#include <dlfcn.h>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <thread>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
std::ptrdiff_t CountOpenDescriptors()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
}

// The host's threads outlive the plug-in: a thread whose run loop the image used, with a timer,
// a queued perform and an observer left in it, neither keeps the image loaded nor calls into
// it when it ends, and the unload closes the run loop's descriptor.
TEST(RunLoopUnloadTest, ImageWhoseRunLoopALiveThreadUsedIsReallyUnloaded)
{
    std::ptrdiff_t const descriptors = CountOpenDescriptors();
    void* const image = dlopen(VELA_RUN_LOOP_IMAGE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, image) << dlerror();
    auto const useRunLoop = reinterpret_cast<bool (*)()>(dlsym(image, "CocoaImageUseRunLoop"));
    ASSERT_NE(nullptr, useRunLoop);

    std::mutex lock;
    std::condition_variable changed;
    bool used = false;
    bool usedRunLoop = false;
    bool mayEnd = false;
    std::thread worker(
        [&]
        {
            bool const answer = useRunLoop();
            std::unique_lock<std::mutex> guard(lock);
            usedRunLoop = answer;
            used = true;
            changed.notify_all();
            changed.wait(guard, [&] { return mayEnd; });
        });
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return used; });
    }
    EXPECT_TRUE(usedRunLoop);
    EXPECT_EQ(descriptors + 1, CountOpenDescriptors());
    ASSERT_EQ(0, dlclose(image));
    EXPECT_EQ(nullptr, dlopen(VELA_RUN_LOOP_IMAGE, RTLD_NOW | RTLD_NOLOAD));
    EXPECT_EQ(descriptors, CountOpenDescriptors());
    {
        std::lock_guard<std::mutex> const guard(lock);
        mayEnd = true;
        changed.notify_all();
    }
    // A call into the unmapped image as the thread ends would crash the test here.
    worker.join();
}
}
}
}
