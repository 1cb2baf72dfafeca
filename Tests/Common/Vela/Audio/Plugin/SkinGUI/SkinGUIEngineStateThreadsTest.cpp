// The chorus's real engine saving its state for the host on a thread of the host's while its
// open editor loads states on the GUI thread, and its editor writing whole states while a host
// thread loads them.
#include "Platform/Cocoa/RunLoop.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/LightWidgetSearch.h"
#include "Support/PNG/PNGFiles.h"
#include "Support/SurfaceInput.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/AppEngine/SkinUI/ICustomWidgetFactory.h"
#include "Vela/Audio/Plugin/CMIDICCMessage.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/DataModel/Objects/IAction.h"
#include "Vela/GUI/LightWidgetGeometry.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/IHistoryManager.h"
#include "Vela/System/MacOSX/CClipboard.h"

#include "EditedChorus.h"
#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::Testing::CEditedChorus;
using Vela::Audio::Plugin::Testing::CSkinPaths;
using Vela::Audio::Plugin::Testing::CTestSkinGUI;
using Vela::Audio::Plugin::Testing::Pump;

// Loads on the GUI thread, in turn: enough for the host's thread to ask many times meanwhile,
// even under a sanitizer.
constexpr int kLoads = 40;
// A load's passes: the deferred action, the file dialog and its end, then the undo snapshot.
constexpr int kPassesPerLoad = 6;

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
// The part of a written state document that a load changes, from the input parameters up to
// the GUI's state, without the layout between elements, whatever the document around it: a
// preset file, the clipboard's or the host's chunk.
std::string LoadedPart(std::string const& document)
{
    std::size_t const begin = document.find("<inputParams");
    std::size_t const end = document.find("<GUI", begin);
    if (begin == std::string::npos || end == std::string::npos)
        return document;
    std::string part;
    for (char const each : document.substr(begin, end - begin))
    {
        if (!(std::isspace(static_cast<unsigned char>(each)) != 0 && !part.empty() && part.back() == '>'))
            part += each;
    }
    return part;
}

// The user opens a knob's value panel with a double click and a host thread loads a state while
// it shows; then the user clicks the editor, and the panel closes at the next pass, or the host
// closes the editor. The panel's gesture, which the load changed, ends under no lock that ranks
// after the state lock (a view's posted call, the editor lock): after the click with its undo
// step, which takes the state lock.
TEST(SkinGUIEngineStateThreadsTest, AValuePanelClosedAfterAHostThreadsLoadEndsItsGestureUnderNoLaterLock)
{
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CTemporaryFolder const folder;
    CSkinPaths::skin = folder / "default.xml";
    Vela::Testing::CPNGPicture strip;
    strip.width = 20;
    strip.height = 20 * 61;
    strip.samples.assign(static_cast<std::size_t>(strip.width * strip.height * 3), 0x80);
    ASSERT_TRUE(Vela::Testing::WritePNG(folder / "knob.png", strip));
    Vela::Testing::WriteFileText(
        CSkinPaths::skin, "<SKIN><IMAGE_PARAM_KNOB param_id='dsp.input3' image='knob.png' images_count='61'/></SKIN>");
    Vela::Audio::Plugin::Testing::CHostWindow host{100.0};
    Platform::Cocoa::CMemorySurface& hostSurface = *windowSystem->GetTopLevelSurfaces().back();
    struct Case
    {
        char const* close;
        std::function<void(CEditedChorus&)> run;
        bool undoStep;
    };
    Case const cases[] = {
        {"a click on the editor, which makes its window key",
         [&](CEditedChorus&)
         {
             Vela::Testing::CSurfaceInput::ClickOn(hostSurface, {300, 250});
             Pump();
         },
         true},
        // The closing editor writes no step: its next opening starts the history again.
        {"the editor's close", [](CEditedChorus& chorus) { chorus.gui->Close(); }, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.close);
        CEditedChorus chorus(host.GetView());
        chorus.gui->Show(true);
        Pump();
        chorus.MoveParams(0.75);
        std::string const loaded = chorus.Chunk();
        chorus.MoveParams(0.25);
        Vela::Serialization::IHistoryManager* const history = chorus.Engine().GetConnections().GetHistoryManager();
        ASSERT_NE(nullptr, history);
        history->Clear();
        history->SaveState();
        ASSERT_FALSE(history->CanUndo());

        auto* const knob = Vela::Testing::FindLightWidget<Vela::DataModel::GUIWidgets::CGUIImageParamKnob>(
            chorus.gui->GetSkinWindow());
        ASSERT_NE(nullptr, knob);
        Vela::Core::C2DPoint const screen = Vela::GUI::GetLightWidgetScreenPosition(*knob);
        Vela::Core::C2DPoint const knobMiddle(screen.GetX() - hostSurface.GetGeometry().m_X + 10,
                                              screen.GetY() - hostSurface.GetGeometry().m_Y + 10);
        std::size_t const windows = windowSystem->GetTopLevelSurfaces().size();
        Vela::Testing::CSurfaceInput::DoubleClickOn(hostSurface, knobMiddle);
        ASSERT_EQ(windows + 1, windowSystem->GetTopLevelSurfaces().size()) << "the value panel did not open";
        std::thread loader(
            [&]
            {
                Vela::Serialization::CXmlDataObject document("Preset");
                ASSERT_TRUE(document.ParseText(loaded.c_str(), static_cast<int>(loaded.size())));
                EXPECT_TRUE(chorus.Engine().DeSerializeFrom(document));
            });
        loader.join();
        // The load's posted calls: the skin model's pause and resume.
        Pump();
        Pump();
        EXPECT_EQ(windows + 1, windowSystem->GetTopLevelSurfaces().size());

        c.run(chorus);
        EXPECT_EQ(windows, windowSystem->GetTopLevelSurfaces().size());
        EXPECT_EQ(c.undoStep, history->CanUndo());
        EXPECT_EQ(LoadedPart(loaded), LoadedPart(chorus.Chunk()));
    }
}

