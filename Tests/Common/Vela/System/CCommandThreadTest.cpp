/*
 * Checks that CCommandThread runs its command once on its own thread, starts at once when asked,
 * and deletes just a command it owns. CRecordingCommand keeps its records in atomics, because
 * Execute writes them on one thread and the test reads them on another. The tests call Join(-1)
 * before they read what a run recorded.
 */
#include "Vela/System/CCommandThread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CCommandThread;

class CRecordingCommand : public Vela::Core::ICommand
{
public:
    explicit CRecordingCommand(std::atomic<bool>* destroyed = nullptr)
        : m_Destroyed(destroyed)
    {
    }
    ~CRecordingCommand() override
    {
        if (m_Destroyed != nullptr)
            *m_Destroyed = true;
    }
    void Execute() override
    {
        ++calls;
        wasCurrent = thread != nullptr && thread->IsCurrentThread();
    }

    CCommandThread* thread = nullptr;
    std::atomic<int> calls{0};
    std::atomic<bool> wasCurrent{false};

private:
    std::atomic<bool>* m_Destroyed;
};

TEST(CCommandThreadTest, RunsItsCommandOnceOnItsOwnThread)
{
    CRecordingCommand command;
    CCommandThread thread(&command, false, false);
    // Set before Start, because Execute reads this plain pointer on the new thread.
    command.thread = &thread;
    EXPECT_EQ(0, command.calls);
    ASSERT_EQ(0, thread.Start());
    thread.Join(-1);
    EXPECT_EQ(1, command.calls);
    EXPECT_TRUE(command.wasCurrent);
}

TEST(CCommandThreadTest, StartFlagRunsTheCommandAtOnce)
{
    CRecordingCommand command;
    CCommandThread thread(&command, false, true);
    thread.Join(-1);
    EXPECT_EQ(1, command.calls);
}

TEST(CCommandThreadTest, DeletesOnlyAnOwnedCommand)
{
    struct Case
    {
        bool owned;
        bool deleted;
    };
    Case const cases[] = {{true, true}, {false, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.owned);
        // Declared outside the block, since the command's destructor writes to it when the thread
        // object goes.
        std::atomic<bool> destroyed{false};
        auto* command = new CRecordingCommand(&destroyed);
        {
            CCommandThread thread(command, c.owned, true);
            thread.Join(-1);
            // Read inside the block: an owned command is deleted with the thread object at its
            // end.
            EXPECT_EQ(1, command->calls);
        }
        EXPECT_EQ(c.deleted, destroyed.load());
        if (!c.owned)
            delete command;
    }
}

TEST(CCommandThreadTest, NullCommandGivesAThreadThatEndsAtOnce)
{
    CCommandThread thread(nullptr, true, true);
    EXPECT_NE(pthread_t{}, thread.GetHandle());
    thread.Join(-1);
}
}
}
