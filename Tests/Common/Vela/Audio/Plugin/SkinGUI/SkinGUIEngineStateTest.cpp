// The GUI inside the engine's state: what the host's chunk holds of it, and when the engine
// tells it around a restore.
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Audio/MIDI/CMIDIEvent.h"
#include "Vela/Audio/MIDI/MIDIEventAccessors.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/CMIDICCMessage.h"
#include "Vela/Audio/Plugin/PluginFolders.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/TIValue.h"
#include "Vela/DataModel/Objects/IAction.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/IHistoryManager.h"

#include "EditedChorus.h"
#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CAudioPluginSkinGUI;

// The GUI, recording the engine's calls around a restore.
class CRecordingGUI : public CAudioPluginSkinGUI
{
public:
    explicit CRecordingGUI(std::vector<std::string>& calls)
        : m_Calls(calls)
    {
    }
    void BeginStateLoad() override
    {
        m_Calls.push_back("begin");
        CAudioPluginSkinGUI::BeginStateLoad();
    }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override
    {
        m_Calls.push_back("read");
        return CAudioPluginSkinGUI::DeSerializeFrom(stream);
    }
    void EndStateLoad() override
    {
        m_Calls.push_back("end");
        CAudioPluginSkinGUI::EndStateLoad();
    }

private:
    std::vector<std::string>& m_Calls;
};

// An engine over the stereo chorus, connected as the host wrapper connects it.
class CChorusEngine
{
public:
    explicit CChorusEngine(Vela::Audio::Plugin::IPluginGUI* gui)
    {
        Vela::Audio::Plugin::CAudioPluginDescription description;
        description.filter = new PluginsFilters::CStereoChorus();
        description.gui = gui;
        m_Engine = std::make_unique<Vela::Audio::Plugin::CAudioPluginInternalsBase>(description, m_Settings);
        Vela::Testing::FillHostParams(m_Inputs, m_Engine->GetInputParamsInfo());
        Vela::Testing::FillHostParams(m_Extras, m_Engine->GetExtraParamsInfo());
        m_Engine->Connect(&m_Inputs, &m_Extras, nullptr, nullptr);
    }

    // The text of the host's chunk.
    std::string Chunk() const
    {
        Vela::Serialization::CXmlDataObject document("Preset");
        char* text = nullptr;
        EXPECT_TRUE(m_Engine->SaveState(document) && document.PrintText(text));
        return Vela::Core::CCharString(text, true).GetString();
    }
    bool Restore(std::string const& chunk)
    {
        Vela::Serialization::CXmlDataObject document("Preset");
        return document.ParseText(chunk.c_str(), static_cast<std::int32_t>(chunk.size())) &&
               m_Engine->LoadState(document);
    }

    // The host's parameter objects, by the host's index: 0 is Bypass, k + 1 the chorus's k.
    void Set(int index, double value) { m_Inputs.GetAt(index).SetValue(value); }
    double Get(int index) const { return m_Inputs.GetAt(index).GetValue(); }
    Vela::Serialization::IHistoryManager& History() const { return *m_Engine->GetConnections().GetHistoryManager(); }
    Vela::Audio::Plugin::CAudioPluginInternalsBase& Engine() const { return *m_Engine; }

private:
    Vela::Testing::CTestStaticSettings m_Settings{nullptr};
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    std::unique_ptr<Vela::Audio::Plugin::CAudioPluginInternalsBase> m_Engine;
};