// The editor writes whole states on the GUI thread ("Save As...", "Save As Default", Copy and an
// undo snapshot) while a host thread loads two states in turn: every document written is one
// of the two, never some of one and the rest of the other, and neither thread waits for ever.
TEST(SkinGUIEngineStateThreadsTest, StatesWrittenByTheEditorWhileAHostThreadLoadsTwoStatesInTurnAreEachOneOfThem)
{
    // Writes of each kind; a writer without the state lock mixed a few in a hundred.
    constexpr int kWrites = 40;
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CTemporaryFolder const folder;
    CSkinPaths::skin = folder / "default.xml";
    CSkinPaths::presets = folder / "Presets";
    std::filesystem::create_directories(CSkinPaths::presets);
    Vela::Testing::WriteFileText(CSkinPaths::skin, "<SKIN/>");
    Vela::Audio::Plugin::Testing::CHostWindow host{100.0};

    // Each writer writes once on the GUI thread and gives the document it wrote; the undo
    // snapshots are read back at the end.
    using CWrite = std::function<std::string(CEditedChorus&, int write)>;
    struct Case
    {
        char const* writer;
        CWrite write;
        bool snapshots = false;
    };
    Case const cases[] = {
        {"Save As...",
         [&](CEditedChorus& chorus, int write)
         {
             std::string const file = CSkinPaths::presets + "/Saved" + std::to_string(write);
             windowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(file)});
             // The file dialog opens, the script answers it at the pass after, and it ends at the
             // next; the file worker writes the document.
             chorus.gui->m_SavePresetAsAction.Execute();
             for (int pass = 0; pass < 3; ++pass)
                 Pump();
             chorus.fileWorker.Pump();
             Pump();
             return Vela::Testing::ReadFileText(file + ".preset");
         }},
        {"Save As Default",
         [&](CEditedChorus& chorus, int)
         {
             chorus.gui->m_SaveAsDefaultAction.Execute();
             chorus.fileWorker.Pump();
             Pump();
             return Vela::Testing::ReadFileText(CSkinPaths::presets + "/Default.preset");
         }},
        {"Copy",
         [&](CEditedChorus& chorus, int)
         {
             chorus.gui->m_CopyPresetAction.Execute();
             Vela::System::CClipboard& clipboard = Vela::System::CClipboard::GetInstance();
             std::unique_ptr<Vela::Core::IConstBuffer> data;
             auto const formats = clipboard.CreateFormatsIterator();
             for (formats->First(); !formats->IsEnd() && !data; formats->Next())
                 data = clipboard.GetFormatData(formats->GetValue());
             return data ? std::string(static_cast<char const*>(data->GetBytes()), data->GetSize()) : std::string();
         }},
        {"an undo snapshot",
         [&](CEditedChorus& chorus, int)
         {
             // The MIDI settings' reset changes nothing here and takes its snapshot as every edit.
             chorus.gui->m_ResetPresetMIDISettingsAction.Execute();
             Pump();
             return std::string();
         },
         true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.writer);
        CEditedChorus chorus(host.GetView());
        std::string chunks[2];
        std::string states[2];
        for (int i = 0; i < 2; ++i)
        {
            chorus.MoveParams(0.25 + 0.5 * i);
            chunks[i] = chorus.Chunk();
            states[i] = LoadedPart(chunks[i]);
        }
        ASSERT_NE(states[0], states[1]);
        // The history starts at the second state.
        Vela::Serialization::IHistoryManager* const history = chorus.Engine().GetConnections().GetHistoryManager();
        ASSERT_NE(nullptr, history);
        history->Clear();
        history->SaveState();

        // Whole state loads, as a host's chunk or a preset file makes them; without the restart
        // of the history that a host's chunk adds, so that the snapshots stay to be read back.
        std::atomic<bool> done{false};
        std::atomic<int> loads{0};
        std::thread loader(
            [&]
            {
                for (int i = 0; !done.load(); ++i)
                {
                    std::string const& chunk = chunks[i % 2];
                    Vela::Serialization::CXmlDataObject document("Preset");
                    if (document.ParseText(chunk.c_str(), static_cast<int>(chunk.size())))
                        chorus.Engine().DeSerializeFrom(document);
                    ++loads;
                }
            });
        // On a busy machine the loader may start after the writes ended, or load nothing between
        // them: the writes go on, up to the wait limit, until it loaded and, for the snapshots,
        // until the history holds one to read back.
        auto const limit = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
        auto const waiting = [&] {
            return (loads.load() == 0 || (c.snapshots && !history->CanUndo())) &&
                   std::chrono::steady_clock::now() < limit;
        };
        int mixed = 0;
        for (int write = 0; write < kWrites || waiting(); ++write)
        {
            std::string const written = LoadedPart(c.write(chorus, write));
            mixed += !written.empty() && written != states[0] && written != states[1] ? 1 : 0;
        }
        done.store(true);
        loader.join();
        windowSystem->ResetFilePanels();
        EXPECT_EQ(0, mixed);

        // The snapshots, read back by undoing from the present state, which the history takes
        // as its current one: each is one of the two states.
        history->UpdateCurrentState();
        int snapshots = 0;
        int mixedSnapshots = 0;
        while (history->CanUndo())
        {
            history->Undo();
            std::string const restored = LoadedPart(chorus.Chunk());
            ++snapshots;
            mixedSnapshots += restored != states[0] && restored != states[1] ? 1 : 0;
        }
        EXPECT_EQ(0, mixedSnapshots) << "of " << snapshots << " snapshots";
        if (c.snapshots)
        {
            EXPECT_LT(0, snapshots);
        }
    }
}
// A widget of a skin whose build the test holds: the first one made waits, up to the wait limit,
// until the test lets it go, and tells whether it was let go in time.
class CHeldWidgetFactory : public Vela::AppEngine::ICustomWidgetFactory
{
public:
    class CWidget : public Vela::AppEngine::ICustomWidget
    {
    public:
        Vela::Core::IMessageLog* SetMessageLog(Vela::Core::IMessageLog* log) override { return log; }
        bool Link(Vela::AppEngine::IAppGuiConnect&) override { return true; }
        void Unlink() override {}
        Vela::AppEngine::ICustomWidgetGraphics* GetGraphics() override { return nullptr; }
        Vela::AppEngine::ICustomWidgetKeyboardHandler* GetKeyboardHandler() override { return nullptr; }
        Vela::AppEngine::ICustomWidgetMouseHandler* GetMouseHandler() override { return nullptr; }
    };

