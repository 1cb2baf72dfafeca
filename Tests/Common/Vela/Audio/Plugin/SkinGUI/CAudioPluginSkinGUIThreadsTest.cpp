#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/FileText.h"
#include "Support/NotificationCounter.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXMessageBoxes.h"

#include "ControlSetupTesting.h"
#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"
#include "SkinGUIWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin::Testing;
using Vela::Testing::CNotificationCounter;

// A proxy of the skin model that only remembers whether it may publish, and how often it was
// told.
class CProbeProxy : public Vela::AppEngine::ModelObjects::CConstParamProxy
{
public:
    Vela::Core::IEventProvider& GetValueChangedEventProvider() override
    {
        return m_Real.GetValueChangedEventProvider();
    }
    double GetValue() const override { return m_Real.GetValue(); }
    Vela::DataModel::IConstObjectInfo const& GetObjectInfo() const override { return m_Real.GetObjectInfo(); }
    Vela::DataModel::Objects::IConstParamInfo const& GetInfo() const override { return m_Real.GetInfo(); }
    Vela::Core::IEventProvider& GetBeginCaptureEventProvider() override
    {
        return m_Real.GetBeginCaptureEventProvider();
    }
    Vela::Core::IEventProvider& GetEndCaptureEventProvider() override { return m_Real.GetEndCaptureEventProvider(); }
    bool IsCaptured() const override { return m_Real.IsCaptured(); }
    void UpdateValue() override {}
    void SetUpdateEnabled(bool enabled) override
    {
        updateEnabled = enabled;
        ++switches;
    }

    std::atomic<bool> updateEnabled{true};
    std::atomic<int> switches{0};

private:
    Vela::DataModel::Objects::CCaptureParam m_Real;
};

// The clock the GUI thread's timers read, stepped by the test.
std::atomic<std::uint64_t> s_Nanoseconds{1'000'000'000};

std::uint64_t ReadClock()
{
    return s_Nanoseconds.load();
}

// Runs the body on a thread of its own, as a host's thread calls the plug-in, while this (the
// GUI) thread turns its run loop in the mode, until the body returned or the wait limit passed;
// true when it returned.
bool RunWhileTurning(std::function<void()> body, Platform::Cocoa::RunLoopModes mode)
{
    std::packaged_task<void()> task(std::move(body));
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    auto const limit = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
    while (done.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < limit)
        Platform::Cocoa::RunOnce(mode);
    bool const returned = done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    thread.join();
    return returned;
}

class CAudioPluginSkinGUIThreadsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, windowSystem);
        Platform::Cocoa::SetTickSource(&ReadClock);
    }
    void TearDown() override
    {
        windowSystem->ResetAlerts();
        Platform::Cocoa::SetTickSource(nullptr);
    }

    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CHostWindow host{100.0};
    CFakeEngine engine;
    CTestSkinGUI gui;
};

// The GUI thread builds and destroys the skin without the editor lock: a load on another thread
// leaves the skin model, its proxies included, to the GUI thread, which suspends it.
TEST_F(CAudioPluginSkinGUIThreadsTest, AStateLoadFromAWorkerLeavesTheSkinModelToTheGUIThreadWhichSuspendsIt)
{
    gui.SetConnections(&engine.connections);
    ASSERT_TRUE(gui.Open(host.GetView()));
    Vela::AppEngine::ISkinModel& model = gui.GetSkinModel();
    ASSERT_TRUE(model.IsEnabled());
    auto* const proxy = new CProbeProxy();
    ASSERT_TRUE(model.AddConstParamProxy("probe", proxy, 1, true));

    CWorker begin;
    ASSERT_TRUE(begin.Run([this] { gui.BeginStateLoad(); }));
    EXPECT_EQ(0, proxy->switches.load());
    EXPECT_TRUE(model.IsEnabled());
    Pump();
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_TRUE(proxy->updateEnabled);

    CWorker end;
    ASSERT_TRUE(end.Run([this] { gui.EndStateLoad(); }));
    EXPECT_FALSE(model.IsEnabled());
    Pump();
    EXPECT_TRUE(model.IsEnabled());
}

