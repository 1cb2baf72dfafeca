// The editor's Undo in the built chorus plug-ins, driven as a person and a host drive them: the
// wheel on the knobs, the main menu's Undo, the host's automation and a MIDI controller.
#include "CChorusEditorX11Fixture.h"
#include "ChorusProducts.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VSTTestHost;
using namespace VelaExt::VSTPlugin::Testing;
using Platform::VST2::VstMidiEvent;

// Knobs on Gain and Depth, and a box behind an invisible button below them whose answer goes
// into Wet: "Yes" (Return) answers 0.
char const* const kUndoSkin =
    "<SKIN language_version='1.9.2' width='300' height='150' background_color='#103050' layout_type='layer_stack'>"
    "<MODEL><ACTION type='DisplayMessageBox' id='box' title='Question' message='Mute the chorus?' button0='Yes' "
    "button1='No' close_button='button1' result_param_id='dsp.input3'/></MODEL>"
    "<IMAGE_PARAM_KNOB param_id='dsp.input1' image='knob.png' images_count='61' h_position='40' v_position='40'/>"
    "<IMAGE_PARAM_KNOB param_id='dsp.input5' image='knob.png' images_count='61' h_position='200' v_position='40'/>"
    "<INVISIBLE_ACTION_BUTTON action_id='box' width='60' height='30' h_position='10' v_position='100'/>"
    "</SKIN>";
// The knobs' middles and the box button's.
int constexpr kGainX = 50;
int constexpr kDepthX = 210;
int constexpr kKnobsY = 50;
int constexpr kBoxX = 40;
int constexpr kBoxY = 115;
// The controller number that the Wet setting of the MIDI test listens to, on any channel.
int constexpr kWetCC = 20;

VstMidiEvent MakeControlChange(int number, int value)
{
    VstMidiEvent event{};
    event.type = Platform::VST2::kVstMidiType;
    event.byteSize = sizeof(VstMidiEvent);
    event.midiData[0] = static_cast<char>(0xB0);
    event.midiData[1] = static_cast<char>(number);
    event.midiData[2] = static_cast<char>(value);
    return event;
}

// The state with Wet's MIDI setting on kWetCC, as a learn leaves it.
std::vector<char> WithWetLearnt(std::vector<char> const& chunk)
{
    std::string text(chunk.data());
    std::string const defaults = "MIDIInputDefault=\"1\"";
    std::size_t const at = text.find(defaults);
    if (at == std::string::npos)
        return {};
    text.replace(at, defaults.size(), "MIDIInputDefault=\"0\"");
    std::size_t const rootEnd = text.find('>', text.find("<Preset"));
    text.insert(rootEnd + 1, "<MIDIInputSettings><setting3 version=\"3\" number=\"" + std::to_string(kWetCC) +
                                 "\" midiEnabled=\"1\" automationEnabled=\"1\"/></MIDIInputSettings>");
    return std::vector<char>(text.begin(), text.end() + 1);
}

// A knob on Gain, and Gain's MIDI and automation menu behind an invisible button at the right.
char const* const kLearnSkin =
    "<SKIN language_version='1.9.2' width='300' height='150' background_color='#103050' layout_type='layer_stack'>"
    "<IMAGE_PARAM_KNOB param_id='dsp.input1' image='knob.png' images_count='61' h_position='40' v_position='40'/>"
    "<INVISIBLE_ACTION_BUTTON action='Show_dsp.input1_ControlSetup' width='60' height='30' h_position='230' "
    "v_position='90'/>"
    "</SKIN>";
int constexpr kSetupMenuX = 260;
int constexpr kSetupMenuY = 105;

