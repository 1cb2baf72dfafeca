#include "Vela/System/CFileJobs.h"

#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/ThreadInvokerProbes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CFileJobs;
using Vela::Testing::CQueuedInvoker;

// The jobs over a worker and a reply thread that the test pumps itself; ends records each end.
class CFileJobsTest : public testing::Test
{
protected:
    // An end whose reply records "<name> done" or "<name> failed".
    CFileJobs::CEnd Record(std::string name)
    {
        return {{}, [this, name](bool succeeded) { ends.push_back(name + (succeeded ? " done" : " failed")); }};
    }

    Vela::Testing::CTemporaryFolder folder;
    std::string const file = folder / "Default.preset";
    CQueuedInvoker worker;
    CQueuedInvoker replies;
    CFileJobs jobs{&worker};
    std::vector<std::string> ends;
};

TEST_F(CFileJobsTest, JobsRunInTheOrderAskedAndEachEndIsPostedToItsReplyThreadAfterItsWork)
{
    struct Case
    {
        char const* name;
        bool writeFirst;
        bool fileAfter;
        std::vector<std::string> ends;
    };
    Case const cases[] = {
        {"write, then remove", true, false, {"write done", "remove done"}},
        // A missing file counts as removed.
        {"remove, then write", false, true, {"remove done", "write done"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        ends.clear();
        for (bool const write : {c.writeFirst, !c.writeFirst})
            if (write)
                jobs.Write(file, "<Preset/>\n", replies, Record("write"));
            else
                jobs.Remove(file, replies, Record("remove"));
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(0, replies.GetPendingCount());

        EXPECT_EQ(2, worker.Pump());
        EXPECT_EQ(c.fileAfter, std::filesystem::exists(file));
        EXPECT_TRUE(ends.empty());
        EXPECT_EQ(2, replies.Pump());
        EXPECT_EQ(c.ends, ends);
    }
    EXPECT_EQ("<Preset/>\n", Vela::Testing::ReadFileText(file));
}

TEST_F(CFileJobsTest, AFailedWriteLeavesTheFileAndAFailureKeepsItsTurn)
{
    // A folder in the file's place cannot be replaced, whoever runs the test.
    std::filesystem::create_directory(file);
    jobs.Write(file, "<Preset/>\n", replies, Record("write"));
    jobs.Fail(replies, Record("unprinted"));
    jobs.Remove(folder / "absent", replies, Record("remove"));
    worker.Pump();
    replies.Pump();
    EXPECT_EQ((std::vector<std::string>{"write failed", "unprinted failed", "remove done"}), ends);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(std::vector<std::string>{"Default.preset"}, Vela::Testing::FolderEntryNames(folder.GetPath()));
}

TEST_F(CFileJobsTest, AfterFinishQueuedJobsStillWriteButTellNobody)
{
    jobs.Write(file, "kept", replies, Record("write"));
    // The worker never runs it within the limit.
    EXPECT_FALSE(jobs.Finish(0));
    EXPECT_EQ(1, worker.Pump());
    EXPECT_EQ("kept", Vela::Testing::ReadFileText(file));
    EXPECT_EQ(0, replies.GetPendingCount());

    jobs.Write(file, "later", replies, Record("write"));
    worker.Pump();
    EXPECT_TRUE(jobs.Finish(0));
    EXPECT_EQ(0, replies.Pump());
    EXPECT_EQ("later", Vela::Testing::ReadFileText(file));
}

TEST_F(CFileJobsTest, EachOwnersPartRunsOnceInItsTurnAlsoWhenItsReplyIsDropped)
{
    struct Case
    {
        char const* name;
        // Whether the delivered reply runs before the worker takes up the dropped ones.
        bool replyFirst;
        std::vector<std::string> ends;
    };
    Case const cases[] = {
        // The delivered reply runs the dropped first job's part before its own.
        {"reply first", true, {"own 1", "own 2", "reply 2", "own 3"}},
        // The worker runs the delivered job's part too when a later dropped one needs its turn.
        {"worker first", false, {"own 1", "own 2", "own 3", "reply 2"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ends.clear();
        CQueuedInvoker closing;
        auto const end = [this](std::string const& job)
        {
            return CFileJobs::CEnd{[this, job](bool) { ends.push_back("own " + job); },
                                   [this, job](bool) { ends.push_back("reply " + job); }};
        };
        jobs.Write(file, "1", closing, end("1"));
        jobs.Remove(file, replies, end("2"));
        jobs.Fail(closing, end("3"));
        EXPECT_EQ(3, worker.Pump());
        // The window closes with its ends still queued.
        closing.Detach();
        if (c.replyFirst)
        {
            EXPECT_EQ(1, replies.Pump());
        }
        EXPECT_EQ(2, worker.Pump());
        replies.Pump();
        EXPECT_EQ(c.ends, ends);
    }
}

TEST_F(CFileJobsTest, AfterFinishADroppedEndRunsNoOwnersPart)
{
    bool ran = false;
    jobs.Write(file, "kept", replies, {[&ran](bool) { ran = true; }, {}});
    worker.Pump();
    EXPECT_TRUE(jobs.Finish(0));
    replies.Detach();
    EXPECT_EQ(1, worker.Pump());
    EXPECT_FALSE(ran);
}

TEST_F(CFileJobsTest, AJobThatTheWorkerRefusesCountsAsEndedUntold)
{
    worker.Detach();
    jobs.Write(file, "never", replies, Record("write"));
    EXPECT_TRUE(jobs.Finish(0));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(0, replies.Pump());
}
}
}