TEST_F(CAudioPluginSkinGUIThreadsTest, PresetChangesFromAWorkerWithinOneTickReadTheNameOnce)
{
    gui.SetConnections(&engine.connections);
    ASSERT_TRUE(gui.Open(host.GetView()));
    CNotificationCounter renamed(gui.GetPresetStatus().GetNameChangedEvent());
    int const reads = engine.presets.nameReads;

    CWorker worker;
    ASSERT_TRUE(worker.Run(
        [this]
        {
            for (int i = 1; i <= 5; ++i)
                engine.presets.Select("Preset " + std::to_string(i));
        }));
    s_Nanoseconds += 60'000'000;
    Pump();
    EXPECT_EQ(reads + 1, engine.presets.nameReads);
    EXPECT_STREQ("Preset 5", gui.GetPresetStatus().GetName());
    EXPECT_EQ(1, renamed.GetCount());

    // No change, no read.
    s_Nanoseconds += 60'000'000;
    Pump();
    EXPECT_EQ(reads + 1, engine.presets.nameReads);
}

// The history's listeners are the editor's: while the editor shows, the restart after a host's
// load waits for its thread, or for the next Open when the editor closes first; with the editor
// closed it is done at once, unless the history holds no step that an Undo could reach: the next
// Open then makes it, and the load costs no snapshot. Restarts asked before the GUI thread's turn
// are one restart there, at the state of the last load: a host loading back to back never buries
// that thread under them.
TEST_F(CAudioPluginSkinGUIThreadsTest, AHistoryRestartFromAWorkerEmptiesTheHistoryOnTheEditorsThreadWhileItShows)
{
    enum class EEditor
    {
        Shown,
        Closed,
        ClosedWithoutSteps,
        ClosedBeforeItsTurn
    };
    struct Case
    {
        char const* what;
        EEditor editor;
        int restarts;
    };
    Case const cases[] = {
        {"while the editor shows", EEditor::Shown, 1},
        {"with the editor closed", EEditor::Closed, 1},
        {"with the editor closed and no step to undo", EEditor::ClosedWithoutSteps, 1},
        {"while the editor shows, closed before the restart's turn", EEditor::ClosedBeforeItsTurn, 1},
        {"three while the editor shows", EEditor::Shown, 3},
        {"three with the editor closed and no step to undo", EEditor::ClosedWithoutSteps, 3},
        {"three while the editor shows, closed before their turn", EEditor::ClosedBeforeItsTurn, 3},
    };
    gui.SetConnections(&engine.connections);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool const closed = c.editor == EEditor::Closed || c.editor == EEditor::ClosedWithoutSteps;
        if (!closed)
        {
            ASSERT_TRUE(gui.Open(host.GetView()));
        }
        engine.history.canUndo = c.editor != EEditor::ClosedWithoutSteps;
        int const clears = engine.history.clears;
        int const saves = engine.history.saves;
        int const updates = engine.history.updates;
        CWorker worker;
        std::thread::id workerThread;
        ASSERT_TRUE(worker.Run(
            [&]
            {
                workerThread = std::this_thread::get_id();
                for (int restart = 0; restart < c.restarts; ++restart)
                    gui.RestartHistory();
            }));
        if (c.editor == EEditor::Closed)
        {
            // Emptied, then the present state as its first snapshot.
            EXPECT_EQ(clears + c.restarts, engine.history.clears);
            EXPECT_EQ(saves + c.restarts, engine.history.saves);
            EXPECT_EQ(workerThread, engine.history.clearedOn);
            continue;
        }
        EXPECT_EQ(clears, engine.history.clears);
        EXPECT_EQ(saves, engine.history.saves);
        if (c.editor == EEditor::ClosedWithoutSteps)
        {
            // In place of the current snapshot's update.
            ASSERT_TRUE(gui.Open(host.GetView()));
            EXPECT_EQ(updates, engine.history.updates);
        }
        if (c.editor == EEditor::ClosedBeforeItsTurn)
        {
            gui.Close();
            Pump();
            EXPECT_EQ(clears, engine.history.clears);
            ASSERT_TRUE(gui.Open(host.GetView()));
            EXPECT_EQ(updates, engine.history.updates);
        }
        Pump();
        EXPECT_EQ(clears + 1, engine.history.clears);
        EXPECT_EQ(saves + 1, engine.history.saves);
        EXPECT_EQ(std::this_thread::get_id(), engine.history.clearedOn);
        gui.Close();
    }
}

