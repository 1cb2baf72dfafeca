/*
 * Checks that a command executed through an invoker runs its member later, when the queue is
 * pumped. Each test binds a CTarget's Run to a TAsyncCommand, executes it and compares the pump's
 * count with the target's runs.
 */
#include "Vela/System/TAsyncCommand.h"

#include "Support/ThreadInvokerProbes.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::TCommand;
using Vela::System::TAsyncCommand;
using Vela::Testing::CQueuedInvoker;

struct CTarget
{
    void Run() { ++runs; }
    int runs = 0;
};

TEST(TAsyncCommandTest, ExecuteReturnsBeforeTheMemberRunsAndEachExecutionRunsOnceOnThePump)
{
    CTarget target;
    CQueuedInvoker invoker;
    TAsyncCommand<CTarget> command(TCommand<CTarget>(&CTarget::Run, &target), &invoker);

    command.Execute();
    command.Execute();
    EXPECT_EQ(0, target.runs);
    EXPECT_EQ(2, invoker.Pump());
    EXPECT_EQ(2, target.runs);
}

TEST(TAsyncCommandTest, ACallPostedBeforeTheCommandDiedDoesNothing)
{
    CTarget target;
    CQueuedInvoker invoker;
    auto command = std::make_unique<TAsyncCommand<CTarget>>(TCommand<CTarget>(&CTarget::Run, &target), &invoker);
    command->Execute();
    command.reset();

    // The posted call is still taken from the queue and counted, but must notice that its command
    // is gone. The target is alive, so a wrong run would show in its count.
    EXPECT_EQ(1, invoker.Pump());
    EXPECT_EQ(0, target.runs);
}

TEST(TAsyncCommandTest, WithoutAnInvokerOrItsThreadTheCallIsDropped)
{
    CTarget target;
    CQueuedInvoker detached;
    detached.Detach();
    TAsyncCommand<CTarget> withoutInvoker(TCommand<CTarget>(&CTarget::Run, &target), nullptr);
    TAsyncCommand<CTarget> withoutThread(TCommand<CTarget>(&CTarget::Run, &target), &detached);

    withoutInvoker.Execute();
    withoutThread.Execute();
    // Zero here means that the call was never queued, unlike the dead command's call above.
    EXPECT_EQ(0, detached.Pump());
    EXPECT_EQ(0, target.runs);
}
}
}