// Gain's MIDI assignment as the host's chunk holds it: MIDI on, channel and controller number;
// {false, -1, -1} while the preset follows the global settings.
std::tuple<bool, int, int> GainAssignment(CHostedPlugin& plugin)
{
    std::vector<char> const chunk = plugin.GetChunk(false);
    std::string const text(chunk.data(), chunk.size());
    std::size_t const list = text.find("<MIDIInputSettings");
    std::size_t const begin = text.find("<setting" + std::to_string(kGain) + " ", list);
    if (list == std::string::npos || begin == std::string::npos)
        return {false, -1, -1};
    std::string const element = text.substr(begin, text.find('>', begin) - begin);
    auto const read = [&](char const* key)
    {
        std::size_t const at = element.find(std::string(" ") + key + "=\"");
        return at == std::string::npos ? -1 : std::atoi(element.c_str() + at + std::strlen(key) + 3);
    };
    return {read("midiEnabled") == 1, read("channel"), read("number")};
}

class ChorusEditorUndoX11Test : public CChorusEditorX11Fixture
{
protected:
    // One notch of the wheel up on the point, idled until the parameter moved.
    static void WheelUp(CHostedPlugin& plugin, CEditorWindow& editor, int x, int y, int index)
    {
        float const before = plugin.GetParameter(index);
        Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
        window.MovePointer(x, y);
        editor.Idle(30);
        window.SetButton(4, true);
        window.SetButton(4, false);
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return plugin.GetParameter(index) != before; }));
        editor.Idle(100);
    }

    // The main menu's Undo: after Presets and Set Preset Skin... (Use Global Skin is disabled
    // while the global skin shows).
    static void Undo(CEditorWindow& editor)
    {
        int const shown = editor.GetWindow()->CountShownScreenWindows();
        ASSERT_TRUE(OpenMainMenu(editor, shown));
        for (int item = 0; item < 3; ++item)
            Press(editor, "Down");
        Press(editor, "Return");
        EXPECT_TRUE(WaitForShown(editor, shown));
    }

    // "MIDI Learn", the first item of Gain's MIDI and automation menu.
    static void ChooseMIDILearn(CEditorWindow& editor)
    {
        int const shown = editor.GetWindow()->CountShownScreenWindows();
        ASSERT_TRUE(Click(editor, 1, kSetupMenuX, kSetupMenuY));
        ASSERT_TRUE(WaitForShown(editor, shown + 1));
        Press(editor, "Down");
        Press(editor, "Return");
        EXPECT_TRUE(WaitForShown(editor, shown));
    }

    // One control change in a block of the host's audio thread.
    static void SendControlChange(CHostedPlugin& plugin, int number, int value)
    {
        std::thread audio(
            [&]
            {
                plugin.SendMidiEvents({MakeControlChange(number, value)});
                std::vector<float> silence(static_cast<std::size_t>(kBlockSize), 0.0f);
                std::vector<float*> channels = {silence.data(), silence.data()};
                plugin.ProcessReplacing(channels.data(), channels.data(), kBlockSize);
            });
        audio.join();
    }

    // The host's edit calls of each parameter since the records were cleared, in one list.
    static std::vector<VstInt32> AllEditCalls(CHostedPlugin& plugin, std::vector<int> const& indices)
    {
        std::vector<VstInt32> calls;
        for (int index : indices)
        {
            std::vector<VstInt32> const edits = EditCalls(plugin, index);
            calls.insert(calls.end(), edits.begin(), edits.end());
        }
        return calls;
    }
};