// The GUI thread's clock, a millisecond further at each reading: the menus' scripted answers
// come and the timers (the MIDI message proxy's 50 ms) fire as the run loop turns.
std::atomic<std::uint64_t> s_Nanoseconds{1'000'000'000};

std::uint64_t ReadClock()
{
    return s_Nanoseconds += 1'000'000;
}

// A control change as the wrapper's block hands it to the engine: the parameters whose settings
// answer it move, and the message that the editor's learners follow takes it.
void SendControlChange(Vela::Audio::Plugin::CAudioPluginInternalsBase& engine, int number, int value)
{
    Vela::Audio::MIDI::CMIDIEvent event;
    Vela::Audio::MIDI::SetMIDIMessageType(event, Vela::Audio::MIDI::kMIDIMessageControlChange);
    Vela::Audio::MIDI::SetMIDIData1(event, number);
    Vela::Audio::MIDI::SetMIDIData2(event, value);
    Vela::Audio::Plugin::CMIDICCMessage message;
    ASSERT_TRUE(engine.ApplyMIDIInputEvent(event, message));
    engine.GetMIDIController().GetCCMessage().Set(message, true);
}

// The editors' skin: the engine's exposed objects and nothing drawn, in a folder of its own with
// the user presets beside it, for the scope's length.
struct CExposedObjectsSkin
{
    Vela::Testing::CTemporaryFolder const folder;
    CExposedObjectsSkin()
    {
        using Vela::Audio::Plugin::Testing::CSkinPaths;
        CSkinPaths::skin = folder / "default.xml";
        CSkinPaths::presets = folder / "Presets";
        Vela::Testing::WriteFileText(CSkinPaths::skin, "<SKIN><EXPOSED_OBJECTS object_ids='Show_*'/></SKIN>");
    }
};

// Gain's MIDI and automation menu in an editor over the real engine, open in its host window:
// an item chosen and a control change sent each take the run loop's pass that answers them.
struct CGainMenu
{
    static int constexpr kGain = PluginsFilters::CChorus::kGain + 1;

    explicit CGainMenu(Platform::Cocoa::CMemoryWindowSystem& menus)
        : windowSystem(menus)
    {
    }

    void Choose(int item)
    {
        windowSystem.GetMenus().Choose({item});
        action->Execute();
        // The menu answers at the next pass.
        Vela::Audio::Plugin::Testing::Pump();
    }
    void Send(int number, int value)
    {
        SendControlChange(engine, number, value);
        // The editor's message proxy delivers at its next tick.
        s_Nanoseconds += 60'000'000;
        Vela::Audio::Plugin::Testing::Pump();
    }
    // The switch, the channel and the number.
    std::tuple<bool, int, int> Assignment() const
    {
        return std::make_tuple(setting.IsMIDIEnabled(), setting.GetChannel(), setting.GetNumber());
    }

    Platform::Cocoa::CMemoryWindowSystem& windowSystem;
    Vela::Audio::Plugin::Testing::CHostWindow host{100.0};
    Vela::Audio::Plugin::Testing::CEditedChorus chorus{host.GetView()};
    Vela::Audio::Plugin::CAudioPluginInternalsBase& engine = chorus.Engine();
    Vela::Serialization::IHistoryManager& history = *engine.GetConnections().GetHistoryManager();
    // Null when the skin exposes no such menu.
    Vela::DataModel::Objects::IConstAction* const action =
        Vela::AppEngine::FindModelObject<Vela::DataModel::Objects::IConstAction>(
            chorus.gui->GetSkinModel().GetAllObjects(),
            ("Show_dsp.input" + std::to_string(kGain) + "_ControlSetup").c_str(), false);
    Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo> const& gain =
        engine.GetConnections().GetInputParams()->GetAt(kGain);
    Vela::Audio::Plugin::IMIDICCSetting const& setting = engine.GetMIDIController().GetInputSettings().GetAt(kGain);
};

// The item of the menu that switches learning.
int constexpr kLearn = 0;

// The chunk's "GUI" element.
std::string GUIElement(std::string const& chunk)
{
    std::size_t const start = chunk.find("<GUI");
    std::size_t const end = chunk.find("</GUI>");
    if (start == std::string::npos || end == std::string::npos)
        return "";
    return chunk.substr(start, end + std::string("</GUI>").size() - start);
}

TEST(SkinGUIEngineStateTest, TheChunkKeepsItsTextAndARestoreTellsTheGUIOnceEachInOrder)
{
    ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    std::vector<std::string> calls;
    CChorusEngine withGUI(new CRecordingGUI(calls));
    CChorusEngine withoutGUI(nullptr);

    // The GUI's state takes the place that an engine without a GUI leaves empty.
    std::string const chunk = withGUI.Chunk();
    std::string const gui = GUIElement(chunk);
    EXPECT_EQ(0u, gui.find("<GUI version=\"1\" useDefault=\"1\" changedSincePresetLoaded=\"0\"><skin version=\"2\">"))
        << chunk;
    std::string without = withoutGUI.Chunk();
    std::size_t const empty = without.find("<GUI />");
    ASSERT_NE(std::string::npos, empty);
    EXPECT_EQ(without.replace(empty, std::string("<GUI />").size(), gui), chunk);

    ASSERT_TRUE(withGUI.Restore(chunk));
    EXPECT_EQ((std::vector<std::string>{"begin", "read", "end"}), calls);
    EXPECT_EQ(chunk, withGUI.Chunk());
}

TEST(SkinGUIEngineStateTest, ThePresetsSkinAndItsChangedFlagTravelInTheChunkToAnotherPlugin)
{
    ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    char* folder = nullptr;
    Vela::Audio::Plugin::GetModuleDataFolderPath(folder);
    std::string const dataFolder = Vela::Core::CCharString(folder, true).GetString();
    struct Case
    {
        char const* name;
        std::string skinFile;
        std::string stored;
    };
    Case const cases[] = {
        {"inside the data folder", dataFolder + "/Skins/dark.xml", "skinFile=\"Skins/dark.xml\""},
        {"outside it", "/opt/skins/dark.xml", "skinFile=\"/opt/skins/dark.xml\""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* const sourceGUI = new CAudioPluginSkinGUI();
        auto* const targetGUI = new CAudioPluginSkinGUI();
        CChorusEngine source(sourceGUI);
        CChorusEngine target(targetGUI);
        Vela::Serialization::CMemDataObject state;
        state.WriteInt("version", 1);
        state.WriteBool("useDefault", false);
        state.WriteString("skinFile", c.skinFile.c_str());
        state.WriteBool("changedSincePresetLoaded", true);
        ASSERT_TRUE(sourceGUI->DeSerializeFrom(state));

        std::string const chunk = source.Chunk();
        EXPECT_NE(std::string::npos, GUIElement(chunk).find(c.stored)) << chunk;
        ASSERT_TRUE(target.Restore(chunk));
        EXPECT_FALSE(targetGUI->GetSkinLoader().IsGlobalSkinUsed());
        EXPECT_EQ(c.skinFile, targetGUI->GetSkinLoader().GetCurrentSkinFile().GetString());
        EXPECT_TRUE(targetGUI->GetPresetStatus().IsChanged());
        EXPECT_EQ(chunk, target.Chunk());
    }
}

// A state that the host loads is the host's to undo: after it, Undo takes back the edits made
// since, back to the loaded state with its skin, and nothing from before. A preset that the
// editor loads is an edit like the others.
TEST(SkinGUIEngineStateTest, UndoNeverTakesBackAHostsLoadButTakesBackAPresetLoadedInTheEditor)
{
    ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    int constexpr kGain = PluginsFilters::CChorus::kGain + 1;
    int constexpr kWet = PluginsFilters::CChorus::kWet + 1;
    int constexpr kDepth = PluginsFilters::CChorus::kDepth + 1;
    // The state to load: another effect's, with Wet at 0 %, Depth at 80 % and a user's skin.
    auto* const sourceGUI = new CAudioPluginSkinGUI();
    CChorusEngine source(sourceGUI);
    source.Set(kWet, 0.0);
    source.Set(kDepth, 80.0);
    Vela::Serialization::CMemDataObject state;
    state.WriteInt("version", 1);
    state.WriteBool("useDefault", false);
    state.WriteString("skinFile", "/opt/skins/user.xml");
    ASSERT_TRUE(sourceGUI->DeSerializeFrom(state));
    std::string const chunk = source.Chunk();
    Vela::Testing::CTemporaryFolder const folder;
    std::string const presetFile = folder / "user.preset";
    Vela::Testing::WriteFileText(presetFile, chunk);

    struct Case
    {
        char const* what;
        std::function<bool(CChorusEngine&)> load;
        // Whether Undo takes the load back, as a step of its own.
        bool undoable;
    };
    Case const cases[] = {
        {"the host's chunk", [&](CChorusEngine& engine) { return engine.Restore(chunk); }, false},
        {"a preset file that the editor loads, then its step",
         [&](CChorusEngine& engine)
         {
             bool const loaded = engine.Engine().LoadPresetFromFile(presetFile.c_str()).succeeded;
             engine.History().SaveState();
             return loaded;
         },
         true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* const gui = new CAudioPluginSkinGUI();
        CChorusEngine engine(gui);
        Vela::Serialization::IHistoryManager& history = engine.History();
        // The snapshots that the editor takes: one as it opens, one after each edit.
        history.SaveState();
        engine.Set(kGain, 3.0);
        history.SaveState();
        ASSERT_TRUE(c.load(engine));
        ASSERT_EQ(0.0, engine.Get(kGain));
        engine.Set(kGain, 6.0);
        history.SaveState();

        history.Undo();
        EXPECT_EQ(0.0, engine.Get(kGain));
        EXPECT_EQ(0.0, engine.Get(kWet));
        EXPECT_EQ(80.0, engine.Get(kDepth));
        EXPECT_EQ("/opt/skins/user.xml", std::string(gui->GetSkinLoader().GetCurrentSkinFile().GetString()));
        EXPECT_EQ(c.undoable, history.CanUndo());

        history.Undo();
        EXPECT_EQ(c.undoable ? 3.0 : 0.0, engine.Get(kGain));
        EXPECT_EQ(c.undoable ? 50.0 : 0.0, engine.Get(kWet));
        EXPECT_EQ(c.undoable ? 50.0 : 80.0, engine.Get(kDepth));
        EXPECT_EQ(c.undoable, gui->GetSkinLoader().IsGlobalSkinUsed());
    }
}

// The control's MIDI and automation menu of the open editor with the real engine (the chorus has
// no output whose automation the menu switches): each item that changes its setting ends the
// skin's gesture with an undo snapshot, a whole-state write that takes the state lock, which the
// callback takes after it let go of the editor lock (Source/LOCKS.md's order; the checked builds
// abort at once otherwise).
TEST(SkinGUIEngineStateTest, TheControlMenusItemsEachLeaveAnUndoStep)
{
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CExposedObjectsSkin const skin;
    Vela::Audio::Plugin::Testing::CHostWindow host{100.0};
    Vela::Audio::Plugin::Testing::CEditedChorus chorus(host.GetView());
    Vela::Serialization::IHistoryManager& history = *chorus.Engine().GetConnections().GetHistoryManager();

    auto* const action = Vela::AppEngine::FindModelObject<Vela::DataModel::Objects::IConstAction>(
        chorus.gui->GetSkinModel().GetAllObjects(), "Show_dsp.input0_ControlSetup", false);
    ASSERT_NE(nullptr, action);
    struct Case
    {
        char const* item;
        int index;
        // The control's MIDI as a learnt controller leaves it, for the item to switch off.
        bool midiOn;
    };
    Case const cases[] = {{"MIDI Learn", 0, false}, {"MIDI Unlearn", 1, true}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.item);
        if (c.midiOn)
            chorus.Engine().GetMIDIController().GetInputSettings().GetAt(0).SetMIDIEnabled(true);
        // The step to undo to.
        history.Clear();
        history.SaveState();
        windowSystem->GetMenus().Choose({c.index});
        action->Execute();
        // The menu answers at the next pass.
        Vela::Audio::Plugin::Testing::Pump();
        EXPECT_TRUE(history.CanUndo());
    }
    windowSystem->GetMenus().Reset();
}

// "MIDI Learn" through Gain's menu with the real engine, Gain following no controller and the
// preset on the global MIDI settings before: the choice switches Gain's MIDI on and the
// use-default flag off in its one gesture, so that a chunk that the host takes right after holds
// both, and one Undo takes both back.
TEST(SkinGUIEngineStateTest, ChoosingMIDILearnSwitchesMIDIOnAndTheUseDefaultFlagOffInOneUndoStep)
{
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CExposedObjectsSkin const skin;
    int constexpr kGain = PluginsFilters::CChorus::kGain + 1;
    Vela::Audio::Plugin::Testing::CHostWindow host{100.0};
    Vela::Audio::Plugin::Testing::CEditedChorus chorus(host.GetView());
    Vela::Audio::Plugin::CAudioPluginInternalsBase& engine = chorus.Engine();
    Vela::Serialization::IHistoryManager& history = *engine.GetConnections().GetHistoryManager();
    Vela::Audio::Plugin::IMIDICCSetting const& setting = engine.GetMIDIController().GetInputSettings().GetAt(kGain);
    Vela::Core::TIValue<bool> const* const useDefault = engine.GetConnections().GetMIDIInputDefault();
    ASSERT_NE(nullptr, useDefault);
    // MIDI switched on, use-default flag.
    auto const assignment = [&] { return std::make_pair(setting.IsMIDIEnabled(), useDefault->GetValue()); };
    ASSERT_EQ(std::make_pair(false, true), assignment());
    auto* const action = Vela::AppEngine::FindModelObject<Vela::DataModel::Objects::IConstAction>(
        chorus.gui->GetSkinModel().GetAllObjects(),
        ("Show_dsp.input" + std::to_string(kGain) + "_ControlSetup").c_str(), false);
    ASSERT_NE(nullptr, action);

    history.Clear();
    history.SaveState();
    windowSystem->GetMenus().Choose({0});
    action->Execute();
    // The menu answers at the next pass.
    Vela::Audio::Plugin::Testing::Pump();
    windowSystem->GetMenus().Reset();
    EXPECT_EQ(std::make_pair(true, false), assignment());
    std::string const chunk = chorus.Chunk();

    ASSERT_TRUE(history.CanUndo());
    history.Undo();
    EXPECT_EQ(std::make_pair(false, true), assignment());
    EXPECT_FALSE(history.CanUndo());
    history.Redo();
    EXPECT_EQ(std::make_pair(true, false), assignment());

    // The host's chunk: loaded over the state before the choice, it gives the choice back.
    history.Undo();
    Vela::Serialization::CXmlDataObject document("Preset");
    ASSERT_TRUE(document.ParseText(chunk.c_str(), static_cast<std::int32_t>(chunk.size())));
    ASSERT_TRUE(engine.LoadState(document));
    EXPECT_EQ(std::make_pair(true, false), assignment());
}

// MIDI Learn through Gain's menu with the real engine, Gain following no controller before: the
// choice, which switches MIDI on, is one edit and the controller that learning took another, so
// that Undo gives back the controller before it (Gain's default one, the modulation wheel) with
// MIDI on, a second Undo the switch as it was (no controller moves Gain), and Redo the one
// learnt; the controller that a step holds drives the knob, and the other moves nothing. With
// learning left on, the controller that Redo gave back is applied, not learnt again.
TEST(SkinGUIEngineStateTest, UndoAndRedoOfALearntControllerGiveItBackToTheKnob)
{
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Platform::Cocoa::SetTickSource(&ReadClock);
    CExposedObjectsSkin const skin;
    int constexpr kLearnt = 21;
    for (bool const learningStops : {true, false})
    {
        SCOPED_TRACE(learningStops ? "learning stopped" : "learning left on");
        CGainMenu menu(*windowSystem);
        ASSERT_NE(nullptr, menu.action);
        Vela::Serialization::IHistoryManager& history = menu.history;
        auto const choose = [&](int item) { menu.Choose(item); };
        auto const send = [&](int number, int value) { menu.Send(number, value); };
        auto const& gain = menu.gain;
        double const bottom = gain.GetInfo().GetMin();
        double const top = gain.GetInfo().GetMax();
        Vela::Audio::Plugin::IMIDICCSetting const& setting = menu.setting;
        auto const assignment = [&] { return menu.Assignment(); };
        // Whether the controller drives Gain and the other moves nothing; with learning on, the
        // other would be learnt, so only the first is sent.
        auto const expectDriven = [&](int drives, int idle)
        {
            send(drives, 0);
            EXPECT_EQ(bottom, gain.GetValue());
            if (learningStops)
            {
                send(idle, 127);
                EXPECT_EQ(bottom, gain.GetValue());
            }
            send(drives, 127);
            EXPECT_EQ(top, gain.GetValue());
        };
        auto const before = assignment();
        int const defaultNumber = setting.GetNumber();
        ASSERT_FALSE(setting.IsMIDIEnabled());
        ASSERT_NE(kLearnt, defaultNumber);

        history.Clear();
        history.SaveState();
        choose(kLearn);
        send(kLearnt, 64);
        ASSERT_EQ(kLearnt, setting.GetNumber());
        ASSERT_TRUE(setting.IsMIDIEnabled());
        if (learningStops)
            choose(kLearn);

        history.Undo();
        {
            SCOPED_TRACE("undo of the controller learnt");
            EXPECT_EQ(std::make_tuple(true, std::get<1>(before), defaultNumber), assignment());
            if (learningStops)
                expectDriven(defaultNumber, kLearnt);
        }
        history.Undo();
        {
            SCOPED_TRACE("undo of the choice");
            EXPECT_EQ(before, assignment());
            if (learningStops)
            {
                double const untouched = gain.GetValue();
                for (int const number : {kLearnt, defaultNumber})
                {
                    SCOPED_TRACE(number);
                    for (int const value : {0, 127})
                    {
                        send(number, value);
                        EXPECT_EQ(untouched, gain.GetValue());
                    }
                }
            }
        }
        history.Redo();
        history.Redo();
        SCOPED_TRACE("redo");
        expectDriven(kLearnt, defaultNumber);
    }
    windowSystem->GetMenus().Reset();
    Platform::Cocoa::SetTickSource(nullptr);
}

// Gain's menu with the real engine: "MIDI Learn", CC 20 learnt, "MIDI Learn" twice (learning off,
// then on again), CC 22 learnt, then Undo, or Undo and Redo. They take back and give back the
// assignment, not the learner, which stays on: each message of either controller, the two
// taking turns, is learnt and moves Gain through the assignment that it makes, as the engine
// learns it before it maps it.
TEST(SkinGUIEngineStateTest, AfterUndoOrRedoWhileLearningEachMessageOfEitherControllerIsLearntAndMovesTheKnob)
{
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Platform::Cocoa::SetTickSource(&ReadClock);
    CExposedObjectsSkin const skin;
    int constexpr kFirst = 20;
    int constexpr kSecond = 22;
    struct Case
    {
        char const* moves;
        bool redo;
        // The controller that the history's move gives back, and the other.
        int assigned;
        int other;
    };
    Case const cases[] = {{"undo", false, kFirst, kSecond}, {"undo and redo", true, kSecond, kFirst}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.moves);
        CGainMenu menu(*windowSystem);
        ASSERT_NE(nullptr, menu.action);
        Vela::Serialization::IHistoryManager& history = menu.history;
        auto const choose = [&](int item) { menu.Choose(item); };
        auto const send = [&](int number, int value) { menu.Send(number, value); };
        auto const& gain = menu.gain;
        double const bottom = gain.GetInfo().GetMin();
        double const top = gain.GetInfo().GetMax();
        // The switch, the channel and the number.
        auto const assigned = [&](int number) { return std::make_tuple(true, 1, number); };
        auto const assignment = [&] { return menu.Assignment(); };

        history.Clear();
        history.SaveState();
        choose(kLearn);
        send(kFirst, 64);
        ASSERT_EQ(assigned(kFirst), assignment());
        choose(kLearn);
        choose(kLearn);
        send(kSecond, 64);
        ASSERT_EQ(assigned(kSecond), assignment());
        history.Undo();
        if (c.redo)
            history.Redo();
        EXPECT_EQ(assigned(c.assigned), assignment());

        struct Message
        {
            int number;
            int value;
        };
        Message const messages[] = {{c.assigned, 0}, {c.assigned, 127}, {c.other, 0},    {c.other, 127},
                                    {c.assigned, 0}, {c.other, 127},    {c.assigned, 0}, {c.assigned, 127}};
        for (Message const& m : messages)
        {
            SCOPED_TRACE(testing::Message() << "CC " << m.number << " at " << m.value);
            send(m.number, m.value);
            EXPECT_EQ(m.value == 0 ? bottom : top, gain.GetValue());
            EXPECT_EQ(assigned(m.number), assignment());
        }
        // Each controller learnt is still an undo step of its own.
        history.Undo();
        EXPECT_EQ(assigned(c.other), assignment());
    }
    windowSystem->GetMenus().Reset();
    Platform::Cocoa::SetTickSource(nullptr);
}

// The first edit after a load also marks the preset changed. Once the host's automation took
// what that edit changed, the mark alone keeps no step: one Redo brings the edit after it, and
// one Undo takes that back to the unchanged preset.
TEST(SkinGUIEngineStateTest, AFirstEditThatTheHostsAutomationEmptiedIsPassedOverInOneMove)
{
    ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    int constexpr kGain = PluginsFilters::CChorus::kGain + 1;
    int constexpr kDepth = PluginsFilters::CChorus::kDepth + 1;
    auto* const gui = new CAudioPluginSkinGUI();
    CChorusEngine engine(gui);
    Vela::Serialization::IHistoryManager& history = engine.History();
    double const depth = engine.Get(kDepth);
    // Each edit as the editor makes it: the value, the preset's changed mark, the step.
    auto const edit = [&](int index, double value)
    {
        engine.Set(index, value);
        gui->GetPresetStatus().SetChanged(true);
        history.SaveState();
    };
    history.SaveState();
    edit(kGain, 3.0);
    edit(kDepth, 80.0);
    history.Undo();
    history.Undo();
    ASSERT_FALSE(gui->GetPresetStatus().IsChanged());
    // The host automates Gain, as the wrapper notes it.
    engine.Set(kGain, 6.0);
    engine.Engine().NoteOutsideChange(kGain, 6.0);

    history.Redo();
    EXPECT_EQ(80.0, engine.Get(kDepth));
    EXPECT_EQ(6.0, engine.Get(kGain));
    EXPECT_TRUE(gui->GetPresetStatus().IsChanged());
    EXPECT_FALSE(history.CanRedo());
    history.Undo();
    EXPECT_EQ(depth, engine.Get(kDepth));
    EXPECT_EQ(6.0, engine.Get(kGain));
    EXPECT_FALSE(gui->GetPresetStatus().IsChanged());
    EXPECT_FALSE(history.CanUndo());
}
}
}
