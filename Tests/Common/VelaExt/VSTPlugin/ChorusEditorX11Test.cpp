// The built chorus plug-ins' editors in X11 windows of the test host, as a Linux host opens,
// idles, resizes and closes them.
#include "CChorusEditorX11Fixture.h"
#include "ChorusProducts.h"

#include "Platform/HostWindow/CDisplayProbe.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VSTTestHost;
using namespace VelaExt::VSTPlugin::Testing;

class ChorusEditorX11Test : public CChorusEditorX11Fixture
{
};

TEST_F(ChorusEditorX11Test, TheRectangleBeforeOpeningIsTheSkinsSizeInBothProducts)
{
    ForEachProductsRectangle(
        [](CHostedPlugin&, int width, int height)
        {
            EXPECT_EQ(kTestSkinWidth, width);
            EXPECT_EQ(kTestSkinHeight, height);
        });
}

TEST_F(ChorusEditorX11Test, ReopeningReloadsTheSkinWithOneChildWindowAtATime)
{
    CHostedPlugin* const plugin = Load(CopyWithTestSkin()[0].c_str());
    ASSERT_NE(nullptr, plugin);
    CEditorWindow editor(*plugin);
    ASSERT_TRUE(OpenShowingTheSkin(editor));
    EXPECT_EQ(1, editor.GetWindow()->CountChildren());
    editor.Close();
    editor.GetWindow()->Flush();
    EXPECT_EQ(0, editor.GetWindow()->CountChildren());

    // The same window again, as hosts that keep their window do.
    ASSERT_TRUE(plugin->EditOpen(editor.GetWindow()->GetHandle()));
    for (int pass = 0; pass < 20; ++pass)
        plugin->EditIdle();
    editor.GetWindow()->Flush();
    EXPECT_EQ(1, editor.GetWindow()->CountChildren());
    EXPECT_EQ(kTestBackground, editor.GetWindow()->ReadPixel(150, 140));
    plugin->EditClose();
    editor.GetWindow()->Flush();
    EXPECT_EQ(0, editor.GetWindow()->CountChildren());
}

// A default preset that names a skin of its own ("Set Preset Skin...", then "Save As Default")
// gives every new effect that skin, in its chunk and in its editor, as a preset loaded later does.
TEST_F(ChorusEditorX11Test, ANewEffectKeepsTheSkinItsDefaultPresetNames)
{
    std::uint32_t constexpr kPresetBackground = 0x602010U;
    for (std::string const& copy : CopyWithTestSkin())
    {
        SCOPED_TRACE(copy);
        std::filesystem::path const library(copy);
        Vela::Testing::WriteFileText(
            library.parent_path() / (library.stem().string() + " data") / "Skins" / "preset.xml",
            "<SKIN language_version='1.9.2' width='300' height='150' background_color='#602010'/>");
        // The first effect makes the user's presets folder; its state, naming the preset skin,
        // becomes the default preset there.
        CHostedPlugin* const first = Load(copy.c_str());
        ASSERT_NE(nullptr, first);
        std::vector<char> const chunk = first->GetChunk(false);
        std::string state(chunk.data());
        std::string const global = "useDefault=\"1\"";
        std::size_t const at = state.find(global);
        ASSERT_NE(std::string::npos, at) << state;
        std::string const named = "useDefault=\"0\" skinFile=\"Skins/preset.xml\"";
        state.replace(at, global.size(), named);
        int presetFolders = 0;
        for (auto const& entry : std::filesystem::recursive_directory_iterator(std::getenv("HOME")))
        {
            if (entry.is_directory() && entry.path().filename() == "Presets")
            {
                Vela::Testing::WriteFileText(entry.path() / "Default.preset", state);
                ++presetFolders;
            }
        }
        ASSERT_GT(presetFolders, 0);

        CHostedPlugin* const plugin = Load(copy.c_str());
        ASSERT_NE(nullptr, plugin);
        std::vector<char> const made = plugin->GetChunk(false);
        EXPECT_NE(std::string::npos, std::string(made.data()).find(named)) << made.data();
        CEditorWindow editor(*plugin);
        std::string error;
        ASSERT_TRUE(editor.Open(error)) << error;
        EXPECT_TRUE(WaitForPixel(editor, 150, 140, kPresetBackground));
    }
}