// Hosts play automation on their audio thread, set values from their GUI thread, and pass a
// controller's changes on: each is a value the host or the controller set, which the editor's
// Undo never takes back. Undo takes back only the edit made in the editor, and the host hears
// only that parameter's edit.
TEST_F(ChorusEditorUndoX11Test, UndoTakesBackOnlyTheEditorsEditAndNoValueFromOutsideInBothProducts)
{
    struct Case
    {
        char const* m_Name;
        // The parameters it changes.
        std::vector<int> m_Changed;
        std::function<void(CHostedPlugin& plugin)> m_Change;
    };
    auto const processBlock = [](CHostedPlugin& plugin)
    {
        std::vector<float> silence(static_cast<std::size_t>(kBlockSize), 0.0f);
        std::vector<float*> channels = {silence.data(), silence.data()};
        plugin.ProcessReplacing(channels.data(), channels.data(), kBlockSize);
    };
    Case const cases[] = {
        {"the host's automation on its audio thread",
         {kWet, kDelay},
         [&](CHostedPlugin& plugin)
         {
             std::thread audio(
                 [&]
                 {
                     plugin.SetParameter(kWet, 0.2f);
                     plugin.SetParameter(kDelay, 0.1f);
                     processBlock(plugin);
                 });
             audio.join();
         }},
        {"the host's own set on its GUI thread",
         {kWet, kDelay},
         [](CHostedPlugin& plugin)
         {
             plugin.SetParameter(kWet, 0.2f);
             plugin.SetParameter(kDelay, 0.1f);
         }},
        {"a MIDI controller's change of Wet",
         {kWet},
         [&](CHostedPlugin& plugin)
         {
             std::thread audio(
                 [&]
                 {
                     plugin.SendMidiEvents({MakeControlChange(kWetCC, 25)});
                     processBlock(plugin);
                 });
             audio.join();
         }},
    };
    std::vector<std::string> const copies = CopyWithTestSkin(kUndoSkin);
    for (Case const& c : cases)
    {
        for (std::string const& copy : copies)
        {
            SCOPED_TRACE(copy + ": " + c.m_Name);
            CHostedPlugin* const plugin = Load(copy.c_str());
            ASSERT_NE(nullptr, plugin);
            std::vector<char> const learnt = WithWetLearnt(plugin->GetChunk(false));
            ASSERT_FALSE(learnt.empty());
            ASSERT_EQ(1, plugin->SetChunk(learnt, false));
            CEditorWindow editor(*plugin);
            ASSERT_TRUE(OpenShowingTheSkin(editor));

            WheelUp(*plugin, editor, kGainX, kKnobsY, kGain);
            float const wheeledGain = plugin->GetParameter(kGain);
            std::vector<float> const before = GetParameters(*plugin);
            c.m_Change(*plugin);
            editor.Idle(100);
            std::vector<float> const changed = GetParameters(*plugin);
            for (int index : c.m_Changed)
                ASSERT_NE(before[static_cast<std::size_t>(index)], changed[static_cast<std::size_t>(index)]) << index;
            WheelUp(*plugin, editor, kDepthX, kKnobsY, kDepth);
            plugin->Host().ClearRecords();

            Undo(editor);
            EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return GetParameters(*plugin) == changed; }));
            EXPECT_EQ(changed, GetParameters(*plugin));
            EXPECT_EQ(std::vector<VstInt32>{}, AllEditCalls(*plugin, c.m_Changed));
            EXPECT_EQ((std::vector<VstInt32>{Platform::VST2::audioMasterBeginEdit, Platform::VST2::audioMasterAutomate,
                                             Platform::VST2::audioMasterEndEdit}),
                      EditCalls(*plugin, kDepth));

            // The step before: the Gain edit goes too, the outside values still stay.
            EXPECT_EQ(wheeledGain, plugin->GetParameter(kGain));
            Undo(editor);
            EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return plugin->GetParameter(kGain) != wheeledGain; }));
            for (int index : c.m_Changed)
                EXPECT_EQ(changed[static_cast<std::size_t>(index)], plugin->GetParameter(index)) << index;
            EXPECT_EQ(std::vector<VstInt32>{}, AllEditCalls(*plugin, c.m_Changed));
            editor.Close();
            plugin->Unload();
        }
    }
}

