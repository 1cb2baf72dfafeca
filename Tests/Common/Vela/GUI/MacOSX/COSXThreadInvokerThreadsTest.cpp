#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "TestCommands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace VelaGUITest
{
namespace
{
using Vela::GUI::COSXThreadInvoker;
using namespace Platform::Cocoa;
}

TEST(COSXThreadInvokerThreadsTest, InvokeFromAWorkerReturnsOnlyAfterTheBoundThreadsPassRanIt)
{
    COSXThreadInvoker invoker(GetCurrentThread());
    CRecordingCommand command;
    std::atomic<bool> returned{false};
    std::atomic<bool> returnedBeforeRun{false};
    command.m_Hook = [&] { returnedBeforeRun = returned.load(); };
    std::atomic<bool> answer{false};
    std::thread worker(
        [&]
        {
            answer = invoker.Invoke(&command, false);
            returned = true;
        });
    RunUntil(kCFRunLoopDefaultMode, [&command] { return command.m_Runs.load() == 1; });
    worker.join();
    EXPECT_TRUE(answer.load());
    EXPECT_EQ(1, command.m_Runs.load());
    EXPECT_FALSE(returnedBeforeRun.load());
}

TEST(COSXThreadInvokerThreadsTest, CallsAimedAtAThreadThatEndedAnswerFalseAtOnce)
{
    Platform::ObjC::Object* ended = nullptr;
    std::thread([&ended] { ended = GetCurrentThread(); }).join();
    COSXThreadInvoker invoker(ended);
    bool deleted = false;
    auto* const owned = new CRecordingCommand;
    owned->m_Deleted = &deleted;
    CRecordingCommand kept;
    EXPECT_FALSE(invoker.Invoke(&kept, false));
    EXPECT_FALSE(invoker.Post(owned, true));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(0, kept.m_Runs.load());
}
}
