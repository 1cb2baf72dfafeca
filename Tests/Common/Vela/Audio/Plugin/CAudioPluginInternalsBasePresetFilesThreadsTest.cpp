#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Support/CTemporaryFolder.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/System/CMessageLoop.h"

#include "CPresetEngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
// An engine whose preset files a worker thread writes, as the process's file worker does.
class CAudioPluginInternalsBasePresetFilesThreadsTest : public Vela::Testing::CPresetEngineFixture
{
protected:
    void SetUp() override
    {
        Vela::Testing::CPresetFolderPaths::factoryFolder = m_Factory.GetPath();
        Vela::Testing::CPresetFolderPaths::userFolder = m_User.GetPath();
        ASSERT_TRUE(m_Worker.Start());
        worker = &m_Worker;
    }
    void TearDown() override { engine.reset(); }

    Vela::Testing::CTemporaryFolder m_Factory;
    Vela::Testing::CTemporaryFolder m_User;
    Vela::System::CMessageLoop m_Worker;
};

TEST_F(CAudioPluginInternalsBasePresetFilesThreadsTest, ClosingTheEffectKeepsTheSavesQueuedOnTheWorkerAndDropsTheirEnds)
{
    Build();
    int ends = 0;
    auto const count = [&ends](Vela::Audio::Plugin::CPresetResult const&) { ++ends; };
    {
        // The saves queue behind a slow disk; it frees up as the effect closes.
        Vela::Testing::CInvokerGate const busyDisk(m_Worker);
        inputs.GetItem(1).SetValue(8.0);
        engine->SaveAsDefaultPreset(replies, count);
        engine->ResetDefaultPreset(replies, count);
        inputs.GetItem(1).SetValue(9.0);
        engine->SaveAsDefaultPreset(replies, count);
    }
    engine.reset();

    Vela::Serialization::CXmlDataObject saved("Preset");
    ASSERT_TRUE(saved.LoadFromFile((m_User / "Default.preset").c_str()));
    // The ends that reached the editor's thread find the engine gone.
    replies.Pump();
    EXPECT_EQ(0, ends);
    Build();
    EXPECT_TRUE(engine->LoadDefaultSettings());
    EXPECT_EQ(9.0, inputs.GetAt(1).GetValue());
}

TEST_F(CAudioPluginInternalsBasePresetFilesThreadsTest,
       EndsThatAClosedEditorLeftRunOnTheWorkerBesideTheHostsPresetCalls)
{
    for (char const* name : {"A", "B"})
        std::ofstream(m_User / (std::string(name) + ".preset"))
            << "<?xml version=\"1.0\"?>\n<Preset version=\"4\"><inputParams count=\"9\" p1=\"1\"/></Preset>\n";
    Build();
    // The editor closed: its invoker refuses every end.
    replies.Detach();
    {
        Vela::Testing::CInvokerGate busyDisk(m_Worker);
        for (int save = 0; save < 8; ++save)
            engine->SaveAsDefaultPreset(replies, {});
        busyDisk.Open();
        // The worker scans the user list while the host steps through it and applies the
        // default.
        for (int step = 0; step < 40; ++step)
        {
            engine->SelectNextPreset();
            engine->LoadDefaultSettings();
        }
    }
    // As the editor's menu reads the lists when it opens again, while the worker may still
    // write and scan.
    engine->CatchUpFileCommands();
    engine->RefreshPresets();
    // The jobs, then the engine's ends that they left behind them on the worker.
    EXPECT_TRUE(Vela::Testing::DrainPosts(m_Worker));
    EXPECT_TRUE(Vela::Testing::DrainPosts(m_Worker));
    EXPECT_EQ(3, engine->GetUserPresets().GetCount());
    EXPECT_TRUE(engine->LoadDefaultSettings());
    EXPECT_EQ("Default", PresetName());
}
}
}
