// The GUI state read on the host's thread while the editor is open, and read on the GUI thread
// while the host's thread goes on.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Vela/AppEngine/CSkinModelState.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/IDeSerialize.h"

#include "SkinGUIStateFixture.h"
#include "SkinGUIWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin::Testing;
using Vela::Serialization::CMemDataObject;

// The skin's "page" in a saved GUI state; -1 without one.
double SavedPage(CMemDataObject const& saved)
{
    class CSkinState : public Vela::Serialization::IDeSerialize
    {
    public:
        bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override
        {
            return stream.ReadObject("state", state);
        }
        Vela::AppEngine::CSkinModelState state;
    };
    CSkinState skin;
    saved.ReadObject("skin", skin);
    for (auto const& param : skin.state.GetParams())
        if (param.name == "page")
            return param.value;
    return -1.0;
}

class SkinGUIStateThreadsTest : public Vela::Audio::Plugin::Testing::CSkinGUIStateFixture
{
protected:
    // Restores the preset skin on a thread of the host's.
    void RestoreFromWorker(std::string const& path, double page)
    {
        CWorker worker;
        ASSERT_TRUE(worker.Run([&] { RestorePresetSkin(path, page); }));
    }
};

TEST_F(SkinGUIStateThreadsTest, ARestoreFromTheHostsThreadTakesTheValuesAtOnceAndBuildsOnceOnTheGUIThread)
{
    OpenEditor();
    gui.hooks.clear();

    RestoreFromWorker(altSkin, 2.0);
    EXPECT_EQ(altSkin, CurrentSkin());
    EXPECT_FALSE(gui.GetSkinLoader().IsGlobalSkinUsed());
    EXPECT_EQ(0, Builds());
    EXPECT_EQ(20, gui.GetSize().GetWidth());
    Pump();
    EXPECT_EQ(1, Builds());
    EXPECT_EQ(31, gui.GetSize().GetWidth());
    EXPECT_EQ(2.0, Page());

    // The same choice builds nothing; its skin state is still applied.
    RestoreFromWorker(altSkin, 3.0);
    Pump();
    EXPECT_EQ(1, Builds());
    EXPECT_EQ(3.0, Page());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SkinGUIStateThreadsTest, ARestoreFromTheHostsThreadThatTheGUIThreadOvertookLeavesTheNewerSkinState)
{
    OpenEditor();
    RestoreFromWorker(altSkin, 2.0);
    // The GUI thread reads a newer state before the posted half of the first runs.
    RestorePresetSkin(altSkin, 1.0);
    Pump();
    EXPECT_EQ(altSkin, CurrentSkin());
    EXPECT_EQ(31, gui.GetSize().GetWidth());
    EXPECT_EQ(1.0, Page());
}

// A restore falls back without a box; the skin chain that the user starts still shows one.
TEST_F(SkinGUIStateThreadsTest, AStateLoadFromTheHostsThreadReturnsWhileTheUsersSkinChoiceShowsItsBox)
{
    OpenEditor();
    engine.settings.SetSkinFile(engine.brokenSkin.c_str());
    CWorker worker;
    bool returned = false;
    windowSystem->ScriptAlerts({LoadStateFromWorkerInBox(worker, gui, returned)});

    EXPECT_EQ(std::optional<bool>(true), Vela::Audio::Plugin::Testing::RunSkinLoad(gui));
    worker.Join();
    EXPECT_TRUE(returned);
    EXPECT_EQ((std::vector<std::string>{kCouldNotLoadSkin, "dialog: Choose global skin"}), Shown());
    EXPECT_EQ(engine.defaultSkin, CurrentSkin());
    EXPECT_TRUE(gui.GetSkinLoader().IsGlobalSkinUsed());
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
}

TEST_F(SkinGUIStateThreadsTest, ADisconnectionFromTheHostsThreadDuringTheBoxOfTheUsersSkinChoiceLeavesTheEngineAlone)
{
    // The engine goes right after it disconnected: whatever the GUI touched of it afterwards
    // would be freed memory.
    auto engineThatGoes = std::make_unique<CFakeEngine>();
    std::string const broken = engineThatGoes->brokenSkin;
    // The MIDI message proxy that a disconnection off the GUI thread leaves for the GUI thread
    // to delete unsubscribes from the engine's message: a real engine deletes the GUI before its
    // controller.
    engineThatGoes->connections.midiController = nullptr;
    gui.SetConnections(&engineThatGoes->connections);
    ASSERT_TRUE(gui.Open(host.GetView()));
    ForgetRecords();
    CWorker worker;
    bool returned = false;
    windowSystem->ScriptAlerts({Platform::Cocoa::ActInAlert(
        [&](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::AlertContent const&)
        {
            // The skin that showed stands in behind the box: its end waits for this thread.
            returned = worker.RunWithPasses([this] { gui.SetConnections(nullptr); });
            worker.Join();
            engineThatGoes.reset();
        })});

    engineThatGoes->settings.SetSkinFile(broken.c_str());
    EXPECT_EQ(std::nullopt, Vela::Audio::Plugin::Testing::RunSkinLoad(gui));
    EXPECT_TRUE(returned);
    EXPECT_FALSE(engineThatGoes);
    EXPECT_EQ((std::vector<std::string>{kCouldNotLoadSkin}), Shown());
    EXPECT_EQ(nullptr, gui.GetNativeView());
    EXPECT_FALSE(gui.GetSkinWindow().IsLoaded());
}

