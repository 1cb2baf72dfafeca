#include "Vela/System/CThreadEndSubscription.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CThreadEndSubscription;

// The last thread that a subscription was called back on, and how often.
struct CEnds
{
    std::atomic<int> count{0};
    std::atomic<std::thread::id> last{};
    CThreadEndSubscription subscription{[this]
                                        {
                                            last.store(std::this_thread::get_id());
                                            count.fetch_add(1);
                                        }};
};

// Runs a thread to its end, marked or not; its id.
std::thread::id RunThread(bool marked)
{
    std::thread::id id;
    std::thread thread(
        [&id, marked]
        {
            id = std::this_thread::get_id();
            if (marked)
            {
                // Twice: one mark, one call as the thread ends.
                CThreadEndSubscription::MarkCallingThread();
                CThreadEndSubscription::MarkCallingThread();
            }
        });
    thread.join();
    return id;
}

TEST(CThreadEndSubscriptionThreadsTest, EachLiveSubscriptionIsCalledOnceOnAMarkedThreadAsItEnds)
{
    CEnds first;
    CEnds second;
    std::thread::id const ended = RunThread(true);
    for (CEnds const* ends : {&first, &second})
    {
        EXPECT_EQ(1, ends->count.load());
        EXPECT_EQ(ended, ends->last.load());
    }
}

TEST(CThreadEndSubscriptionThreadsTest, AThreadThatIsNotMarkedCallsNothingAsItEnds)
{
    CEnds ends;
    RunThread(false);
    EXPECT_EQ(0, ends.count.load());
}

// A marked thread that ends after a subscription went calls the ones that live, and nothing of
// the one gone (AddressSanitizer reports a call into it).
TEST(CThreadEndSubscriptionThreadsTest, ASubscriptionThatWentIsNotCalled)
{
    auto gone = std::make_unique<CEnds>();
    CEnds stays;
    std::atomic<int> step{0};
    std::thread thread(
        [&step]
        {
            CThreadEndSubscription::MarkCallingThread();
            step.store(1);
            while (step.load() < 2)
                std::this_thread::yield();
        });
    while (step.load() < 1)
        std::this_thread::yield();
    gone.reset();
    step.store(2);
    thread.join();
    EXPECT_EQ(1, stays.count.load());
}
}
}