TEST_F(ChorusEditorX11Test, BothLibrariesShowTheirEditorsSideBySideAndUnload)
{
    std::vector<std::string> const copies = CopyWithTestSkin();
    CHostedPlugin* const stereo = Load(copies[0].c_str());
    CHostedPlugin* const mono = Load(copies[1].c_str());
    ASSERT_NE(nullptr, stereo);
    ASSERT_NE(nullptr, mono);
    CEditorWindow stereoEditor(*stereo);
    CEditorWindow monoEditor(*mono);
    std::string error;
    ASSERT_TRUE(stereoEditor.Open(error)) << error;
    ASSERT_TRUE(monoEditor.Open(error)) << error;
    // The host windows lie on top of each other: the one above shows its skin, and each holds
    // its own editor's window.
    EXPECT_TRUE(monoEditor.Idle(kWaitMilliseconds,
                                [&]
                                {
                                    stereoEditor.IdleOnce();
                                    return monoEditor.GetWindow()->ReadPixel(150, 140) == kTestBackground;
                                }));
    EXPECT_EQ(1, stereoEditor.GetWindow()->CountChildren());
    EXPECT_EQ(1, monoEditor.GetWindow()->CountChildren());
    stereoEditor.Close();
    monoEditor.Close();
    stereo->Unload();
    mono->Unload();
}

TEST_F(ChorusEditorX11Test, AHostThatDestroysItsWindowBeforeTheCloseKeepsRunning)
{
    CHostedPlugin* const plugin = Load(CopyWithTestSkin()[0].c_str());
    ASSERT_NE(nullptr, plugin);
    CEditorWindow editor(*plugin);
    ASSERT_TRUE(OpenShowingTheSkin(editor));
    editor.GetWindow()->DestroyWindow();
    editor.Idle(50);
    editor.Close();
    plugin->Unload();
}

TEST_F(ChorusEditorX11Test, TheRectangleWithoutAnyOpeningThenTheEffectsEndFreeEverything)
{
    ForEachProductsRectangle([](CHostedPlugin& plugin, int, int) { plugin.Unload(); });
}

TEST_F(ChorusEditorX11Test, DraggingTheKnobMovesTheHostsParameterBetweenOneBeginAndOneEndEdit)
{
    CHostedPlugin* const plugin = Load(CopyWithTestSkin()[0].c_str());
    ASSERT_NE(nullptr, plugin);
    CEditorWindow editor(*plugin);
    ASSERT_TRUE(OpenShowingTheSkin(editor));
    // The knob is where its grey is; the pointer takes its middle.
    int knobX = -1;
    int knobY = -1;
    ASSERT_TRUE(FindColour(editor, kKnobGrey, knobX, knobY));
    knobX += kKnobSize / 2;
    knobY += kKnobSize / 2;
    WritePicture(editor, "chorus-editor-test-skin.png");
    float const before = plugin->GetParameter(kWet);
    plugin->Host().ClearRecords();

    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    ASSERT_TRUE(window.MovePointer(knobX, knobY));
    editor.Idle(30);
    ASSERT_TRUE(window.SetButton(1, true));
    editor.Idle(30);
    for (int up = 5; up <= 30; up += 5)
    {
        window.MovePointer(knobX, knobY - up);
        editor.Idle(20);
    }
    window.SetButton(1, false);
    editor.Idle(50);

    EXPECT_NE(before, plugin->GetParameter(kWet));
    std::vector<VstInt32> const edits = EditCalls(*plugin, kWet);
    ASSERT_LE(3u, edits.size());
    EXPECT_EQ(Platform::VST2::audioMasterBeginEdit, edits.front());
    EXPECT_EQ(Platform::VST2::audioMasterEndEdit, edits.back());
    for (std::size_t index = 1; index + 1 < edits.size(); ++index)
        EXPECT_EQ(Platform::VST2::audioMasterAutomate, edits[index]);
    editor.Close();
}

