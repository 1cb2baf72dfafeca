/*
 * Checks that SpawnDetached starts a program without waiting for it, collects the child after it
 * exits, and reports its progress through the returned CProgramExit. CFakeOpener takes the place
 * of xdg-open, with a sleep and an exit status that the tests choose. Since the child runs on its
 * own, the tests poll for its end with a deadline.
 */
#include "Platform/System/Processes.h"

#include "Support/CFakeOpener.h"
#include "Support/FileText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::System;

// The state letter of /proc/<pid>/stat ('Z' for a child nobody collected), or "" once the
// process is gone.
std::string ProcessState(std::string const& pid)
{
    std::string const stat = Vela::Testing::ReadFileText("/proc/" + pid + "/stat");
    // The program name stands in parentheses and may itself contain one, so the last is searched
    // for. In "7 (a) b) S 1" it is at index 7, and the state letter at 7 + 2 = 9.
    std::size_t const end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() ? std::string() : stat.substr(end + 2, 1);
}

TEST(ProcessesTest, SpawnReturnsBeforeTheChildExitsAndTheChildIsCollectedOnceItHas)
{
    Vela::Testing::CFakeOpener opener;
    // Keeps the child alive long enough for the check below to find it still running; a spawn that
    // waited for the exit would fail there.
    opener.SetSleep("0.5");
    ASSERT_TRUE(SpawnDetached("xdg-open", "one argument"));
    auto const calls = opener.WaitForCalls(1);
    ASSERT_EQ(1u, calls.size());
    EXPECT_FALSE(opener.HasExited(calls[0].pid));

    // An exited child keeps its /proc entry, in state Z, until its parent waits for it, so an
    // empty state means collected. The deadline turns a child that is never collected into a
    // failure instead of a hang.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ProcessState(calls[0].pid).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(opener.HasExited(calls[0].pid));
    EXPECT_EQ("", ProcessState(calls[0].pid)) << "the finished child was not collected";
}

TEST(ProcessesTest, AProgramThatCannotBeFoundOrANullTextStartsNothing)
{
    Vela::Testing::CFakeOpener opener;
    EXPECT_FALSE(SpawnDetached("vela-no-such-program", "x"));
    EXPECT_FALSE(SpawnDetached(nullptr, "x"));
    EXPECT_FALSE(SpawnDetached("xdg-open", nullptr));
}
TEST(ProcessesTest, TheAnswerTellsWithoutWaitingWhetherTheProgramRunsSucceededOrFailed)
{
    struct Case
    {
        char const* name;
        int status;
        CProgramExit::EState end;
    };
    // xdg-open's status when no application takes the file is 3.
    Case const cases[] = {{"exit 0", 0, CProgramExit::EState::kSucceeded},
                          {"exit 3", 3, CProgramExit::EState::kFailed}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh opener for each case, so no sleep or status carries over.
        Vela::Testing::CFakeOpener opener;
        opener.SetSleep("0.3");
        opener.SetExitStatus(c.status);
        std::shared_ptr<CProgramExit const> const exit = SpawnDetached("xdg-open", "x");
        ASSERT_NE(nullptr, exit);
        EXPECT_EQ(CProgramExit::EState::kRunning, exit->GetState());
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // If the deadline passes first, the state is still kRunning and the comparison after the
        // loop fails, as neither case expects it.
        while (exit->GetState() == CProgramExit::EState::kRunning && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(c.end, exit->GetState());
    }
}
}
}
