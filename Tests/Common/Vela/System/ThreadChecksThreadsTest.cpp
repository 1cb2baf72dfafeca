#include "Vela/System/ThreadChecks.h"

#include "Support/CThreadBreachRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CThreadRole;

bool ClaimOnAnotherThread(CThreadRole& role)
{
    bool claimed = false;
    std::thread other([&] { claimed = role.Claim(); });
    other.join();
    return claimed;
}

TEST(ThreadChecksThreadsTest, ARoleBelongsToItsFirstCallerUntilItIsReleased)
{
    CThreadRole role("audio");
    EXPECT_TRUE(role.Claim());
    EXPECT_TRUE(role.Claim());
    EXPECT_FALSE(ClaimOnAnotherThread(role));
    role.Release();
    EXPECT_TRUE(ClaimOnAnotherThread(role));
    // The other thread has ended, but the role stays its own until released.
    EXPECT_FALSE(role.Claim());
}

// Debug builds report the call and the role it broke; release builds check nothing.
TEST(ThreadChecksThreadsTest, ACallOutsideItsRoleIsReportedInDebugBuildsOnly)
{
    Vela::Testing::CThreadBreachRecorder breaches;
    CThreadRole role("audio");
    Vela::System::ExpectThread(role, "ProcessBlock");
    EXPECT_EQ(0, breaches.GetCount());
    std::thread other([&] { Vela::System::ExpectThread(role, "ProcessBlock"); });
    other.join();
    EXPECT_EQ(Vela::System::kThreadChecks ? 1 : 0, breaches.GetCount());
    if (Vela::System::kThreadChecks)
    {
        EXPECT_EQ("Thread rule broken: ProcessBlock called outside the audio thread", breaches.GetLast());
    }
}

// A host that moved processing to another thread breaks the rule at every block: the first
// breach is told, the next ones of any call say nothing new until the role is released.
TEST(ThreadChecksThreadsTest, ARolesBreachesAreToldOnceUntilItIsReleased)
{
    Vela::Testing::CThreadBreachRecorder breaches;
    CThreadRole role("audio");
    Vela::System::ExpectThread(role, "ProcessBlock");
    auto const breakRule = [&role]
    {
        std::thread other(
            [&role]
            {
                for (char const* call : {"ProcessBlock", "ProcessEvents", "ProcessBlock"})
                    Vela::System::ExpectThread(role, call);
            });
        other.join();
    };
    breakRule();
    EXPECT_EQ(Vela::System::kThreadChecks ? 1 : 0, breaches.GetCount());
    role.Release();
    Vela::System::ExpectThread(role, "ProcessBlock");
    breakRule();
    EXPECT_EQ(Vela::System::kThreadChecks ? 2 : 0, breaches.GetCount());
}

// A host processes on any of its threads, one call at a time: calls of the role on several
// threads in turn, with the checks inside them, break no rule; a call made while another
// thread's call runs does, told once until the role is released. A call nested in one of the
// same thread is part of it: the role stays the thread's until the outer call ends.
TEST(ThreadChecksThreadsTest, ARolesCallsMoveBetweenThreadsAndOnlyAnOverlapIsReported)
{
    using Vela::System::CThreadRoleCall;
    Vela::Testing::CThreadBreachRecorder breaches;
    CThreadRole role("audio");
    auto const call = [&role]
    {
        CThreadRoleCall const block(role, "ProcessBlock");
        Vela::System::ExpectThread(role, "PrepareBlock");
    };
    for (int i = 0; i < 3; ++i)
    {
        std::thread other(call);
        other.join();
        call();
    }
    EXPECT_EQ(0, breaches.GetCount()) << breaches.GetLast();

    auto const overlap = [&]
    {
        std::promise<void> inside;
        std::promise<void> leave;
        std::thread holder(
            [&]
            {
                CThreadRoleCall const outer(role, "ProcessEvents");
                {
                    CThreadRoleCall const nested(role, "ProcessBlock");
                }
                inside.set_value();
                leave.get_future().wait_for(std::chrono::seconds(60));
            });
        inside.get_future().wait();
        call();
        leave.set_value();
        holder.join();
    };
    int const told = Vela::System::kThreadChecks ? 1 : 0;
    overlap();
    EXPECT_EQ(told, breaches.GetCount());
    if (Vela::System::kThreadChecks)
    {
        EXPECT_EQ("Thread rule broken: ProcessBlock called while another thread is in the audio role",
                  breaches.GetLast());
    }
    call();
    overlap();
    EXPECT_EQ(told, breaches.GetCount());
    role.Release();
    overlap();
    EXPECT_EQ(2 * told, breaches.GetCount());
}
}
}