// Open shows no box for a skin that fails; the skin chain that the user starts still does.
TEST_F(CAudioPluginSkinGUIThreadsTest, AStateLoadFromAWorkerDoesNotWaitForABoxOfTheUsersSkinChoice)
{
    gui.GetSkinWindow().SetShowReport(true);
    engine.settings.SetSkinFile(engine.brokenSkin.c_str());
    gui.SetConnections(&engine.connections);
    EXPECT_TRUE(gui.Open(host.GetView()));
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    CWorker worker;
    bool returned = false;
    windowSystem->ScriptAlerts({LoadStateFromWorkerInBox(worker, gui, returned), Platform::Cocoa::PressAlertButton(0)});

    EXPECT_EQ(std::optional<bool>(true), Vela::Audio::Plugin::Testing::RunSkinLoad(gui));
    worker.Join();
    // The parse report, then the fallback's own box; the factory default skin loads.
    ASSERT_EQ(2u, windowSystem->GetAlerts().size());
    EXPECT_TRUE(returned);
    EXPECT_EQ(1, engine.history.updates);
}

TEST_F(CAudioPluginSkinGUIThreadsTest, AStateLoadFromAWorkerDoesNotWaitForTheFallbacksBoxOrDialog)
{
    gui.GetSkinWindow().SetShowReport(false);
    engine.settings.SetSkinFile(engine.brokenSkin.c_str());
    gui.SetConnections(&engine.connections);
    EXPECT_TRUE(gui.Open(host.GetView()));
    CWorker inBox;
    CWorker inDialog;
    bool returnedInBox = false;
    bool returnedInDialog = false;
    windowSystem->ScriptAlerts(
        {LoadStateFromWorkerInBox(inBox, gui, returnedInBox), Platform::Cocoa::PressAlertButton(0)});
    gui.GetSkinLoader().SetFileChooser(
        [&](Vela::Audio::Plugin::CAudioPluginSkinGUI::CFileChoice const&,
            Vela::Audio::Plugin::CAudioPluginSkinGUI::CFileChosen chosen)
        {
            returnedInDialog = inDialog.Run([this] { LoadState(gui); });
            chosen(engine.goodSkin.c_str());
        });

    EXPECT_EQ(std::optional<bool>(true), Vela::Audio::Plugin::Testing::RunSkinLoad(gui));
    inBox.Join();
    inDialog.Join();
    EXPECT_TRUE(returnedInBox);
    EXPECT_TRUE(returnedInDialog);
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
}