// The skin's box writes its answer into Wet as one edit for the host, and as one step of Undo:
// Undo takes the answer back alone, then the wheel's edit before it.
TEST_F(ChorusEditorUndoX11Test, ASkinBoxsAnswerWrittenIntoAParameterIsOneStepOfUndoInBothProducts)
{
    for (std::string const& copy : CopyWithTestSkin(kUndoSkin))
    {
        SCOPED_TRACE(copy);
        CHostedPlugin* const plugin = Load(copy.c_str());
        ASSERT_NE(nullptr, plugin);
        CEditorWindow editor(*plugin);
        ASSERT_TRUE(OpenShowingTheSkin(editor));
        float const gain = plugin->GetParameter(kGain);
        float const wet = plugin->GetParameter(kWet);
        ASSERT_NE(0.0f, wet);
        WheelUp(*plugin, editor, kGainX, kKnobsY, kGain);
        float const wheeledGain = plugin->GetParameter(kGain);

        int const shown = editor.GetWindow()->CountShownScreenWindows();
        plugin->Host().ClearRecords();
        ASSERT_TRUE(Click(editor, 1, kBoxX, kBoxY));
        ASSERT_TRUE(WaitForShown(editor, shown + 1));
        Press(editor, "Return");
        ASSERT_TRUE(WaitForShown(editor, shown));
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return plugin->GetParameter(kWet) == 0.0f; }));
        EXPECT_EQ((std::vector<VstInt32>{Platform::VST2::audioMasterBeginEdit, Platform::VST2::audioMasterAutomate,
                                         Platform::VST2::audioMasterEndEdit}),
                  EditCalls(*plugin, kWet));

        Undo(editor);
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return plugin->GetParameter(kWet) == wet; }));
        EXPECT_EQ(wet, plugin->GetParameter(kWet));
        EXPECT_EQ(wheeledGain, plugin->GetParameter(kGain));

        Undo(editor);
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return plugin->GetParameter(kGain) == gain; }));
        EXPECT_EQ(gain, plugin->GetParameter(kGain));
        EXPECT_EQ(wet, plugin->GetParameter(kWet));
        editor.Close();
        plugin->Unload();
    }
}

// A person learns CC 20 on Gain through its menu, chooses "MIDI Learn" twice (off, then on
// again), learns CC 22 and chooses the main menu's Undo, as the host plays the controllers'
// messages on its audio thread. Undo gives CC 20 back and leaves the learner on: each message
// of either controller, the two taking turns, is learnt and moves Gain at once.
TEST_F(ChorusEditorUndoX11Test, AfterAnUndoWhileLearningEachControllersMessageIsLearntAndMovesGainInBothProducts)
{
    int constexpr kFirst = 20;
    int constexpr kSecond = 22;
    for (std::string const& copy : CopyWithTestSkin(kLearnSkin))
    {
        SCOPED_TRACE(copy);
        CHostedPlugin* const plugin = Load(copy.c_str());
        ASSERT_NE(nullptr, plugin);
        CEditorWindow editor(*plugin);
        ASSERT_TRUE(OpenShowingTheSkin(editor));
        auto const learnt = [&](int number) {
            return editor.Idle(kWaitMilliseconds,
                               [&] { return GainAssignment(*plugin) == std::make_tuple(true, 1, number); });
        };

        ChooseMIDILearn(editor);
        SendControlChange(*plugin, kFirst, 64);
        ASSERT_TRUE(learnt(kFirst));
        ChooseMIDILearn(editor);
        ChooseMIDILearn(editor);
        SendControlChange(*plugin, kSecond, 64);
        ASSERT_TRUE(learnt(kSecond));
        Undo(editor);
        ASSERT_TRUE(learnt(kFirst));

        struct Message
        {
            int number;
            int value;
        };
        Message const messages[] = {{kFirst, 0}, {kFirst, 127}, {kSecond, 0}, {kFirst, 127}, {kSecond, 0}};
        for (Message const& m : messages)
        {
            SCOPED_TRACE(testing::Message() << "CC " << m.number << " at " << m.value);
            SendControlChange(*plugin, m.number, m.value);
            EXPECT_EQ(m.value == 0 ? 0.0f : 1.0f, plugin->GetParameter(kGain));
            EXPECT_TRUE(learnt(m.number));
        }
        editor.Close();
        plugin->Unload();
    }
}
}
}