    Vela::Core::IMessageLog* SetMessageLog(Vela::Core::IMessageLog* log) override { return log; }
    std::unique_ptr<Vela::AppEngine::ICustomWidget> CreateWidget(
        Vela::Containers::IConstNamedAttributes const&) const override
    {
        if (!held.exchange(true))
        {
            auto const limit = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
            while (!released.load() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            releasedInTime = released.load();
        }
        return std::make_unique<CWidget>();
    }

    mutable std::atomic<bool> held{false};
    std::atomic<bool> released{false};
    mutable std::atomic<bool> releasedInTime{false};
};

// The editor loads a state that names another skin on the GUI thread (a preset loaded from the
// editor) while the host's thread asks for the chunk during the skin's build: the state load
// holds the state lock for the document only, so the chunk comes while the build is held, and
// it is the whole new state, its skin's path included.
TEST(SkinGUIEngineStateThreadsTest, AChunkTakenWhileTheSkinOfAStateLoadedInTheEditorBuildsIsTheWholeNewState)
{
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CTemporaryFolder const folder;
    CSkinPaths::skin = folder / "default.xml";
    CSkinPaths::presets = folder / "Presets";
    Vela::Testing::WriteFileText(CSkinPaths::skin, "<SKIN/>");
    std::string const heldSkin = folder / "held.xml";
    Vela::Testing::WriteFileText(heldSkin, "<SKIN><HELD_WIDGET/></SKIN>");
    Vela::Audio::Plugin::Testing::CHostWindow host{100.0};
    CEditedChorus chorus(host.GetView());
    auto* const factory = new CHeldWidgetFactory();
    ASSERT_TRUE(chorus.gui->RegisterCustomWidget("HELD_WIDGET", factory, true));

    // The state to load: other values, and the held skin as its preset's own.
    chorus.MoveParams(0.75);
    std::string state = chorus.Chunk();
    chorus.MoveParams(0.25);
    std::string const flag = "useDefault=\"1\"";
    std::size_t const at = state.find(flag);
    ASSERT_NE(std::string::npos, at) << state;
    state.replace(at, flag.size(), "useDefault=\"0\" skinFile=\"" + heldSkin + "\"");

    std::string taken;
    std::thread hostThread(
        [&]
        {
            auto const limit = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
            while (!factory->held.load() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            taken = chorus.Chunk();
            factory->released = true;
        });
    Vela::Serialization::CXmlDataObject document("Preset");
    ASSERT_TRUE(document.ParseText(state.c_str(), static_cast<int>(state.size())));
    chorus.Engine().DeSerializeFrom(document);
    for (int pass = 0; pass < 3 && !factory->held.load(); ++pass)
        Pump();
    factory->released = true;
    hostThread.join();

    EXPECT_TRUE(factory->held.load());
    EXPECT_TRUE(factory->releasedInTime.load()) << "the chunk waited for the skin's build";
    EXPECT_NE(std::string::npos, taken.find(heldSkin)) << taken;
    EXPECT_EQ(chorus.Chunk(), taken);
    EXPECT_EQ(LoadedPart(state), LoadedPart(taken));
}

// The GUI thread's clock, a millisecond further at each reading: the MIDI message proxy's timer
// (50 ms) fires as the run loop turns.
std::atomic<std::uint64_t> s_Nanoseconds{1'000'000'000};

std::uint64_t ReadClock()
{
    return s_Nanoseconds += 1'000'000;
}

// A host thread takes chunks (the state lock, then the editor lock) while the GUI thread in turn
// chooses "MIDI Learn" from a control's menu and learns a controller, and chooses "MIDI Unlearn",
// each of the two choices' gestures and the learnt controller's ending with an undo snapshot (the
// state lock, after the editor lock is let go): every turn leaves its undo step and every chunk
// is whole, with neither thread waiting for ever.
TEST(SkinGUIEngineStateThreadsTest, ChunksTakenWhileTheControlMenuLearnsAndUnlearnsAreWhole)
{
    constexpr int kChoices = 40;
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    // Before the editor opens, whose timers count from it.
    Platform::Cocoa::SetTickSource(&ReadClock);
    Vela::Testing::CTemporaryFolder const folder;
    CSkinPaths::skin = folder / "default.xml";
    CSkinPaths::presets = folder / "Presets";
    Vela::Testing::WriteFileText(CSkinPaths::skin, "<SKIN><EXPOSED_OBJECTS object_ids='Show_*'/></SKIN>");
    Vela::Audio::Plugin::Testing::CHostWindow host{100.0};
    CEditedChorus chorus(host.GetView());
    Vela::Serialization::IHistoryManager& history = *chorus.Engine().GetConnections().GetHistoryManager();
    auto* const action = Vela::AppEngine::FindModelObject<Vela::DataModel::Objects::IConstAction>(
        chorus.gui->GetSkinModel().GetAllObjects(), "Show_dsp.input0_ControlSetup", false);
    ASSERT_NE(nullptr, action);

    int taken = 0;
    int broken = 0;
    std::atomic<bool> done{false};
    std::thread autosave(
        [&]
        {
            while (!done.load())
            {
                ++taken;
                broken += chorus.Chunk().find("</Preset>") == std::string::npos ? 1 : 0;
            }
        });
    int undoable = 0;
    for (int i = 0; i < kChoices; ++i)
    {
        history.Clear();
        history.SaveState();
        // "MIDI Learn" and a controller learnt, then "MIDI Unlearn".
        bool const learns = i % 2 == 0;
        windowSystem->GetMenus().Choose({learns ? 0 : 1});
        action->Execute();
        Pump();
        if (learns)
        {
            Vela::Audio::Plugin::CMIDICCMessage batch;
            batch.Write(1, 20 + i, 64);
            chorus.Engine().GetMIDIController().GetCCMessage().Set(batch, true);
            // The editor's message proxy delivers at its next tick.
            s_Nanoseconds += 60'000'000;
            Pump();
        }
        undoable += history.CanUndo() ? 1 : 0;
    }
    done.store(true);
    autosave.join();
    windowSystem->GetMenus().Reset();
    Platform::Cocoa::SetTickSource(nullptr);
    EXPECT_EQ(kChoices, undoable);
    EXPECT_EQ(0, broken) << "of " << taken << " chunks";
}
}
}