TEST_F(CAudioPluginSkinGUIThreadsTest, ADisconnectionFromAWorkerDuringAFallbackBoxOrDialogStopsTheFallback)
{
    struct Case
    {
        char const* name;
        // The box (from 0) or, with -1, the dialog during which the worker disconnects.
        int box;
        std::vector<std::string> answers;
        std::size_t boxes;
        std::size_t dialogs;
    };
    Case const cases[] = {
        {"the first box", 0, {}, 1, 0},
        // The file chosen meanwhile is not built.
        {"the dialog", -1, {engine.goodSkin}, 1, 1},
        {"the box after a failed choice", 1, {engine.brokenSkin, engine.goodSkin}, 2, 1},
    };
    gui.GetSkinWindow().SetShowReport(false);
    engine.settings.SetSkinFile(engine.brokenSkin.c_str());
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        windowSystem->ResetAlerts();
        gui.SetConnections(&engine.connections);
        CWorker worker;
        bool returned = false;
        // The skin that showed stands in behind the chain's boxes: its end waits for this thread.
        auto const disconnect = [&] { returned = worker.RunWithPasses([this] { gui.SetConnections(nullptr); }); };
        std::vector<Platform::Cocoa::AlertScriptEntry> script(c.box > 0 ? c.box : 0,
                                                              Platform::Cocoa::PressAlertButton(0));
        if (c.box >= 0)
            script.push_back(Platform::Cocoa::ActInAlert(
                [&](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::AlertContent const&) { disconnect(); }));
        windowSystem->ScriptAlerts(script);
        std::size_t dialogs = 0;
        gui.GetSkinLoader().SetFileChooser(
            [&](Vela::Audio::Plugin::CAudioPluginSkinGUI::CFileChoice const&,
                Vela::Audio::Plugin::CAudioPluginSkinGUI::CFileChosen chosen)
            {
                if (c.box < 0)
                    disconnect();
                chosen(c.answers.at(dialogs++).c_str());
            });

        ASSERT_TRUE(gui.Open(host.GetView()));
        ASSERT_TRUE(windowSystem->GetAlerts().empty());
        EXPECT_EQ(std::nullopt, Vela::Audio::Plugin::Testing::RunSkinLoad(gui));
        worker.Join();
        EXPECT_TRUE(returned);
        EXPECT_EQ(c.boxes, windowSystem->GetAlerts().size());
        EXPECT_EQ(c.dialogs, dialogs);
        EXPECT_EQ(nullptr, gui.GetNativeView());
        EXPECT_FALSE(gui.GetSkinWindow().IsLoaded());
        EXPECT_EQ(engine.brokenSkin, std::string(gui.GetSkinLoader().GetCurrentSkinFile().GetString()));
        gui.Close();
    }
}

TEST_F(CAudioPluginSkinGUIThreadsTest, ADisconnectionFromAWorkerDuringABoxStopsTheUsersSkinChoiceAfterIt)
{
    engine.settings.SetSkinFile(engine.brokenSkin.c_str());
    gui.SetConnections(&engine.connections);
    EXPECT_TRUE(gui.Open(host.GetView()));
    EXPECT_EQ(1, engine.history.updates);
    CWorker worker;
    bool returned = false;
    windowSystem->ScriptAlerts(
        {Platform::Cocoa::ActInAlert([&](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::AlertContent const&)
                                     { returned = worker.RunWithPasses([this] { gui.SetConnections(nullptr); }); }),
         Platform::Cocoa::PressAlertButton(0)});

    EXPECT_EQ(std::nullopt, Vela::Audio::Plugin::Testing::RunSkinLoad(gui));
    worker.Join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(nullptr, gui.GetNativeView());
    EXPECT_EQ(1, engine.history.updates);
    EXPECT_EQ(0, engine.history.undoEvents.GetSubscriptions());

    // The host closes the emptied editor and opens it again.
    gui.Close();
    EXPECT_TRUE(gui.Open(host.GetView()));
    EXPECT_NE(nullptr, gui.GetNativeView());
}