TEST_F(ChorusEditorX11Test, AValueTypedIntoAParameterEditBoxReachesTheHostBetweenOneBeginAndOneEndEdit)
{
    // The chorus's input gain, in a field of a colour of its own.
    std::uint32_t constexpr kFieldColour = 0xE0C000U;
    char const* const skin = "<SKIN language_version='1.9.2' width='300' height='150' background_color='#103050'>"
                             "<PARAM_TEXT_EDIT_BOX param_id='dsp.input1' content='{value}' value_format='.0' "
                             "background_color='#E0C000' show_edges='false'/></SKIN>";
    CHostedPlugin* const plugin = Load(CopyWithTestSkin(skin)[0].c_str());
    ASSERT_NE(nullptr, plugin);
    CEditorWindow editor(*plugin);
    std::string error;
    ASSERT_TRUE(editor.Open(error)) << error;
    int fieldX = -1;
    int fieldY = -1;
    ASSERT_TRUE(FindColour(editor, kFieldColour, fieldX, fieldY));
    float const before = plugin->GetParameter(kGain);
    plugin->Host().ClearRecords();

    // A click takes the keys into the field; Control+A selects its text, which the typed
    // value replaces.
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    ASSERT_TRUE(window.MovePointer(fieldX + 50, fieldY + 10));
    editor.Idle(30);
    ASSERT_TRUE(window.SetButton(1, true));
    editor.Idle(30);
    ASSERT_TRUE(window.SetButton(1, false));
    editor.Idle(30);
    ASSERT_TRUE(window.SetKey("Control_L", true));
    TypeKey(editor, "a");
    window.SetKey("Control_L", false);
    TypeKey(editor, "7");
    // Nothing reaches the host before the field's editing ends.
    EXPECT_EQ(before, plugin->GetParameter(kGain));
    WritePicture(editor, "chorus-editor-param-edit-box.png");
    TypeKey(editor, "Return");
    editor.Idle(50);

    EXPECT_NE(before, plugin->GetParameter(kGain));
    EXPECT_EQ("Gain", plugin->GetParameterName(1));
    EXPECT_EQ("+7.0", plugin->GetParameterDisplay(1));
    std::vector<VstInt32> const edits = EditCalls(*plugin, kGain);
    EXPECT_EQ((std::vector<VstInt32>{Platform::VST2::audioMasterBeginEdit, Platform::VST2::audioMasterAutomate,
                                     Platform::VST2::audioMasterEndEdit}),
              edits);
    editor.Close();
}

