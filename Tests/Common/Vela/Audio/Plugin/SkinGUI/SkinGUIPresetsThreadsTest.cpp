// The preset commands while the engine disconnects the GUI from a thread of its own.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/ThreadInvokerProbes.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"
#include "SkinGUIPresetFakes.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::Testing::Pump;

class SkinGUIPresetsThreadsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, windowSystem);
        engine.connections.presetsManager = presets.get();
        // An editor without a skin: what a skin builds runs on the GUI thread's timers, which a
        // disconnection from another thread must not stop there.
        engine.settings.SetSkinFile(engine.brokenSkin.c_str());
        Vela::Testing::WriteFileText(engine.defaultSkin, Vela::Audio::Plugin::Testing::kBrokenSkin);
        gui.GetSkinLoader().SetFileChooser([](auto const&, auto chosen) { chosen({}); });
        gui.GetSkinWindow().SetShowReport(false);
        gui.SetConnections(&engine.connections);
        ASSERT_TRUE(gui.Open(host.GetView()));
        ASSERT_NE(nullptr, gui.GetNativeView());
        Pump();
        windowSystem->ResetAlerts();
        windowSystem->ResetFilePanels();
        engine.history.saves = 0;
    }
    void TearDown() override
    {
        Pump();
        windowSystem->ResetFilePanels();
        windowSystem->ResetAlerts();
    }

    // Disconnects the GUI on a thread of its own, as the engine's shut-down does.
    std::future<void> DisconnectOnWorker()
    {
        return std::async(std::launch::async, [this] { gui.SetConnections(nullptr); });
    }

    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Audio::Plugin::Testing::CHostWindow host{100.0};
    Vela::Audio::Plugin::Testing::CFakeEngine engine;
    std::unique_ptr<Vela::Audio::Plugin::Testing::CListPresets> presets =
        std::make_unique<Vela::Audio::Plugin::Testing::CListPresets>();
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
};

TEST_F(SkinGUIPresetsThreadsTest, ADisconnectionDuringTheSaveDialogStopsTheCommandBeforeThePresetsManager)
{
    // While the user names the file, the engine shuts down on its thread and its presets
    // manager goes.
    windowSystem->ScriptFilePanels({Platform::Cocoa::ActInFilePanel(
        [this](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::IFilePanelRun& run)
        {
            std::future<void> disconnected = DisconnectOnWorker();
            EXPECT_EQ(std::future_status::ready, disconnected.wait_for(Vela::Testing::kThreadWaitLimit));
            presets.reset();
            run.Choose(engine.folder / "Chosen.preset");
        })});
    gui.m_SavePresetAsAction.Execute();
    // The file dialog shows at the passes after the command.
    for (int pass = 0; pass < 3; ++pass)
        Pump();
    EXPECT_EQ(1u, windowSystem->GetFilePanels().size());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_EQ(0, engine.history.saves);
}

TEST_F(SkinGUIPresetsThreadsTest, ADisconnectionDuringABoxClosesItOnTheGUIThread)
{
    // The box belongs to the GUI thread's run loop: the engine's thread leaves its close to the
    // GUI thread's next pass, which comes while the user still reads it.
    presets->succeeds = false;
    windowSystem->ScriptAlerts({Platform::Cocoa::ActInAlert(
                                    [this](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::AlertContent const&)
                                    {
                                        std::future<void> disconnected = DisconnectOnWorker();
                                        ASSERT_EQ(std::future_status::ready,
                                                  disconnected.wait_for(Vela::Testing::kThreadWaitLimit));
                                        EXPECT_FALSE(windowSystem->GetAlerts().at(0).m_Ended);
                                    }),
                                Platform::Cocoa::WaitInAlert(1.0)});
    gui.m_SaveAsDefaultAction.Execute();
    // The save's end, then its box, at the passes after the command.
    Pump();
    Pump();
    ASSERT_EQ(1u, windowSystem->GetAlerts().size());
    EXPECT_TRUE(windowSystem->GetAlerts()[0].m_Ended);
    EXPECT_FALSE(windowSystem->GetAlerts()[0].m_Unscripted);
}

TEST_F(SkinGUIPresetsThreadsTest, ADisconnectionDuringTheLoadDialogWaitsForTheCommandWhichThenStops)
{
    // The load runs as a call posted to the GUI thread, which the disconnection waits for; the
    // presets manager goes only once the disconnection returned.
    std::future<void> disconnected;
    windowSystem->ScriptFilePanels({Platform::Cocoa::ActInFilePanel(
        [&](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::IFilePanelRun& run)
        {
            disconnected = DisconnectOnWorker();
            run.Choose(engine.folder / "Chosen.preset");
        })});
    gui.m_LoadPresetAction.Execute();
    // The deferred command, then its file dialog at the passes after it.
    for (int pass = 0; pass < 3 && !disconnected.valid(); ++pass)
        Pump();
    ASSERT_TRUE(disconnected.valid());
    ASSERT_EQ(std::future_status::ready, disconnected.wait_for(Vela::Testing::kThreadWaitLimit));
    presets.reset();
    Pump();
    EXPECT_EQ(nullptr, gui.GetNativeView());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_EQ(0, engine.history.saves);
}

TEST_F(SkinGUIPresetsThreadsTest, ASavesEndPostedFromTheWorkerWhileTheEditorClosesIsDropped)
{
    // A failed save, whose box would open on the editor's thread, ends on the worker's thread
    // while the host closes the editor on its own.
    presets->holdFileWork = true;
    presets->succeeds = false;
    gui.m_SaveAsDefaultAction.Execute();
    ASSERT_EQ(std::vector<std::string>{"save default"}, presets->log);
    std::future<void> ended = std::async(std::launch::async, [this] { presets->EndFileWork(); });
    gui.Close();
    ASSERT_EQ(std::future_status::ready, ended.wait_for(Vela::Testing::kThreadWaitLimit));
    for (int pass = 0; pass < 3; ++pass)
        Pump();
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_EQ(0, engine.history.saves);
}
}
}
