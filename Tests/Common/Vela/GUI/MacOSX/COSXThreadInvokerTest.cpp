/*
 * Checks how calls handed to a thread invoker run, get refused or are dropped, all on the thread
 * the invoker is bound to. Post queues a call that waits for a pass of the run loop, and the tests
 * make each pass by hand, so they can look at the state before and after it. Invoke on the bound
 * thread runs its command at once. The second argument of both hands the command over: an owned
 * one is deleted by the invoker even when the call is refused or dropped, while one not handed
 * over stays the test's.
 */
#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Runtime.h"
#include "TestCommands.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/System/CMessageLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::GUI::COSXThreadInvoker;
using namespace Platform::Cocoa;

void Pass()
{
    // A single pass, not a loop until idle: the tests tell a call run in this pass from one left
    // for the next.
    RunOnce(kCFRunLoopDefaultMode);
}

// First in the file: it needs the callback class not built yet in this process.
TEST(COSXThreadInvokerTest, CallWhoseCallbackObjectCannotBeMadeAnswersFalseAndDeletesTheCommand)
{
    Vela::Core::CCharString name;
    name.Attach(Vela::GUI::OSXGUIUtils::GetUniqueClassName("COSXThreadInvoker_ObjCCallback"));
    // Once registered, the class would be found and used, and the blocker below could no longer
    // make the call fail.
    if (Vela::GUI::OSXGUIUtils::FindRuntimeClass(name.GetString()) != nullptr)
        GTEST_SKIP() << "the callback class was built by an earlier test of this process";
    // A class allocated and never registered holds the name, so the callback class cannot be built.
    Platform::ObjC::Class* const blocker = Vela::GUI::OSXGUIUtils::AllocateRuntimeClass(name.GetString(), nullptr);
    ASSERT_NE(nullptr, blocker);
    COSXThreadInvoker invoker(GetCurrentThread());
    bool deleted = false;
    auto* const owned = new CRecordingCommand;
    owned->m_Deleted = &deleted;
    CRecordingCommand kept;
    // The refused command is deleted before Post returns; the caller must not touch it after
    // handing it over.
    EXPECT_FALSE(invoker.Post(owned, true));
    EXPECT_TRUE(deleted);
    // Invoke needs the callback object even on the bound thread, where it would otherwise run the
    // command directly.
    EXPECT_FALSE(invoker.Invoke(&kept, false));
    // Shows that a call answered with false left nothing behind in the queue.
    Pass();
    EXPECT_EQ(0, kept.m_Runs.load());
    // Frees the name again, so that later tests in this process can build the callback class.
    Platform::ObjC::DisposeClass(blocker);
}

TEST(COSXThreadInvokerTest, InvokeOnTheBoundThreadRunsBeforeItReturnsAndPostAtTheNextPass)
{
    COSXThreadInvoker invoker(GetCurrentThread());
    std::vector<std::string> log;
    CRecordingCommand invoked(&log, "invoked");
    CRecordingCommand first(&log, "first");
    CRecordingCommand second(&log, "second");
    EXPECT_TRUE(invoker.Post(&first, false));
    EXPECT_TRUE(invoker.Post(&second, false));
    // Made last but run first: Invoke does not wait behind the two posts already queued.
    EXPECT_TRUE(invoker.Invoke(&invoked, false));
    EXPECT_EQ(std::vector<std::string>{"invoked"}, log);
    Pass();
    EXPECT_EQ((std::vector<std::string>{"invoked", "first", "second"}), log);
    // Another pass adds nothing, so the log stays at three entries and each post has run just
    // once.
    Pass();
    EXPECT_EQ(3U, log.size());
}

TEST(COSXThreadInvokerTest, PostedOwnedCommandIsDeletedUnrunWhenTheInvokerGoesFirst)
{
    bool deleted = false;
    auto* const command = new CRecordingCommand;
    command->m_Deleted = &deleted;
    {
        // The inner scope ends the invoker while its call is still queued, with no pass in
        // between.
        COSXThreadInvoker invoker(GetCurrentThread());
        EXPECT_TRUE(invoker.Post(command, true));
    }
    EXPECT_TRUE(deleted);
    // The queued callback object finds no call and only releases itself.
    Pass();
}