// A state that the host loads (a project, a host preset, a compare) is the host's to undo: the
// editor's Undo takes back the edits made since, back to the loaded values and skin, and
// nothing from before the load.
TEST_F(ChorusEditorX11Test, UndoAfterTheHostLoadsAStateTakesBackOnlyTheEditsSinceInBothProducts)
{
    // The test skin with its knob on Gain, and a user's skin like it in another colour.
    std::uint32_t constexpr kUserBackground = 0x602010U;
    std::string const knob = "<IMAGE_PARAM_KNOB param_id='dsp.input1' image='knob.png' images_count='61'/></SKIN>";
    std::string const skin = "<SKIN language_version='1.9.2' width='300' height='150' background_color='#103050'>";
    std::string const userSkin = "<SKIN language_version='1.9.2' width='300' height='150' background_color='#602010'>";
    for (std::string const& copy : CopyWithTestSkin((skin + knob).c_str()))
    {
        SCOPED_TRACE(copy);
        std::filesystem::path const library(copy);
        Vela::Testing::WriteFileText(library.parent_path() / (library.stem().string() + " data") / "Skins" / "user.xml",
                                     userSkin + knob);
        // The host's state: another effect's with Wet at 0 % and Depth at 80 %, naming the
        // user's skin.
        CHostedPlugin* const other = Load(copy.c_str());
        ASSERT_NE(nullptr, other);
        other->SetParameter(kWet, 0.0f);
        other->SetParameter(kDepth, 0.8f);
        std::vector<char> const otherChunk = other->GetChunk(false);
        std::string text(otherChunk.begin(), otherChunk.end());
        std::size_t const global = text.find("useDefault=\"1\"");
        ASSERT_NE(std::string::npos, global) << text;
        text.replace(global, std::string("useDefault=\"1\"").size(), "useDefault=\"0\" skinFile=\"Skins/user.xml\"");
        std::vector<char> const chunk(text.begin(), text.end());

        CHostedPlugin* const plugin = Load(copy.c_str());
        ASSERT_NE(nullptr, plugin);
        CEditorWindow editor(*plugin);
        ASSERT_TRUE(OpenShowingTheSkin(editor));
        int knobX = -1;
        int knobY = -1;
        ASSERT_TRUE(FindColour(editor, kKnobGrey, knobX, knobY));
        Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
        auto const wheelUp = [&]
        {
            float const before = plugin->GetParameter(kGain);
            window.MovePointer(knobX + kKnobSize / 2, knobY + kKnobSize / 2);
            editor.Idle(30);
            window.SetButton(4, true);
            window.SetButton(4, false);
            EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return plugin->GetParameter(kGain) != before; }));
            editor.Idle(100);
        };
        // Undo, the main menu's item after Presets, Set Preset Skin... and Use Global Skin,
        // which the user's skin enables. Once nothing is left to undo, its item is disabled and
        // the keys reach the next one, Redo.
        auto const undo = [&]
        {
            int const shown = window.CountShownScreenWindows();
            ASSERT_TRUE(OpenMainMenu(editor, shown));
            for (int item = 0; item < 4; ++item)
                Press(editor, "Down");
            Press(editor, "Return");
            EXPECT_TRUE(WaitForShown(editor, shown));
        };

        wheelUp();
        ASSERT_EQ(1, plugin->SetChunk(chunk, false));
        ASSERT_TRUE(WaitForPixel(editor, 150, 140, kUserBackground));
        std::vector<float> const loaded = GetParameters(*plugin);
        ASSERT_EQ(0.0f, loaded[kWet]);
        ASSERT_FLOAT_EQ(0.8f, loaded[kDepth]);
        wheelUp();
        float const wheeled = plugin->GetParameter(kGain);

        undo();
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return GetParameters(*plugin) == loaded; }));
        EXPECT_EQ(loaded, GetParameters(*plugin));
        editor.Idle(300);
        EXPECT_EQ(kUserBackground, window.ReadPixel(150, 140));

        // Nothing of the host's to take back: the keys choose Redo, which makes the second
        // wheel's step again.
        undo();
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return plugin->GetParameter(kGain) == wheeled; }));
        std::vector<float> redone = loaded;
        redone[kGain] = wheeled;
        EXPECT_EQ(redone, GetParameters(*plugin));
        editor.Idle(300);
        EXPECT_EQ(kUserBackground, window.ReadPixel(150, 140));
        editor.Close();
    }
}

