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
// A close that waited for an idle call that never comes would take its whole wait: this bound
// is far above a release of the views, also under the sanitizers on a loaded machine, and far
// below such a wait.
auto constexpr kCloseBound = std::chrono::milliseconds(1000);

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
            // The host's own windows go on, the editors' windows among them, without an idle call
            // for the closing effects.
            auto const limit = CClock::now() + std::chrono::seconds(60);
            while (current.m_GUIThread != EGUIThread::kWaits && workersDone.load() < current.m_Workers &&
                   CClock::now() < limit)
            {
                for (std::unique_ptr<CEditorWindow> const& editor : editors)
                    editor->GetWindow()->Flush();
                if (current.m_GUIThread == EGUIThread::kIdlesAnother)
                    otherEditor.IdleOnce();
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            for (std::thread& worker : workers)
                worker.join();
            CClock::duration const total = CClock::now() - start;

            CClock::duration const longest = *std::max_element(closeTimes.begin(), closeTimes.end());
            auto const toMilliseconds = [](CClock::duration time)
            { return std::chrono::duration_cast<std::chrono::duration<double, std::milli>>(time).count(); };
            std::cout << "[ closes   ] " << product.name << ", " << current.m_Name << ": longest "
                      << toMilliseconds(longest) << " ms, all " << toMilliseconds(total) << " ms\n";
            for (std::size_t i = 0; i < plugins.size(); ++i)
            {
                SCOPED_TRACE(i);
                EXPECT_LT(closeTimes[i], kCloseBound);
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
