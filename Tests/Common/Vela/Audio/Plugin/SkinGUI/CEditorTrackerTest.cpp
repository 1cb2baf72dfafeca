/*
 * Checks how a step finds out whether the editor it began in is still there. The step remembers
 * the connection number; the editor counts as gone when it is closed or when Connect() was called
 * since. CLock holds the GUI lock for its scope and answers that question, and RunUnlocked() runs
 * a step without the lock and then returns such a CLock.
 */
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CEditorTracker;

TEST(CEditorTrackerTest, AStepFindsTheEditorGoneOnceItClosedOrWasConnectedAnew)
{
    struct Case
    {
        char const* name;
        std::function<void(CEditorTracker&)> meanwhile;
        bool gone;
    };
    Case const cases[] = {
        {"nothing happened", [](CEditorTracker&) {}, false},
        {"closed", [](CEditorTracker& tracker) { tracker.SetOpen(false); }, true},
        {"connected anew", [](CEditorTracker& tracker) { tracker.Connect(); }, true},
        // Another editor opened over the new connection is not the one the step began in.
        {"closed and opened again",
         [](CEditorTracker& tracker)
         {
             // The tracker ends up open, so the open state alone would say the editor is there;
             // only the remembered number tells the two apart.
             tracker.SetOpen(false);
             tracker.Connect();
             tracker.SetOpen(true);
         },
         true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::System::CCriticalSection editorLock{Platform::Locks::ELock::Editor};
        CEditorTracker tracker(editorLock);
        tracker.Connect();
        tracker.SetOpen(true);
        // Taken after Connect(), since a number from before it would count as gone at once.
        int const connection = tracker.GetConnection();
        c.meanwhile(tracker);
        EXPECT_EQ(c.gone, tracker.IsGone(connection));
        // The answer must be the same whether it is asked directly or through the lock.
        CEditorTracker::CLock const lock(tracker, connection);
        EXPECT_EQ(c.gone, lock.IsEditorGone());
    }
}

// Tells whether the lock is free for others. The try runs on a second thread, as a try by the
// holder itself would not show whether others are kept out.
bool TryFromAnotherThread(Vela::System::CCriticalSection& editorLock)
{
    // The async policy forces a new thread; a deferred call would run inside get() on the calling
    // thread.
    return std::async(std::launch::async,
                      [&]
                      {
                          bool const taken = editorLock.TryLock();
                          // Given back on the thread that took it, so the probe leaves the lock as
                          // it found it.
                          if (taken)
                              editorLock.Unlock();
                          return taken;
                      })
        .get();
}

TEST(CEditorTrackerTest, ItsLockHoldsTheGUILockForItsScope)
{
    Vela::System::CCriticalSection editorLock{Platform::Locks::ELock::Editor};
    CEditorTracker tracker(editorLock);
    auto const tryFromAnotherThread = [&] { return TryFromAnotherThread(editorLock); };
    {
        // The lock is taken even when the editor is gone, so a holder has to ask IsEditorGone()
        // before it touches the editor.
        CEditorTracker::CLock const lock(tracker, tracker.GetConnection());
        EXPECT_TRUE(lock.IsEditorGone()) << "never opened";
        EXPECT_FALSE(tryFromAnotherThread());
    }
    EXPECT_TRUE(tryFromAnotherThread());
}

TEST(CEditorTrackerTest, AnUnlockedStepRunsWithoutTheGUILockAndTellsWhetherTheEditorSurvivedIt)
{
    struct Case
    {
        char const* name;
        std::function<void(CEditorTracker&)> step;
        bool gone;
    };
    Case const cases[] = {
        {"the editor stays", [](CEditorTracker&) {}, false},
        {"the step closes it", [](CEditorTracker& tracker) { tracker.SetOpen(false); }, true},
        {"the step connects anew", [](CEditorTracker& tracker) { tracker.Connect(); }, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::System::CCriticalSection editorLock{Platform::Locks::ELock::Editor};
        CEditorTracker tracker(editorLock);
        // Opening is enough here: the number a tracker has before its first Connect() is valid
        // too.
        tracker.SetOpen(true);
        bool takenDuringStep = false;
        CEditorTracker::CLock const lock = tracker.RunUnlocked(tracker.GetConnection(),
                                                               [&]
                                                               {
                                                                   // Written by the step and read right after the call,
                                                                   // which therefore returns only once the step has
                                                                   // run.
                                                                   takenDuringStep = TryFromAnotherThread(editorLock);
                                                                   c.step(tracker);
                                                               });
        EXPECT_TRUE(takenDuringStep);
        EXPECT_EQ(c.gone, lock.IsEditorGone());
        EXPECT_FALSE(TryFromAnotherThread(editorLock)) << "held after the step";
    }
}
}
}
