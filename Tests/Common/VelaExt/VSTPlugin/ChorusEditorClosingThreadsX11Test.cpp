// The built chorus plug-ins' effects closed on host worker threads with their editors open in
// X11 windows of the test host, while the host's GUI thread waits for the workers or goes on
// without idling the editors (a host that shuts a project down, a host that stopped idling
// once its last editors closed): each close waits for no idle call.
#include "CHostedChorus.h"
#include "ChorusProducts.h"

#include "Support/RequireX11Display.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using VSTTestHost::CEditorWindow;
using VSTTestHost::CHostedPlugin;

// A project's worth of editors.
int constexpr kEffects = 16;
// How long a test idles an editor for it to show.
int constexpr kShowMilliseconds = 5000;
// How long the GUI thread, which makes no idle call for the closing effects, gives the workers'
// closes before it calls the process failed: a close that waits for an idle call would never
// return. Far above the closes of a loaded machine under the sanitizers (about a second each
// there); their speed is no concern of this test.
auto constexpr kCloseWatchdog = std::chrono::seconds(60);

using CClock = std::chrono::steady_clock;

class ChorusEditorClosingThreadsX11Test : public CHostedChorus
{
protected:
    void SetUp() override { VELA_REQUIRE_X11_DISPLAY(); }

    // The effects of the library with their editors open and shown, in windows of this thread.
    bool OpenEditors(char const* library, std::vector<CHostedPlugin*>& plugins,
                     std::vector<std::unique_ptr<CEditorWindow>>& editors)
    {
        for (int i = 0; i < kEffects; ++i)
        {
            CHostedPlugin* const plugin = Load(library);
            if (plugin == nullptr)
                return false;
            plugins.push_back(plugin);
            editors.push_back(std::make_unique<CEditorWindow>(*plugin));
            CEditorWindow& editor = *editors.back();
            std::string error;
            if (!editor.Open(error))
            {
                ADD_FAILURE() << error;
                return false;
            }
            if (!editor.Idle(kShowMilliseconds, [&] { return editor.GetWindow()->CountChildren() == 1; }))
            {
                ADD_FAILURE() << "editor " << i << " did not show";
                return false;
            }
        }
        return true;
    }
};

// A host shuts a project down on its worker threads (one, or two at once) with every editor
// open: its GUI thread waits for the workers, goes on with its own windows without idling the
// editors, or idles the editor of another project, a pass after another. Each effect's close
// returns without waiting for an idle call, two workers take turns, and every editor has left
// its host window.
TEST_F(ChorusEditorClosingThreadsX11Test, EffectsWithOpenEditorsClosedOnWorkerThreadsWaitForNoIdleCall)
{
    enum class EGUIThread
    {
        kWaits,
        kGoesOn,
        kIdlesAnother
    };
    struct Case
    {
        char const* m_Name;
        int m_Workers;
        EGUIThread m_GUIThread;
    };
    Case const cases[] = {
        {"one worker, the GUI thread waits for it", 1, EGUIThread::kWaits},
        {"two workers, the GUI thread waits for them", 2, EGUIThread::kWaits},
        {"two workers, the GUI thread has stopped idling the editors", 2, EGUIThread::kGoesOn},
        {"two workers, the GUI thread idles another editor", 2, EGUIThread::kIdlesAnother},
    };
    for (CChorusProduct const& product : kChorusProducts)
    {
        // The other project's editor, open through every case.
        CHostedPlugin* const other = Load(product.path);
        ASSERT_NE(nullptr, other);
        CEditorWindow otherEditor(*other);
        std::string error;
        ASSERT_TRUE(otherEditor.Open(error)) << error;
        for (Case const& current : cases)
        {
            SCOPED_TRACE(std::string(product.name) + ", " + current.m_Name);
            std::vector<CHostedPlugin*> plugins;
            std::vector<std::unique_ptr<CEditorWindow>> editors;
            ASSERT_TRUE(OpenEditors(product.path, plugins, editors));

            std::vector<CClock::duration> closeTimes(plugins.size());
            std::atomic<int> workersDone{0};
            CClock::time_point const start = CClock::now();
            std::vector<std::thread> workers;
            for (int worker = 0; worker < current.m_Workers; ++worker)
            {
                workers.emplace_back(
                    [&, worker]
                    {
                        for (std::size_t i = worker; i < plugins.size(); i += current.m_Workers)
                        {
                            CClock::time_point const before = CClock::now();
                            plugins[i]->Close();
                            closeTimes[i] = CClock::now() - before;
                        }
                        ++workersDone;
                    });
            }
            // The GUI thread waits for the workers, or its own windows go on, the editors' windows
            // among them, without an idle call for the closing effects.
            auto const limit = CClock::now() + kCloseWatchdog;
            while (workersDone.load() < current.m_Workers && CClock::now() < limit)
            {
                if (current.m_GUIThread != EGUIThread::kWaits)
                {
                    for (std::unique_ptr<CEditorWindow> const& editor : editors)
                        editor->GetWindow()->Flush();
                }
                if (current.m_GUIThread == EGUIThread::kIdlesAnother)
                    otherEditor.IdleOnce();
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // A close still waiting holds its worker for good, and an idle call now could enter an
            // effect that is closing: the process ends here rather than hang.
            if (workersDone.load() < current.m_Workers)
            {
                std::cerr << product.name << ", " << current.m_Name << ": the closes did not return within "
                          << kCloseWatchdog.count() << " s without an idle call\n";
                std::abort();
            }
            for (std::thread& worker : workers)
                worker.join();
            CClock::duration const total = CClock::now() - start;

            // The figures, for a look at a run: they vary with the machine's load and assert nothing.
            CClock::duration const longest = *std::max_element(closeTimes.begin(), closeTimes.end());
            auto const toMilliseconds = [](CClock::duration time)
            { return std::chrono::duration_cast<std::chrono::duration<double, std::milli>>(time).count(); };
            std::cout << "[ closes   ] " << product.name << ", " << current.m_Name << ": longest "
                      << toMilliseconds(longest) << " ms, all " << toMilliseconds(total) << " ms\n";
            // Every editor left its host window in its effect's close, no idle call since.
            for (std::size_t i = 0; i < plugins.size(); ++i)
            {
                SCOPED_TRACE(i);
                editors[i]->GetWindow()->Flush();
                EXPECT_EQ(0, editors[i]->GetWindow()->CountChildren());
            }
        }
        // The other project's editor lived on through the closes.
        EXPECT_TRUE(otherEditor.Idle(kShowMilliseconds, [&] { return otherEditor.GetWindow()->CountChildren() == 1; }));
        otherEditor.Close();
        other->Close();
    }
}
}
}
