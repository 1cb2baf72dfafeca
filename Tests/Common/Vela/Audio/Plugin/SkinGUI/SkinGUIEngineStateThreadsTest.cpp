// The chorus's real engine saving its state for the host on a thread of the host's while its
// open editor loads states on the GUI thread.
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::Testing::CTestSkinGUI;
using Vela::Audio::Plugin::Testing::Pump;

// Loads on the GUI thread, in turn: enough for the host's thread to ask many times meanwhile,
// even under a sanitizer.
constexpr int kLoads = 40;
// A load's passes: the deferred action, the file dialog and its end, then the undo snapshot.
constexpr int kPassesPerLoad = 6;

// Data paths whose default skin is an empty skin of the test's.
class CSkinPaths : public Vela::Testing::CNoDataPaths
{
public:
    using CNoDataPaths::CNoDataPaths;
    char const* GetDefaultSkinFilePath() const override { return skin.c_str(); }

    static inline std::string skin;
};

// A stereo chorus engine with its editor open in the host window.
class CEditedChorus
{
public:
    explicit CEditedChorus(Platform::ObjC::Object* hostView)
    {
        Vela::Audio::Plugin::CAudioPluginDescription description;
        description.filter = new PluginsFilters::CStereoChorus();
        gui = new CTestSkinGUI();
        gui->GetSkinWindow().SetShowReport(false);
        description.gui = gui;
        m_Engine = std::make_unique<Vela::Audio::Plugin::CAudioPluginInternalsBase>(description, m_Settings);
        Vela::Testing::FillHostParams(m_Inputs, m_Engine->GetInputParamsInfo());
        Vela::Testing::FillHostParams(m_Extras, m_Engine->GetExtraParamsInfo());
        m_Engine->Connect(&m_Inputs, &m_Extras, nullptr, nullptr);
        EXPECT_TRUE(gui->Open(hostView));
    }
    ~CEditedChorus() { gui->Close(); }
    CEditedChorus(CEditedChorus const&) = delete;
    CEditedChorus& operator=(CEditedChorus const&) = delete;

    // Each parameter to a point of its range of its own.
    void MoveParams(double fraction)
    {
        int const count = m_Inputs.GetCount();
        for (int i = 0; i < count; ++i)
        {
            auto& param = m_Inputs.GetAt(i);
            double const min = param.GetInfo().GetMin();
            double const max = param.GetInfo().GetMax();
            param.SetValue(min + (max - min) * fraction * (i + 1) / (count + 1));
        }
    }
    // The text of the host's chunk.
    std::string Chunk() const
    {
        Vela::Serialization::CXmlDataObject document("Preset");
        char* text = nullptr;
        if (!m_Engine->SaveState(document) || !document.PrintText(text))
            return "";
        return Vela::Core::CCharString(text, true).GetString();
    }

    // Owned by the engine.
    CTestSkinGUI* gui = nullptr;

private:
    Vela::Audio::Plugin::TAudioPluginConfig<CSkinPaths> m_Settings{nullptr};
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    std::unique_ptr<Vela::Audio::Plugin::CAudioPluginInternalsBase> m_Engine;
};

// The editor loads two whole states in turn on the GUI thread (a preset file with "Load...", its
// Undo and Redo) while the host's autosave thread asks for the chunk: each chunk is one of the
// two states, never some of one and the rest of the other, and neither thread waits for ever.
TEST(SkinGUIEngineStateThreadsTest, ChunksTakenWhileTheEditorLoadsTwoStatesInTurnAreEachOneOfThem)
{
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CTemporaryFolder const folder;
    CSkinPaths::skin = folder / "default.xml";
    Vela::Testing::WriteFileText(CSkinPaths::skin, "<SKIN/>");
    Vela::Audio::Plugin::Testing::CHostWindow host{100.0};

    using CLoad = std::function<void(CEditedChorus&, int state)>;
    std::string files[2];
    CLoad const loadFile = [&](CEditedChorus& chorus, int state)
    {
        windowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(files[state])});
        chorus.gui->m_LoadPresetAction.Execute();
        for (int pass = 0; pass < kPassesPerLoad; ++pass)
            Pump();
    };
    struct Case
    {
        char const* load;
        // Readies the loads, the two files written: gives the load of each state.
        std::function<CLoad(CEditedChorus&)> prepare;
    };
    Case const cases[] = {
        {"a preset file", [&](CEditedChorus&) { return loadFile; }},
        {"undo and redo",
         [&](CEditedChorus& chorus) -> CLoad
         {
             // Each load ends with its undo snapshot: the history then stands at the second state.
             loadFile(chorus, 0);
             loadFile(chorus, 1);
             return [](CEditedChorus& chorus, int state)
             {
                 (state == 0 ? chorus.gui->m_UndoAction : chorus.gui->m_RedoAction)->Execute();
                 Pump();
             };
         }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.load);
        CEditedChorus chorus(host.GetView());
        for (int i = 0; i < 2; ++i)
        {
            chorus.MoveParams(0.25 + 0.5 * i);
            files[i] = folder / ("State" + std::to_string(i) + ".preset");
            Vela::Testing::WriteFileText(files[i], chorus.Chunk());
        }
        CLoad const load = c.prepare(chorus);
        // Each state as the chunk right after its load.
        std::string states[2];
        for (int i = 0; i < 2; ++i)
        {
            load(chorus, i);
            states[i] = chorus.Chunk();
        }
        ASSERT_NE(states[0], states[1]);
        load(chorus, 0);
        ASSERT_EQ(states[0], chorus.Chunk());

        // Each chunk is judged as it comes: the thread asks as often as it can while the GUI
        // thread loads.
        int taken = 0;
        int mixed = 0;
        std::atomic<bool> done{false};
        std::thread autosave(
            [&]
            {
                while (!done.load())
                {
                    std::string const chunk = chorus.Chunk();
                    ++taken;
                    mixed += chunk != states[0] && chunk != states[1] ? 1 : 0;
                }
            });
        for (int i = 0; i < kLoads; ++i)
            load(chorus, (i + 1) % 2);
        done.store(true);
        autosave.join();
        windowSystem->ResetFilePanels();
        EXPECT_EQ(0, mixed) << "of " << taken << " chunks";
    }
}
}
}