TEST_F(CAudioPluginSkinGUIThreadsTest, ADisconnectionFromAWorkerUnloadsTheSkinOnTheGUIThread)
{
    struct Case
    {
        char const* name;
        // Whether the GUI thread waits in a message box meanwhile, and whether that box runs
        // in a command of the editor's invoker (as a deferred action's box does).
        bool inBox;
        bool inCommand;
    };
    Case const cases[] = {
        {"an idle GUI thread", false, false},
        {"a message box", true, false},
        {"a message box of a deferred action", true, true},
    };
    std::thread::id const guiThread = std::this_thread::get_id();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        windowSystem->ResetAlerts();
        gui.SetConnections(&engine.connections);
        ASSERT_TRUE(gui.Open(host.GetView()));
        ASSERT_TRUE(gui.GetSkinWindow().IsLoaded());
        // The model's queue and the MIDI controller's proxy run on the GUI thread's timers.
        ASSERT_NE(nullptr, gui.GetSkinModel().GetAllObjects().Find("midi.last_message"));
        std::thread::id unloadedOn;
        Vela::Testing::CFunctionCommand recordUnload(
            [&]
            {
                if (!gui.GetSkinWindow().IsLoaded())
                    unloadedOn = std::this_thread::get_id();
            });
        gui.GetSkinWindow().GetLoadedChangedEvent().AddCommand(&recordUnload);

        auto const disconnect = [this] { gui.SetConnections(nullptr); };
        bool returned = false;
        if (c.inBox)
        {
            windowSystem->ScriptAlerts(
                {Platform::Cocoa::ActInAlert(
                     [&](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::AlertContent const&)
                     { returned = RunWhileTurning(disconnect, Platform::Cocoa::NSModalPanelRunLoopMode); }),
                 Platform::Cocoa::PressAlertButton(0)});
            auto const showBox = [] { Vela::GUI::OSXGUIUtils::ShowInformationAlert(nullptr, "Busy", "Information"); };
            if (c.inCommand)
            {
                ASSERT_TRUE(
                    gui.GetIsolationView().GetThreadInvoker().Post(new Vela::Testing::CFunctionCommand(showBox), true));
                Pump();
            }
            else
            {
                showBox();
            }
            EXPECT_EQ(1u, windowSystem->GetAlerts().size());
        }
        else
        {
            returned = RunWhileTurning(disconnect, Platform::Cocoa::kCFRunLoopDefaultMode);
        }
        gui.GetSkinWindow().GetLoadedChangedEvent().RemoveCommand(&recordUnload);

        EXPECT_TRUE(returned);
        EXPECT_EQ(guiThread, unloadedOn);
        EXPECT_FALSE(gui.GetSkinWindow().IsLoaded());
        EXPECT_EQ(nullptr, gui.GetNativeView());
        // The skin's timers are gone with it: time passing reaches nothing that was freed.
        s_Nanoseconds += 1'000'000'000;
        Pump();
        gui.Close();
    }
}

// The control set-up actions that a skin refers to listen to the MIDI message proxy, which runs
// on the GUI thread's timers: a disconnection from a worker lets them go on the GUI thread, where
// the timer provider's thread check holds.
TEST_F(CAudioPluginSkinGUIThreadsTest, ADisconnectionFromAWorkerLetsTheControlSetUpActionsGoOnTheGUIThread)
{
    Vela::Audio::Plugin::Testing::CParamList<
        Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>>
        inputs(2);
    engine.connections.inputParams = &inputs;
    Vela::Testing::WriteFileText(engine.goodSkin, "<SKIN><EXPOSED_OBJECTS object_ids='Show_*'/></SKIN>");
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        gui.SetConnections(&engine.connections);
        ASSERT_TRUE(gui.Open(host.GetView()));
        ASSERT_NE(nullptr, gui.GetSkinModel().GetAllObjects().Find("Show_dsp.input0_ControlSetup"));
        EXPECT_TRUE(RunWhileTurning([this] { gui.SetConnections(nullptr); }, Platform::Cocoa::kCFRunLoopDefaultMode));
        EXPECT_EQ(nullptr, gui.GetNativeView());
        EXPECT_FALSE(gui.GetSkinWindow().IsLoaded());
        s_Nanoseconds += 1'000'000'000;
        Pump();
        gui.Close();
    }
}
}
}