// A loader thread of the host's sets states that switch the skin faster than it builds: each
// build under way finds the next state set meanwhile. Each pass of the GUI thread (the host's
// idle call) builds once at most and returns; the last state is the one shown and saved.
TEST_F(SkinGUIStateThreadsTest, AChunkStormBuildsOnceAtMostInEachIdleAndTheLastChunkWins)
{
    OpenEditor();
    constexpr int kChunks = 8;
    // Chunk i names the skin of its parity, on page i % 4.
    auto const skinOf = [this](int i) { return i % 2 == 0 ? altSkin : outsideSkin; };
    int set = 0;
    auto const setNext = [&]
    {
        int const i = set++;
        CWorker loader;
        EXPECT_TRUE(loader.Run([&, i] { RestorePresetSkin(skinOf(i), i % 4); }));
    };
    Vela::Testing::CFunctionCommand duringBuild(
        [&]
        {
            if (gui.GetSkinWindow().IsLoaded() && set < kChunks)
                setNext();
        });
    Vela::Core::CSubscription storm(&gui.GetSkinWindow().GetLoadedChangedEvent(), &duringBuild);
    // Two states already wait when the first idle call comes.
    setNext();
    setNext();
    gui.hooks.clear();

    std::vector<int> buildsInIdle;
    for (int idle = 0; idle < kChunks + 2; ++idle)
    {
        int const before = Builds();
        Pump();
        buildsInIdle.push_back(Builds() - before);
    }
    storm.Reset();

    EXPECT_EQ(kChunks, set);
    EXPECT_TRUE(std::all_of(buildsInIdle.begin(), buildsInIdle.end(), [](int builds) { return builds <= 1; }))
        << testing::PrintToString(buildsInIdle);
    EXPECT_EQ(skinOf(kChunks - 1), CurrentSkin());
    EXPECT_EQ(47, gui.GetSize().GetWidth());
    EXPECT_EQ(3.0, Page());
    CMemDataObject saved;
    ASSERT_TRUE(gui.SerializeTo(saved));
    EXPECT_EQ(3.0, SavedPage(saved));
}

TEST_F(SkinGUIStateThreadsTest, ASaveWhileTheHostsThreadRestoresSeesOneStateOrTheOtherWhole)
{
    OpenEditor();
    // (useDefault, skinFile, changedSincePresetLoaded) of the two states the host alternates.
    using CKeys = std::tuple<bool, std::string, bool>;
    CKeys const presetSkin{false, "Skins/alt.xml", true};
    CKeys const globalSkin{true, "(none)", false};
    constexpr int kRounds = 20;

    std::atomic<bool> go{false};
    std::thread restorer(
        [&]
        {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i)
            {
                CStoredGUIState stored;
                stored.useDefault = i % 2 != 0;
                stored.changed = i % 2 == 0;
                if (i % 2 == 0)
                    stored.skinFile = altSkin;
                Restore(stored);
            }
        });
    std::vector<CKeys> seen;
    std::thread saver(
        [&]
        {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i)
            {
                CMemDataObject saved;
                EXPECT_TRUE(gui.SerializeTo(saved));
                bool useDefault = false;
                bool changed = false;
                char* text = nullptr;
                saved.ReadBool("useDefault", useDefault);
                saved.ReadBool("changedSincePresetLoaded", changed);
                std::string skinFile = "(none)";
                if (saved.ReadString("skinFile", text))
                    skinFile = Vela::Core::CCharString(text, true).GetString();
                seen.emplace_back(useDefault, skinFile, changed);
            }
        });
    go = true;
    restorer.join();
    saver.join();

    for (CKeys const& keys : seen)
        EXPECT_TRUE(keys == presetSkin || keys == globalSkin);
    // The host's last state was the global skin; the GUI thread builds what the posts ask.
    Pump();
    EXPECT_EQ(engine.goodSkin, CurrentSkin());
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
    EXPECT_EQ(20, gui.GetSize().GetWidth());
}

// The host saves its project on a thread of its own while the user turns the skin's page on the
// GUI thread: each save reads what the GUI thread published whole, and the last one the last
// page.
TEST_F(SkinGUIStateThreadsTest, ASaveOnTheHostsThreadWhileTheUserEditsTheSkinReadsWhatTheGUIThreadPublished)
{
    OpenEditor();
    RestorePresetSkin(altSkin, 0.0);
    auto* const page = Vela::AppEngine::FindModelObject<Vela::AppEngine::ModelObjects::CParam>(
        gui.GetSkinModel().GetAllObjects(), "page", false);
    ASSERT_NE(nullptr, page);
    constexpr int kEdits = 30;
    std::atomic<bool> edited{false};
    std::vector<double> seen;
    std::thread saver(
        [&]
        {
            while (!edited.load())
            {
                CMemDataObject saved;
                EXPECT_TRUE(gui.SerializeTo(saved));
                seen.push_back(SavedPage(saved));
            }
        });
    for (int i = 1; i <= kEdits; ++i)
    {
        page->SetValue(i % 3 + 1.0);
        Pump();
    }
    edited = true;
    saver.join();
    for (double const each : seen)
        EXPECT_TRUE(each >= 0.0 && each <= 3.0) << each;

    CMemDataObject last;
    CWorker worker;
    ASSERT_TRUE(worker.Run([&] { EXPECT_TRUE(gui.SerializeTo(last)); }));
    EXPECT_EQ(kEdits % 3 + 1.0, SavedPage(last));
}
}
}
