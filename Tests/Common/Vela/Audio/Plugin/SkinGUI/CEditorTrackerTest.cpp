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
             tracker.SetOpen(false);
             tracker.Connect();
             tracker.SetOpen(true);
         },
         true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::System::CCriticalSection guiLock;
        CEditorTracker tracker(guiLock);
        tracker.Connect();
        tracker.SetOpen(true);
        int const connection = tracker.GetConnection();
        c.meanwhile(tracker);
        EXPECT_EQ(c.gone, tracker.IsGone(connection));
        CEditorTracker::CLock const lock(tracker, connection);
        EXPECT_EQ(c.gone, lock.IsEditorGone());
    }
}

TEST(CEditorTrackerTest, ItsLockHoldsTheGUILockForItsScope)
{
    Vela::System::CCriticalSection guiLock;
    CEditorTracker tracker(guiLock);
    auto const tryFromAnotherThread = [&]
    {
        return std::async(std::launch::async,
                          [&]
                          {
                              bool const taken = guiLock.TryLock();
                              if (taken)
                                  guiLock.Unlock();
                              return taken;
                          })
            .get();
    };
    {
        CEditorTracker::CLock const lock(tracker, tracker.GetConnection());
        EXPECT_TRUE(lock.IsEditorGone()) << "never opened";
        EXPECT_FALSE(tryFromAnotherThread());
    }
    EXPECT_TRUE(tryFromAnotherThread());
}
}
}
