/*
 * Runs the file jobs on a real worker thread to check what Finish waits for and what happens to
 * jobs that outlast it. Gates hold the worker so that jobs are surely still queued at the chosen
 * moment, while replies collect in an invoker that the test pumps by hand.
 */
#include "Vela/System/CFileJobs.h"

#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/System/CMessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CFileJobs;

int const kWaitLimit =
    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Vela::Testing::kThreadWaitLimit).count());

// A worker thread and a reply invoker that the test pumps; the worker stops last.
class CFileJobsThreadsTest : public testing::Test
{
protected:
    // The assertion ends a test early when the worker does not start, as its jobs would then never
    // run.
    void SetUp() override { ASSERT_TRUE(worker.Start()); }

    Vela::Testing::CTemporaryFolder folder;
    std::string const file = folder / "Default.preset";
    Vela::System::CMessageLoop worker;
    // Held by pointer so that a test can destroy the reply invoker while a job that names it is
    // still queued.
    std::unique_ptr<Vela::Testing::CQueuedInvoker> replies = std::make_unique<Vela::Testing::CQueuedInvoker>();
};

TEST_F(CFileJobsThreadsTest, FinishWaitsForEveryJobAskedBeforeIt)
{
    CFileJobs jobs(&worker);
    {
        // Every job queues behind the held worker, as behind a slow disk.
        Vela::Testing::CInvokerGate const busyDisk(worker);
        for (int round = 0; round < 20; ++round)
        {
            jobs.Write(file, "round " + std::to_string(round), *replies, {});
            jobs.Remove(file, *replies, {});
        }
        jobs.Write(file, "last", *replies, {});
    }
    // The gate's scope has ended, so the worker can now run the queue. The write asked last
    // decides the content.
    EXPECT_TRUE(jobs.Finish(kWaitLimit));
    EXPECT_EQ("last", Vela::Testing::ReadFileText(file));
    // 20 rounds of a write and a remove plus the last write make 41 replies; a job with an empty
    // end still posts one.
    EXPECT_EQ(41, replies->Pump());
}

TEST_F(CFileJobsThreadsTest, AJobThatOutlivesFinishWritesWithoutTouchingTheGoneReplyThread)
{
    CFileJobs jobs(&worker);
    {
        Vela::Testing::CInvokerGate const busyDisk(worker);
        jobs.Write(file, "kept", *replies, {});
        // The gate still holds the worker, so a limit of 0 runs out with the write pending.
        EXPECT_FALSE(jobs.Finish(0));
        // From here the queued job's reply invoker no longer exists, so the job may write but must
        // not post.
        replies.reset();
    }
    EXPECT_TRUE(Vela::Testing::DrainPosts(worker));
    EXPECT_EQ("kept", Vela::Testing::ReadFileText(file));
}

TEST_F(CFileJobsThreadsTest, FinishWaitsForAnOwnersPartThatTheWorkerRunsForADroppedEnd)
{
    CFileJobs jobs(&worker);
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> const released = release.get_future().share();
    std::atomic<bool> finished{false};
    // The editor closed: its invoker refuses the end.
    replies->Detach();
    jobs.Write(file, "saved", *replies,
               {[&](bool)
                {
                    started.set_value();
                    // The limit keeps a failed test from blocking the worker for ever.
                    released.wait_for(Vela::Testing::kThreadWaitLimit);
                    // Set after the wait, so a true value proves that the part ran to its end and
                    // not merely that it started.
                    finished = true;
                },
                {}});
    // Finish must be called while the part is running; otherwise there might be nothing to wait
    // for.
    ASSERT_EQ(std::future_status::ready, started.get_future().wait_for(Vela::Testing::kThreadWaitLimit));
    // Whenever the part is let go, the close below returns only after it.
    std::thread letGo([&release] { release.set_value(); });
    EXPECT_TRUE(jobs.Finish(kWaitLimit));
    EXPECT_TRUE(finished);
    letGo.join();
}
}
}