// Hosts close the editor when the user closes its window, whatever the editor is doing: inside
// any call that the editor makes, some after destroying their window, some closing the effect
// too. What the host does next must find the editor closed and the plug-in whole.
TEST_F(ChorusEditorX11Test, AHostThatClosesTheEditorInsideAnyOfItsCallsKeepsRunning)
{
    enum class Inside
    {
        CloseEditor,
        DestroyWindowThenCloseEditor,
        CloseEditorAndEffect,
    };
    enum class Next
    {
        Idle,
        Reopen,
        CloseEffect,
    };
    struct Callback
    {
        char const* m_Name;
        VstInt32 m_Opcode;
    };
    // The size request follows the skin's first layout; the edits follow a drag of the knob.
    Callback const callbacks[] = {
        {"size window", Platform::VST2::audioMasterSizeWindow},
        {"begin edit", Platform::VST2::audioMasterBeginEdit},
        {"automate", Platform::VST2::audioMasterAutomate},
        {"end edit", Platform::VST2::audioMasterEndEdit},
    };
    struct Reaction
    {
        char const* m_Name;
        Inside m_Inside;
    };
    Reaction const reactions[] = {
        {"closes the editor", Inside::CloseEditor},
        {"destroys its window and closes the editor", Inside::DestroyWindowThenCloseEditor},
        {"closes the editor and the effect", Inside::CloseEditorAndEffect},
    };
    struct Then
    {
        char const* m_Name;
        Next m_Next;
    };
    Then const thens[] = {
        {"then idles", Next::Idle}, {"then reopens", Next::Reopen}, {"then closes the effect", Next::CloseEffect}};
    for (std::string const& copy : CopyWithTestSkin())
    {
        // One effect serves the cases until one closes it.
        CHostedPlugin* plugin = nullptr;
        for (Callback const& callback : callbacks)
        {
            for (Reaction const& reaction : reactions)
            {
                for (Then const& then : thens)
                {
                    // Without an effect, there is nothing to do next but unload.
                    if (reaction.m_Inside == Inside::CloseEditorAndEffect && then.m_Next != Next::CloseEffect)
                        continue;
                    SCOPED_TRACE(copy + ": inside " + callback.m_Name + " the host " + reaction.m_Name + ", " +
                                 then.m_Name);
                    if (plugin == nullptr)
                        plugin = Load(copy.c_str());
                    ASSERT_NE(nullptr, plugin);
                    auto editor = std::make_unique<CEditorWindow>(*plugin);
                    bool closedInside = false;
                    auto const closeInside = [&](VSTTestHost::CHostCall const& call)
                    {
                        if (call.opcode != callback.m_Opcode || !editor->IsOpen())
                            return;
                        if (reaction.m_Inside == Inside::DestroyWindowThenCloseEditor)
                        {
                            editor->GetWindow()->DestroyWindow();
                            editor->GetWindow()->Flush();
                        }
                        editor->Close();
                        if (reaction.m_Inside == Inside::CloseEditorAndEffect)
                            plugin->Close();
                        closedInside = true;
                    };
                    bool const isEdit = callback.m_Opcode != Platform::VST2::audioMasterSizeWindow;
                    if (!isEdit)
                        plugin->Host().SetReaction(closeInside);
                    std::string error;
                    ASSERT_TRUE(editor->Open(error)) << error;
                    if (isEdit)
                    {
                        int knobX = -1;
                        int knobY = -1;
                        ASSERT_TRUE(FindColour(*editor, kKnobGrey, knobX, knobY));
                        knobX += kKnobSize / 2;
                        knobY += kKnobSize / 2;
                        plugin->Host().SetReaction(closeInside);
                        Platform::HostWindow::CHostWindow& window = *editor->GetWindow();
                        window.MovePointer(knobX, knobY);
                        editor->Idle(30);
                        window.SetButton(1, true);
                        editor->Idle(30);
                        for (int up = 5; up <= 30 && editor->IsOpen(); up += 5)
                        {
                            window.MovePointer(knobX, knobY - up);
                            editor->Idle(20);
                        }
                        window.SetButton(1, false);
                    }
                    editor->Idle(kWaitMilliseconds, [&] { return closedInside; });
                    EXPECT_TRUE(closedInside);
                    plugin->Host().SetReaction({});
                    switch (then.m_Next)
                    {
                    case Next::Idle:
                        for (int pass = 0; pass < 10; ++pass)
                            plugin->EditIdle();
                        if (reaction.m_Inside == Inside::CloseEditor)
                        {
                            EXPECT_EQ(0, editor->GetWindow()->CountChildren());
                        }
                        break;
                    case Next::Reopen:
                        editor = std::make_unique<CEditorWindow>(*plugin);
                        ASSERT_TRUE(editor->Open(error)) << error;
                        EXPECT_TRUE(WaitForPixel(*editor, 150, 140, kTestBackground));
                        editor->Close();
                        break;
                    case Next::CloseEffect:
                        editor.reset();
                        plugin->Unload();
                        plugin = nullptr;
                        break;
                    }
                }
            }
        }
    }
}

// Ends the test program when a host call has not returned after a generous while: a modal loop
// waiting for a person would otherwise hold the test until CTest's time-out.
class CWatchdog
{
public:
    explicit CWatchdog(std::string what)
        : m_What(std::move(what))
        , m_Thread(
              [this]
              {
                  std::unique_lock<std::mutex> lock(m_Mutex);
                  if (m_Wake.wait_for(lock, std::chrono::seconds(60), [this] { return m_Disarmed; }))
                      return;
                  std::fprintf(stderr, "%s did not return within 60 s\n", m_What.c_str());
                  std::abort();
              })
    {
    }
    ~CWatchdog()
    {
        {
            std::lock_guard<std::mutex> const lock(m_Mutex);
            m_Disarmed = true;
        }
        m_Wake.notify_one();
        m_Thread.join();
    }
    CWatchdog(CWatchdog const&) = delete;
    CWatchdog& operator=(CWatchdog const&) = delete;

private:
    std::string const m_What;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Disarmed = false;
    std::thread m_Thread;
};

