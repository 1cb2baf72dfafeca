// The built chorus plug-ins with a host that takes its own lock in its callback (a host that
// looks up the calling effect's record in its list) and holds it on a worker thread across its
// calls of the effects, while its GUI thread idles an editor whose knob the user turns: no
// thread of the plug-in calls the host while it holds a lock that the worker waits for.
#include "CChorusEditorX11Fixture.h"
#include "CHostLock.h"

#include "Platform/VST2/AudioMasterOpcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;

// How long the host's callback waits for its lock before it reports a deadlock and goes on
// without it (so that the test ends when the fault returns): far longer than any call of the
// worker takes, also under the sanitizers on a loaded machine.
auto constexpr kDeadlockBound = std::chrono::seconds(10);
// How long the worker waits for the user's turn to reach the host.
auto constexpr kTurnBound = std::chrono::seconds(20);

bool IsEdit(VSTTestHost::CHostCall const& call)
{
    return call.opcode == Platform::VST2::audioMasterBeginEdit || call.opcode == Platform::VST2::audioMasterEndEdit ||
           call.opcode == Platform::VST2::audioMasterAutomate;
}

class ChorusEditorHostLockThreadsX11Test : public CChorusEditorX11Fixture
{
};

// The worker takes the host's lock, waits for the first edit call of the user's turn of the
// knob to enter the host's callback on the GUI thread, and calls an effect with the lock held:
// it closes another effect of the library, whose editor is open on the GUI thread too (that
// close waits for the image's GUI lock), closes the edited effect itself, or takes or sets its
// state. The callback then gets the lock, the worker's call returns, and the edit reaches the
// host unless the edited effect went.
TEST_F(ChorusEditorHostLockThreadsX11Test, AWorkerHoldingTheHostsLockCallsAnEffectWhileAnEditorCallsTheHostBackIntoIt)
{
    enum class EWorker
    {
        kClosesAnother,
        kClosesTheEdited,
        kTakesTheState,
        kSetsTheState
    };
    struct Case
    {
        char const* m_Name;
        EWorker m_Worker;
    };
    Case const cases[] = {
        {"the worker closes another effect", EWorker::kClosesAnother},
        {"the worker closes the edited effect", EWorker::kClosesTheEdited},
        {"the worker takes the edited effect's state", EWorker::kTakesTheState},
        {"the worker sets the edited effect's state", EWorker::kSetsTheState},
    };
    for (std::string const& copy : CopyWithTestSkin())
    {
        for (Case const& current : cases)
        {
            SCOPED_TRACE(copy + ", " + current.m_Name);
            CHostedPlugin* const edited = Load(copy.c_str());
            CHostedPlugin* const other = Load(copy.c_str());
            ASSERT_NE(nullptr, edited);
            ASSERT_NE(nullptr, other);
            std::vector<char> const state = edited->GetChunk(false);
            CEditorWindow otherEditor(*other);
            ASSERT_TRUE(OpenShowingTheSkin(otherEditor));
            CEditorWindow editor(*edited);
            ASSERT_TRUE(OpenShowingTheSkin(editor));
            int knobX = -1;
            int knobY = -1;
            ASSERT_TRUE(FindColour(editor, kKnobGrey, knobX, knobY));
            knobX += kKnobSize / 2;
            knobY += kKnobSize / 2;
            edited->Host().ClearRecords();

            CHostLock hostLock;
            std::promise<void> turnReachedHost;
            std::atomic<bool> turnSeen{false};
            std::atomic<bool> deadlocked{false};
            auto const callback = [&](VSTTestHost::CHostCall const& call)
            {
                if (!IsEdit(call))
                    return;
                if (!turnSeen.exchange(true))
                    turnReachedHost.set_value();
                if (!hostLock.Pass(kDeadlockBound))
                    deadlocked.store(true);
            };
            edited->Host().SetReaction(callback);
            other->Host().SetReaction(callback);

            std::atomic<bool> workerDone{false};
            std::thread worker(
                [&]
                {
                    {
                        std::lock_guard<CHostLock> const lock(hostLock);
                        if (turnReachedHost.get_future().wait_for(kTurnBound) != std::future_status::ready)
                            ADD_FAILURE() << "the turn of the knob never reached the host";
                        else if (current.m_Worker == EWorker::kClosesAnother)
                            other->Close();
                        else if (current.m_Worker == EWorker::kClosesTheEdited)
                            edited->Close();
                        else if (current.m_Worker == EWorker::kTakesTheState)
                            EXPECT_FALSE(edited->GetChunk(false).empty());
                        else
                            EXPECT_EQ(1, edited->SetChunk(state, false));
                    }
                    workerDone.store(true);
                });
            // The user presses the knob and turns it while the worker holds the host's lock.
            Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
            window.MovePointer(knobX, knobY);
            editor.Idle(30);
            window.SetButton(1, true);
            for (int up = 5; !workerDone.load(); up = up % 30 + 5)
            {
                window.MovePointer(knobX, knobY - up);
                editor.IdleOnce();
            }
            worker.join();
            window.SetButton(1, false);
            editor.Idle(50);

            EXPECT_FALSE(deadlocked.load()) << "the host's callback waited for its lock held by the worker";
            if (current.m_Worker != EWorker::kClosesTheEdited)
            {
                std::vector<VstInt32> const edits = EditCalls(*edited, kWet);
                // A state set meanwhile ends the edit; the GUI thread sends its end at its next
                // pass, after the turn's values that it sent before. A turn that goes on after the
                // set is a new edit of its own, begun and ended.
                ASSERT_FALSE(edits.empty());
                EXPECT_EQ(Platform::VST2::audioMasterEndEdit, edits.back());
                int open = 0;
                for (VstInt32 const edit : edits)
                {
                    if (edit == Platform::VST2::audioMasterBeginEdit)
                        EXPECT_EQ(0, open++) << "an edit begun inside another";
                    else if (edit == Platform::VST2::audioMasterEndEdit)
                        EXPECT_EQ(1, open--) << "an edit ended that was not begun";
                    else
                        EXPECT_EQ(1, open) << "a value outside an edit";
                }
                int const begins =
                    static_cast<int>(std::count(edits.begin(), edits.end(), Platform::VST2::audioMasterBeginEdit));
                EXPECT_EQ(current.m_Worker == EWorker::kSetsTheState ? begins : 1, begins);
                EXPECT_GE(2, begins);
            }
            editor.Close();
            otherEditor.Close();
            edited->Close();
            other->Close();
        }
    }
}
}
}