TEST(COSXThreadInvokerTest, RefusedCallsAnswerFalseAndDeleteOnlyOwnedCommands)
{
    // One refused call: how the invoker is bound, what it is given, and whether by Post or Invoke.
    struct Case
    {
        char const* m_Name;
        bool m_Bound;
        bool m_Null;
        bool m_Owned;
        bool m_Invoke;
    };
    std::vector<Case> const cases = {
        {"null command, bound, post", true, true, false, false},
        {"null command, bound, invoke", true, true, true, true},
        {"unbound post keeps the command", false, false, false, false},
        {"unbound invoke deletes an owned command", false, false, true, true},
        {"unbound post deletes an owned command", false, false, true, false},
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Name);
        COSXThreadInvoker invoker(current.m_Bound ? GetCurrentThread() : nullptr);
        // Declared before the command, because the command's end writes to this flag.
        bool deleted = false;
        auto command = std::make_unique<CRecordingCommand>();
        command->m_Deleted = &deleted;
        CRecordingCommand* const given = current.m_Null ? nullptr : command.get();
        // The pointer lets go only when the invoker really takes the command. In "null command,
        // bound, invoke" m_Owned is true but nothing is given, so the command stays here and the
        // flag must stay false.
        if (current.m_Owned && given != nullptr)
            command.release();
        bool const answer =
            current.m_Invoke ? invoker.Invoke(given, current.m_Owned) : invoker.Post(given, current.m_Owned);
        EXPECT_FALSE(answer);
        EXPECT_EQ(current.m_Owned && !current.m_Null, deleted);
        Pass();
        // Null here means that the invoker has deleted the command, and its run count can no
        // longer be read.
        if (command != nullptr)
        {
            EXPECT_EQ(0, command->m_Runs.load());
        }
    }
}

TEST(COSXThreadInvokerTest, CommandThatPostsThroughTheSameInvokerRunsItsPostAtTheNextPass)
{
    COSXThreadInvoker invoker(GetCurrentThread());
    std::vector<std::string> log;
    CRecordingCommand inner(&log, "inner");
    CRecordingCommand outer(&log, "outer");
    // This post is made while a pass is running the outer command, so it must neither block nor
    // join that same pass.
    outer.m_Hook = [&invoker, &inner] { EXPECT_TRUE(invoker.Post(&inner, false)); };
    ASSERT_TRUE(invoker.Post(&outer, false));
    Pass();
    EXPECT_EQ(std::vector<std::string>{"outer"}, log);
    Pass();
    EXPECT_EQ((std::vector<std::string>{"outer", "inner"}), log);
}

TEST(COSXThreadInvokerTest, CancelAllDropsPendingCallsAndUnbindingRefusesNewOnes)
{
    COSXThreadInvoker invoker(GetCurrentThread());
    CRecordingCommand command;
    ASSERT_TRUE(invoker.Post(&command, false));
    // Unbinding comes first, so no new call can get in once the pending ones are dropped.
    invoker.SetThread(nullptr);
    invoker.CancelAll();
    EXPECT_FALSE(invoker.Post(&command, false));
    Pass();
    EXPECT_EQ(0, command.m_Runs.load());
    EXPECT_EQ(nullptr, invoker.GetThread());
}

// A dropped call's command goes without the invoker's pending lock: a file job's end, dropped
// as its window closes, hands its turn back to the file worker from its destructor, a post
// that takes the message loop's locks.
TEST(COSXThreadInvokerTest, ADroppedCommandWhoseDestructorPostsToAMessageLoopGoesWithoutThePendingLock)
{
    // The owned command, posted to the invoker, that posts a command to the loop as it goes.
    class CPostingOnDeletion : public Vela::Core::ICommand
    {
    public:
        explicit CPostingOnDeletion(Vela::System::CMessageLoop& loop)
            : m_Loop(loop)
        {
        }
        // The loop must accept the post, so it has to outlive this command: the test declares the
        // loop before the invoker that holds the command.
        ~CPostingOnDeletion() override { EXPECT_TRUE(m_Loop.Post(new CRecordingCommand, true)); }
        void Execute() override { ADD_FAILURE() << "a dropped call ran"; }

    private:
        Vela::System::CMessageLoop& m_Loop;
    };
    struct Case
    {
        char const* name;
        // Takes the owning pointer by reference, so that one case can end the invoker and the
        // other can keep it alive.
        std::function<void(std::unique_ptr<COSXThreadInvoker>&)> drop;
    };
    Case const cases[] = {
        {"CancelAll", [](std::unique_ptr<COSXThreadInvoker>& invoker) { invoker->CancelAll(); }},
        {"the invoker's end", [](std::unique_ptr<COSXThreadInvoker>& invoker) { invoker.reset(); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Never started: its posts wait in its queue and go with it.
        Vela::System::CMessageLoop loop;
        auto invoker = std::make_unique<COSXThreadInvoker>(GetCurrentThread());
        ASSERT_TRUE(invoker->Post(new CPostingOnDeletion(loop), true));
        c.drop(invoker);
        // With CancelAll the invoker is still alive here, and a call left pending would run now
        // and report a failure in Execute.
        Pass();
    }
}
}
}
}