// The test skin with a menu button of five values of "dsp.input3" over its top half.
char const* const kMenuButtonSkin =
    "<SKIN language_version='1.9.2' width='300' height='150' background_color='#103050'>"
    "<INVISIBLE_PARAM_MENU_BUTTON param_id='dsp.input3' positions_count='5' width='300' height='75'/>"
    "</SKIN>";

// What a person opens in the editor, how, and how the test answers it as a person would.
struct CMenuOrDialog
{
    char const* m_Name;
    char const* m_Skin;
    // Opens it with the pointer and the keys, and waits until it shows: true once it does.
    bool (*m_Open)(CEditorWindow& editor, int shownBefore);
    // The keys that answer it.
    std::vector<char const*> m_Answer;
    // Whether the plug-in applied the answer.
    bool (*m_Applied)(CHostedPlugin& plugin);
    // Whether the data folder holds the build's about skin.
    bool m_AboutSkin = false;
};

bool OpenMenuButton(CEditorWindow& editor, int shownBefore)
{
    return Click(editor, 1, 150, 40) && WaitForShown(editor, shownBefore + 1);
}

CMenuOrDialog const kMenusAndDialogs[] = {
    {"the main menu", kTestSkin, OpenMainMenu, {"Escape"}, [](CHostedPlugin&) { return true; }},
    {"a menu button's values",
     kMenuButtonSkin,
     OpenMenuButton,
     {"Up", "Return"},
     [](CHostedPlugin& plugin) { return plugin.GetParameter(kWet) == 1.0F; }},
    {"the About box", kTestSkin, OpenAbout, {"Return"}, [](CHostedPlugin&) { return true; }},
    {"the About dialog", kTestSkin, OpenAbout, {"Escape"}, [](CHostedPlugin&) { return true; }, true},
    {"the settings dialog", kTestSkin, OpenGlobalSettings, {"Escape"}, [](CHostedPlugin&) { return true; }},
    {"the file dialog", kTestSkin, OpenLoadPresetPanel, {"Escape"}, [](CHostedPlugin&) { return true; }},
};

// The host's GUI thread must not stand still while a person reads a menu or a dialog: each call
// returns while it stays open, and the answer, given later, is applied.
TEST_F(ChorusEditorX11Test, WithAMenuOrDialogOpenEveryHostCallReturnsAndTheAnswerComesLater)
{
    for (CMenuOrDialog const& open : kMenusAndDialogs)
    {
        SCOPED_TRACE(open.m_Name);
        CHostedPlugin* const plugin = Load(CopyWithTestSkin(open.m_Skin, open.m_AboutSkin)[0].c_str());
        ASSERT_NE(nullptr, plugin);
        CEditorWindow editor(*plugin);
        ASSERT_TRUE(OpenShowingTheSkin(editor));
        Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
        int const before = window.CountShownScreenWindows();
        ASSERT_TRUE(open.m_Open(editor, before));
        EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-editor-open-" + open.m_Name + ".png"));

        std::vector<char> chunk;
        struct HostCall
        {
            char const* m_Name;
            std::function<void()> m_Call;
        };
        HostCall const calls[] = {
            {"effEditIdle", [&] { plugin->EditIdle(); }},
            {"setParameter", [&] { plugin->SetParameter(kGain, 0.25F); }},
            {"effGetChunk", [&] { chunk = plugin->GetChunk(false); }},
            {"effSetChunk", [&] { plugin->SetChunk(chunk, false); }},
        };
        for (HostCall const& call : calls)
        {
            SCOPED_TRACE(call.m_Name);
            {
                CWatchdog const watchdog(std::string(open.m_Name) + ": " + call.m_Name);
                call.m_Call();
            }
            window.Flush();
            EXPECT_EQ(before + 1, window.CountShownScreenWindows());
        }
        EXPECT_FALSE(chunk.empty());

        for (char const* key : open.m_Answer)
            Press(editor, key);
        EXPECT_TRUE(WaitForShown(editor, before));
        EXPECT_TRUE(open.m_Applied(*plugin));
        editor.Close();
        plugin->Unload();
    }
}

// What goes with the editor or the effect takes its menus and dialogs along: no window stays,
// no callback reaches a freed object (the sanitizer's run checks).
TEST_F(ChorusEditorX11Test, ClosingTheEditorOrTheEffectWithAMenuOrDialogOpenLeavesNoWindow)
{
    for (bool const closeEffect : {false, true})
    {
        for (CMenuOrDialog const& open : kMenusAndDialogs)
        {
            SCOPED_TRACE(std::string(open.m_Name) + (closeEffect ? ", the effect closes" : ", the editor closes"));
            CHostedPlugin* const plugin = Load(CopyWithTestSkin(open.m_Skin, open.m_AboutSkin)[0].c_str());
            ASSERT_NE(nullptr, plugin);
            auto editor = std::make_unique<CEditorWindow>(*plugin);
            std::string error;
            ASSERT_TRUE(editor->Open(error)) << error;
            ASSERT_TRUE(WaitForPixel(*editor, 150, 140, kTestBackground));
            int const before = editor->GetWindow()->CountShownScreenWindows();
            ASSERT_TRUE(open.m_Open(*editor, before));
            {
                CWatchdog const watchdog(std::string(open.m_Name) + ": the close");
                if (closeEffect)
                    plugin->Close();
                else
                    editor->Close();
            }
            editor->GetWindow()->Flush();
            EXPECT_EQ(before, editor->GetWindow()->CountShownScreenWindows());
            editor.reset();
            plugin->Unload();
        }
    }
}

// A button of the editor's main menu at the skin's left, 60 by 30 pixels from (20, 20).
char const* const kMenuActionButtonSkin =
    "<SKIN language_version='1.9.2' width='300' height='150' background_color='#103050' layout_type='layer_stack'>"
    "<INVISIBLE_ACTION_BUTTON action='OpenMenu' width='60' height='30' h_position='20' v_position='20'/>"
    "</SKIN>";

// A click on the menu button opens the main menu at the pointer on the button; Return, which
// then goes to the button, opens it under the button, wherever the pointer is: over the button,
// elsewhere in the editor, or off the editor.
TEST_F(ChorusEditorX11Test, ReturnOnTheMenuButtonOpensTheMenuUnderTheButtonWhereverThePointerIs)
{
    CHostedPlugin* const plugin = Load(CopyWithTestSkin(kMenuActionButtonSkin)[0].c_str());
    ASSERT_NE(nullptr, plugin);
    CEditorWindow editor(*plugin);
    ASSERT_TRUE(OpenShowingTheSkin(editor));
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    window.Move(60, 60);
    editor.Idle(50);
    Platform::HostWindow::CScreenRect const host = window.GetScreenRect();
    int const before = window.CountShownScreenWindows();
    // The top-left corner of the one menu window open, which it waits for.
    auto const openMenuCorner = [&](int& x, int& y)
    {
        if (!WaitForShown(editor, before + 1))
            return false;
        for (Platform::HostWindow::CScreenWindow const& shown : window.GetShownScreenWindows())
        {
            if (shown.m_Rect.m_X != host.m_X || shown.m_Rect.m_Y != host.m_Y)
            {
                x = shown.m_Rect.m_X;
                y = shown.m_Rect.m_Y;
                return true;
            }
        }
        return false;
    };

    ASSERT_TRUE(Click(editor, 1, 50, 35));
    int x = 0;
    int y = 0;
    ASSERT_TRUE(openMenuCorner(x, y));
    EXPECT_NEAR(host.m_X + 50, x, 1) << "a click opens the menu at the pointer";
    EXPECT_NEAR(host.m_Y + 35, y, 1) << "a click opens the menu at the pointer";
    Press(editor, "Escape");
    ASSERT_TRUE(WaitForShown(editor, before));

    struct Case
    {
        char const* m_Name;
        int m_X;
        int m_Y;
    };
    Case const cases[] = {
        {"the pointer over the button", 50, 35},
        {"the pointer elsewhere in the editor", 250, 120},
        {"the pointer off the editor", kTestSkinWidth + 270, 35},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        window.MovePointer(c.m_X, c.m_Y);
        editor.Idle(30);
        Press(editor, "Return");
        ASSERT_TRUE(openMenuCorner(x, y));
        EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-editor-menu-by-return-" + c.m_Name + ".png"));
        EXPECT_NEAR(host.m_X + 20, x, 1) << "under the button's left edge";
        EXPECT_NEAR(host.m_Y + 50, y, 1) << "under the button's bottom edge";
        Press(editor, "Escape");
        ASSERT_TRUE(WaitForShown(editor, before));
    }
    editor.Close();
    plugin->Unload();
}

// Return on the menu button opens the main menu with its first item highlighted, as a menu
// that the keys open shows where they stand; End and Home go to its last and first item. A
// click opens it with none.
TEST_F(ChorusEditorX11Test, AMenuThatReturnOpensHighlightsItsFirstItemAndHomeAndEndGoToTheEnds)
{
    CHostedPlugin* const plugin = Load(CopyWithTestSkin(kMenuActionButtonSkin)[0].c_str());
    ASSERT_NE(nullptr, plugin);
    CEditorWindow editor(*plugin);
    ASSERT_TRUE(OpenShowingTheSkin(editor));
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    window.Move(60, 60);
    editor.Idle(50);
    Platform::HostWindow::CScreenRect const host = window.GetScreenRect();
    int const before = window.CountShownScreenWindows();
    Platform::HostWindow::CDisplayProbe const probe;
    // Whether the menu's first (or last) row shows the highlight, the row's inverted background.
    auto const highlighted = [&](bool last)
    {
        int screenWidth = 0;
        int screenHeight = 0;
        std::vector<std::uint32_t> pixels;
        for (Platform::HostWindow::CScreenWindow const& shown : window.GetShownScreenWindows())
        {
            Platform::HostWindow::CScreenRect const& menu = shown.m_Rect;
            if ((menu.m_X == host.m_X && menu.m_Y == host.m_Y) || !probe.ReadScreen(pixels, screenWidth, screenHeight))
                continue;
            // Inside the row, below the menu's margin of 4 pixels or above it.
            int const y = last ? menu.m_Y + menu.m_Height - 4 - 2 : menu.m_Y + 4 + 2;
            int const x = menu.m_X + 3;
            if (x >= 0 && y >= 0 && x < screenWidth && y < screenHeight)
                return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(screenWidth) +
                              static_cast<std::size_t>(x)] == 0x000000U;
        }
        return false;
    };
    auto const showsHighlight = [&](bool first, bool last) {
        return editor.Idle(kWaitMilliseconds, [&] { return highlighted(false) == first && highlighted(true) == last; });
    };

    ASSERT_TRUE(Click(editor, 1, 50, 35));
    ASSERT_TRUE(WaitForShown(editor, before + 1));
    editor.Idle(100);
    EXPECT_FALSE(highlighted(false)) << "a click opens the menu with no item highlighted";
    EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-editor-menu-by-click.png"));
    Press(editor, "Escape");
    ASSERT_TRUE(WaitForShown(editor, before));

    Press(editor, "Return");
    ASSERT_TRUE(WaitForShown(editor, before + 1));
    EXPECT_TRUE(showsHighlight(true, false)) << "Return opens the menu with its first item highlighted";
    EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-editor-menu-by-return-highlight.png"));
    Press(editor, "End");
    EXPECT_TRUE(showsHighlight(false, true)) << "End goes to the last item";
    EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-editor-menu-by-return-end.png"));
    Press(editor, "Home");
    EXPECT_TRUE(showsHighlight(true, false)) << "Home goes to the first item";
    Press(editor, "Escape");
    ASSERT_TRUE(WaitForShown(editor, before));
    editor.Close();
    plugin->Unload();
}

TEST_F(ChorusEditorX11Test, EffectsAreMadeAndEndedWithoutADisplay)
{
    Vela::Testing::CScopedEnvironment environment;
    environment.Unset("DISPLAY");
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        CHostedPlugin* const plugin = Load(product.path);
        ASSERT_NE(nullptr, plugin);
        EXPECT_NE(0, plugin->GetEffect()->flags & Platform::VST2::effFlagsHasEditor);
        plugin->Unload();
    }
}
}
}
