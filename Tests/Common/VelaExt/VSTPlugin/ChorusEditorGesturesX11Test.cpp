// What the host hears of the parameters while the built stereo plug-in's editor is open: every
// change a person makes in the editor, with the mouse and the keys through XTEST, arrives as
// one edit (beginEdit, audioMasterAutomate with each new value, the last one that getParameter
// then answers, endEdit) that the editor's Undo takes back and its Redo makes again, and every
// change that does not come from the editor arrives as no edit at all.
#include "CHostedChorus.h"
#include "ChorusProducts.h"

#include "Platform/HostWindow/CDisplayProbe.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/FileText.h"
#include "Support/PNG/PNGFiles.h"
#include "Support/RequireX11Display.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VSTTestHost;
using Platform::VST2::VstInt32;

// The test skin: each widget at a place of its own on a layer stack, each picture a strip of
// one grey. Wet's knob, the Bypass button, Delay's value text (dragged like a knob), Gain's
// edit box, a pad over Depth and Phase, a scratch pad over them with Rate as its third axis,
// Shape's menu button and knob, Dry's slider, and buttons without a picture for the editor's
// Undo, Redo, Next Preset and Presets menu.
struct CPlace
{
    int x;
    int y;
};
CPlace constexpr kKnob{30, 30};
CPlace constexpr kButton{90, 30};
CPlace constexpr kValueText{170, 30};
CPlace constexpr kEditBox{270, 30};
CPlace constexpr kPad{50, 130};
CPlace constexpr kScratchPad{120, 170};
CPlace constexpr kMenuButton{170, 130};
CPlace constexpr kShapeKnob{240, 130};
CPlace constexpr kUndo{305, 100};
CPlace constexpr kRedo{345, 100};
CPlace constexpr kNextPreset{305, 140};
CPlace constexpr kPresetsMenu{345, 140};
CPlace constexpr kSlider{375, 50};
// Where no widget is.
CPlace constexpr kNowhere{380, 190};
char const* const kSkin =
    "<SKIN language_version='1.9.2' width='400' height='200' background_color='#103050' layout_type='layer_stack'>"
    "<IMAGE_PARAM_KNOB param_id='dsp.input3' image='strip.png' images_count='20' pixel_range='200' h_position='20' "
    "v_position='20'/>"
    "<IMAGE_PARAM_BUTTON param_id='dsp.input0' image='strip.png' images_count='20' h_position='80' "
    "v_position='20'/>"
    "<PARAM_TEXT_CONTROL param_id='dsp.input4' content='{value}' width='60' height='20' pixel_range='100' "
    "h_position='140' v_position='20'/>"
    "<PARAM_TEXT_EDIT_BOX param_id='dsp.input1' content='{value}' value_format='.0' background_color='#E0C000' "
    "show_edges='false' h_position='230' v_position='20'/>"
    "<XY_PARAM_PAD x_param_id='dsp.input5' y_param_id='dsp.input7' width='80' height='80' h_position='10' "
    "v_position='90'/>"
    "<XYZ_PARAM_SCRATCH_PAD x_param_id='dsp.input5' y_param_id='dsp.input7' z_param_id='dsp.input6' width='40' "
    "height='40' h_position='100' v_position='150'/>"
    "<IMAGE_PARAM_MENU_BUTTON param_id='dsp.input8' image='strip.png' images_count='20' h_position='160' "
    "v_position='120'/>"
    "<IMAGE_PARAM_KNOB param_id='dsp.input8' image='strip.png' images_count='20' h_position='230' "
    "v_position='120'/>"
    "<INVISIBLE_ACTION_BUTTON action_id='Undo' width='30' height='20' h_position='290' v_position='90'/>"
    "<INVISIBLE_ACTION_BUTTON action_id='Redo' width='30' height='20' h_position='330' v_position='90'/>"
    "<INVISIBLE_ACTION_BUTTON action_id='NextPreset' width='30' height='20' h_position='290' v_position='130'/>"
    "<INVISIBLE_ACTION_BUTTON action_id='OpenPresetsMenu' width='30' height='20' h_position='330' "
    "v_position='130'/>"
    "<IMAGE_PARAM_SLIDER param_id='dsp.input2' image='course.png' thumb_image='thumb.png' h_position='370' "
    "v_position='20'/>"
    "</SKIN>";
// The one preset of the data folder, each value away from the stereo plug-in's default.
char const* const kPreset =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Preset version=\"4\" progName=\"Other\">\n"
    "  <inputParams count=\"9\" p0=\"1\" p1=\"-3\" p2=\"70\" p3=\"40\" p4=\"15\" p5=\"30\" p6=\"1.5\" "
    "p7=\"25\" p8=\"1\"/>\n"
    "</Preset>\n";
int constexpr kStripSize = 20;
int constexpr kStripFrames = 20;
// How long a test waits for what an editor does.
int constexpr kWaitMilliseconds = 3000;

bool IsEdit(VSTTestHost::CHostCall const& call)
{
    return call.opcode == Platform::VST2::audioMasterBeginEdit || call.opcode == Platform::VST2::audioMasterEndEdit ||
           call.opcode == Platform::VST2::audioMasterAutomate;
}

// The stereo plug-in, from a copy whose data folder holds the test skin, with its editor open.
class ChorusEditorGesturesX11Test : public CHostedChorus
{
protected:
    void SetUp() override
    {
        VELA_REQUIRE_X11_DISPLAY();
        std::filesystem::path const source(VELA_CHORUS_STEREO);
        std::string const copy = m_Libraries / source.filename().string();
        std::filesystem::copy_file(source, copy);
        std::string const data = m_Libraries / (source.stem().string() + " data");
        for (char const* folder : {"Presets", "Model", "About", "Legal"})
            std::filesystem::create_directories(data + "/" + folder);
        Vela::Testing::WriteFileText(data + "/Presets/Other.preset", kPreset);
        std::string const skins = data + "/Skins";
        std::filesystem::create_directories(skins);
        Vela::Testing::WriteFileText(skins + "/default.xml", kSkin);
        Vela::Testing::CPNGPicture strip;
        strip.width = kStripSize;
        strip.height = kStripSize * kStripFrames;
        strip.samples.assign(static_cast<std::size_t>(strip.width * strip.height * 3), 0xC0);
        ASSERT_TRUE(Vela::Testing::WritePNG(skins + "/strip.png", strip));
        for (auto const& [name, height] : {std::pair<char const*, int>{"/course.png", 60}, {"/thumb.png", 10}})
        {
            Vela::Testing::CPNGPicture picture;
            picture.width = 10;
            picture.height = height;
            picture.samples.assign(static_cast<std::size_t>(picture.width * picture.height * 3), 0x80);
            ASSERT_TRUE(Vela::Testing::WritePNG(skins + name, picture));
        }
        m_Plugin = Load(copy.c_str());
        ASSERT_NE(nullptr, m_Plugin);
    }

    void OpenEditor()
    {
        m_Editor = std::make_unique<CEditorWindow>(*m_Plugin);
        std::string error;
        ASSERT_TRUE(m_Editor->Open(error)) << error;
        ASSERT_TRUE(
            m_Editor->Idle(kWaitMilliseconds, [this] { return Window().ReadPixel(kKnob.x, kKnob.y) == 0xC0C0C0U; }));
        Point(kNowhere);
        m_Editor->Idle(50);
    }

    Platform::HostWindow::CHostWindow& Window() { return *m_Editor->GetWindow(); }

    void Point(CPlace place)
    {
        Window().MovePointer(place.x, place.y);
        m_Editor->Idle(30);
    }

    // A click of the button, with the modifier key held when one is named.
    void Click(CPlace place, int button = 1, char const* modifier = nullptr)
    {
        Point(place);
        if (modifier != nullptr)
            Window().SetKey(modifier, true);
        Window().SetButton(button, true);
        m_Editor->Idle(30);
        Window().SetButton(button, false);
        if (modifier != nullptr)
            Window().SetKey(modifier, false);
        m_Editor->Idle(50);
    }

    // A press and release that the editor takes in one pass.
    void QuickClick(CPlace place)
    {
        Point(place);
        Window().SetButton(1, true);
        Window().SetButton(1, false);
        m_Editor->Idle(50);
    }

    void DoubleClick(CPlace place)
    {
        Point(place);
        for (int click = 0; click < 2; ++click)
        {
            Window().SetButton(1, true);
            Window().SetButton(1, false);
        }
        m_Editor->Idle(200);
    }

    // A press at the place, a move by that many pixels in steps of five with idle passes
    // between them, and the release.
    void Drag(CPlace place, int right, int down, bool release = true)
    {
        Point(place);
        Window().SetButton(1, true);
        m_Editor->Idle(30);
        for (int step = 1; step <= 6; ++step)
        {
            Window().MovePointer(place.x + right * step / 6, place.y + down * step / 6);
            m_Editor->Idle(20);
        }
        if (release)
        {
            Window().SetButton(1, false);
            m_Editor->Idle(50);
        }
    }

    // A drag that moves by the first count of pixels down, the host's load of the state the
    // parameters had before the press, then the rest of the drag by the second count, and the
    // release.
    void DragCutByALoad(CPlace place, int down, int downAfterLoad)
    {
        std::vector<char> const state = m_Plugin->GetChunk(false);
        Drag(place, 0, down, false);
        EXPECT_EQ(1, m_Plugin->SetChunk(state, false));
        // The host loaded the values itself.
        for (int index : GetInputParameters(*m_Plugin))
            m_HostHeard[index] = m_Plugin->GetParameter(index);
        for (int step = 1; step <= 6; ++step)
        {
            Window().MovePointer(place.x, place.y + down + downAfterLoad * step / 6);
            m_Editor->Idle(20);
        }
        Window().SetButton(1, false);
        m_Editor->Idle(50);
    }

    // The keys pressed in order and released in reverse order, the editor idled after each.
    void Keys(std::vector<char const*> const& names)
    {
        for (char const* name : names)
        {
            Window().SetKey(name, true);
            m_Editor->Idle(20);
        }
        for (auto name = names.rbegin(); name != names.rend(); ++name)
        {
            Window().SetKey(*name, false);
            m_Editor->Idle(20);
        }
        m_Editor->Idle(50);
    }

    // The keys with the pointer over the place, where the keys go.
    void KeysOver(CPlace place, std::vector<char const*> const& names)
    {
        Point(place);
        Keys(names);
    }

    // Each character's key, with Shift for a capital.
    void Type(char const* keys)
    {
        for (char const* key = keys; *key != '\0'; ++key)
        {
            char const name[] = {*key, '\0'};
            char const* const keyName = *key == ',' ? "comma" : *key == '.' ? "period" : name;
            if (std::isupper(static_cast<unsigned char>(*key)) != 0)
                Keys({"Shift_L", keyName});
            else
                Keys({keyName});
        }
    }

    // The value panel of the knob, opened by a double click, the text typed into it and the
    // key that ends the typing.
    void TypeIntoPanel(char const* text, char const* end)
    {
        DoubleClick(kKnob);
        Type(text);
        Keys({end});
    }

    // The value panel opened by "e" with the pointer over the place, the text typed into it and
    // Return. "e" is a quick tap: its release reaches the editor before the panel has the keys,
    // as it does where a window manager gives the keys to a new window a moment later.
    void TypeAfterE(CPlace place, char const* text)
    {
        Point(place);
        Window().SetKey("e", true);
        Window().SetKey("e", false);
        m_Editor->Idle(100);
        Type(text);
        Keys({"Return"});
    }

    // A click on Shape's menu button, and the second of its items chosen with the keys once the
    // menu shows; the host's thread stays in the editor's idle passes meanwhile.
    void ChooseSecondMenuItem() { ChooseFromMenu(kMenuButton, {"Down", "Down", "Return"}); }

    // A click on the button, and the keys typed once its menu shows; the host's thread stays in
    // the editor's idle passes meanwhile.
    void ChooseFromMenu(CPlace button, std::vector<char const*> const& keys)
    {
        Platform::HostWindow::CDisplayProbe probe;
        int const before = probe.CountPopUpWindows();
        std::atomic<bool> done{false};
        std::thread chooser(
            [&]
            {
                Platform::HostWindow::CDisplayProbe own;
                // A host thread starved by a loaded machine has been seen to take more than five
                // seconds to show the menu; only a menu that never shows costs the whole wait.
                auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (own.CountPopUpWindows() <= before && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                for (char const* key : keys)
                {
                    own.TypeKey(key);
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                done = true;
            });
        Point(button);
        Window().SetButton(1, true);
        Window().SetButton(1, false);
        m_Editor->Idle(25000, [&] { return done.load(); });
        chooser.join();
        // The keys typed may still queue for the host thread: the menu closes in the passes that
        // take them.
        m_Editor->Idle(20000, [&] { return probe.CountPopUpWindows() == before; });
        EXPECT_EQ(before, probe.CountPopUpWindows()) << "a menu window remains";
        m_Editor->Idle(100);
    }

    // Forgets the host's records and remembers the values that the host's parameters have now.
    void ClearRecords()
    {
        m_Plugin->Host().ClearRecords();
        m_HostValues.clear();
        for (int index : GetInputParameters(*m_Plugin))
            m_HostValues[index] = m_Plugin->GetParameter(index);
    }

    // The host's begin, automate and end calls since the records were cleared, per parameter.
    std::map<VstInt32, std::vector<VSTTestHost::CHostCall>> EditsByParameter() const
    {
        std::map<VstInt32, std::vector<VSTTestHost::CHostCall>> edits;
        for (VSTTestHost::CHostCall const& call : m_Plugin->Host().GetCalls())
            if (IsEdit(call))
                edits[call.index].push_back(call);
        return edits;
    }

    // The parameter's edits, one after the other, each a begin, automations and an end, each
    // automation a value other than the host's parameter had; the number of automations and
    // the value of the last. A click that moves nothing (a double click's first) is an edit
    // without automation.
    int ExpectClosedEdits(int index, float& last) const
    {
        SCOPED_TRACE(testing::Message() << "parameter " << index);
        int automations = 0;
        bool open = false;
        float host = m_HostValues.at(index);
        for (VSTTestHost::CHostCall const& call : m_Plugin->Host().GetCalls())
        {
            if (!IsEdit(call) || call.index != index)
                continue;
            if (call.opcode == Platform::VST2::audioMasterAutomate)
            {
                EXPECT_TRUE(open) << "an automation outside an edit";
                EXPECT_NE(host, call.opt) << "an automation that changes nothing";
                ++automations;
                last = call.opt;
                host = call.opt;
            }
            else
            {
                bool const begin = call.opcode == Platform::VST2::audioMasterBeginEdit;
                EXPECT_NE(begin, open) << (begin ? "a begin inside an edit" : "an end without a begin");
                open = begin;
            }
        }
        EXPECT_FALSE(open) << "an edit left open";
        return automations;
    }

    // Only these parameters were edited, each with automation whose last value is the one that
    // getParameter answers now.
    void ExpectWholeEdits(std::vector<int> const& indices)
    {
        std::map<VstInt32, std::vector<VSTTestHost::CHostCall>> const edits = EditsByParameter();
        EXPECT_EQ(indices.size(), edits.size());
        for (int index : indices)
        {
            float last = -1.0f;
            EXPECT_LT(0, ExpectClosedEdits(index, last)) << "parameter " << index;
            EXPECT_EQ(m_Plugin->GetParameter(index), last) << "parameter " << index;
        }
    }

    Vela::Testing::CTemporaryFolder m_Libraries;
    CHostedPlugin* m_Plugin = nullptr;
    std::unique_ptr<CEditorWindow> m_Editor;
    // The host's parameter values when the records were last cleared.
    std::map<int, float> m_HostValues;
    // The value that the host last heard of each parameter or loaded itself, which a test's
    // host reaction keeps.
    std::map<int, float> m_HostHeard;
};

TEST_F(ChorusEditorGesturesX11Test, EveryWayTheEditorChangesAParameterIsOneEditThatUndoTakesBackAndRedoMakesAgain)
{
    struct Case
    {
        char const* what;
        std::vector<int> indices;
        std::function<void()> change;
    };
    // A preset sets every parameter.
    std::vector<int> every(std::size_t(m_Plugin->GetParameterCount()));
    std::iota(every.begin(), every.end(), 0);
    Case const cases[] = {
        {"a drag of the knob", {kWet}, [this] { Drag(kKnob, 0, -10); }},
        {"a wheel notch up", {kWet}, [this] { Click(kKnob, 4); }},
        {"a wheel notch down", {kWet}, [this] { Click(kKnob, 5); }},
        {"the up arrow", {kWet}, [this] { KeysOver(kKnob, {"Up"}); }},
        {"the down arrow", {kWet}, [this] { KeysOver(kKnob, {"Down"}); }},
        {"Page Up", {kWet}, [this] { KeysOver(kKnob, {"Prior"}); }},
        {"Page Down", {kWet}, [this] { KeysOver(kKnob, {"Next"}); }},
        {"\"+\"", {kWet}, [this] { KeysOver(kKnob, {"KP_Add"}); }},
        {"\"-\"", {kWet}, [this] { KeysOver(kKnob, {"KP_Subtract"}); }},
        {"\"d\", the reset key", {kWet}, [this] { KeysOver(kKnob, {"d"}); }},
        {"a drag away from the default", {kWet}, [this] { Drag(kKnob, 0, -40); }},
        {"a right click, the reset", {kWet}, [this] { Click(kKnob, 3); }},
        {"a value typed into the panel with Return", {kWet}, [this] { TypeIntoPanel("12", "Return"); }},
        {"a value typed after \"e\"", {kWet}, [this] { TypeAfterE(kKnob, "34"); }},
        {"Alt-click, the reset", {kWet}, [this] { Click(kKnob, 1, "Alt_L"); }},
        {"a click on the button", {kBypass}, [this] { Click(kButton); }},
        {"the button again", {kBypass}, [this] { Click(kButton); }},
        {"a drag of the value text", {kDelay}, [this] { Drag(kValueText, 0, -20); }},
        {"\"d\" over the value text", {kDelay}, [this] { KeysOver(kValueText, {"d"}); }},
        {"a value typed after \"e\" over the value text", {kDelay}, [this] { TypeAfterE(kValueText, "8"); }},
        {"a value typed after a double click on the value text",
         {kDelay},
         [this]
         {
             DoubleClick(kValueText);
             Type("9");
             Keys({"Return"});
         }},
        {"a value typed into the edit box with Return",
         {kGain},
         [this]
         {
             Click(kEditBox);
             Keys({"Control_L", "a"});
             Type("7");
             Keys({"Return"});
         }},
        {"a drag across the pad", {kDepth, kPhase}, [this] { Drag(kPad, 20, -20); }},
        {"a value of the scratch pad's third axis typed after \"e\"",
         {kRate},
         [this] { TypeAfterE(kScratchPad, "2.5"); }},
        {"an item of the menu button's menu", {kShape}, [this] { ChooseSecondMenuItem(); }},
        // Each of the drag's moves writes the value it started from, but the last.
        {"a drag over Shape's two steps", {kShape}, [this] { Drag(kShapeKnob, 0, 60); }},
        // A parameter of named values takes their names; the last brings back the value that
        // the next preset changes.
        {"a name typed after \"e\" over Shape's knob", {kShape}, [this] { TypeAfterE(kShapeKnob, "Triangle"); }},
        {"a name typed after a double click on Shape's knob",
         {kShape},
         [this]
         {
             DoubleClick(kShapeKnob);
             Type("Sine");
             Keys({"Return"});
         }},
        {"the next preset", every, [this] { Click(kNextPreset); }},
    };
    OpenEditor();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<float> const before = GetParameters(*m_Plugin);
        ClearRecords();
        c.change();
        // Past a double click's time, so that the next case's click is one of its own.
        Point(kNowhere);
        m_Editor->Idle(600);
        std::vector<float> const after = GetParameters(*m_Plugin);
        EXPECT_NE(before, after);
        ExpectWholeEdits(c.indices);

        Click(kUndo);
        m_Editor->Idle(kWaitMilliseconds, [&] { return GetParameters(*m_Plugin) == before; });
        EXPECT_EQ(before, GetParameters(*m_Plugin)) << "Undo";
        Click(kRedo);
        m_Editor->Idle(kWaitMilliseconds, [&] { return GetParameters(*m_Plugin) == after; });
        EXPECT_EQ(after, GetParameters(*m_Plugin)) << "Redo";
    }
    EXPECT_TRUE(Window().WritePNG(testing::TempDir() + "chorus-editor-gestures.png"));
}

TEST_F(ChorusEditorGesturesX11Test, TheHostReadsTheValueBeforeTheEditWhenEachEditBegins)
{
    // What the host's getParameter answers inside its callbacks, for every parameter: inside
    // each beginEdit the value the host had before the edit (the last value it heard), inside
    // each automation the automation's own value. A host that records the value at the begin as
    // the start of the gesture, and one that reads the parameter back as it records a point.
    std::map<int, float>& heard = m_HostHeard;
    std::map<int, int> begins;
    m_Plugin->Host().SetReaction(
        [&](VSTTestHost::CHostCall const& call)
        {
            if (call.opcode == Platform::VST2::audioMasterBeginEdit)
            {
                ++begins[call.index];
                EXPECT_EQ(heard[call.index], m_Plugin->GetParameter(call.index))
                    << "getParameter inside beginEdit of parameter " << call.index;
            }
            else if (call.opcode == Platform::VST2::audioMasterAutomate)
            {
                EXPECT_EQ(call.opt, m_Plugin->GetParameter(call.index))
                    << "getParameter inside the automation of parameter " << call.index;
                heard[call.index] = call.opt;
            }
        });
    struct Case
    {
        char const* what;
        int index;
        std::function<void()> edit;
        // Made before the case's values are read, apart from the edit (an edit for Undo to take
        // back, a copy for the paste).
        std::function<void()> before = {};
        // The other parameters that the edit changes with the case's.
        std::vector<int> others = {};
        // Whether the case's parameter ends elsewhere (two clicks on Bypass bring it back).
        bool moves = true;
    };
    // A state that the editor applies (a step of Undo or Redo, a paste, a preset) goes through
    // every parameter.
    std::vector<int> const others{kBypass, kGain, kDry, kDelay, kDepth, kRate, kPhase, kShape};
    // Each case moves its parameter away from where the one before left it; the resets come
    // after a case that moved it off its default.
    Case const cases[] = {
        {"a wheel notch", kWet, [this] { Click(kKnob, 4); }},
        {"the up arrow", kWet, [this] { KeysOver(kKnob, {"Up"}); }},
        {"Page Down", kWet, [this] { KeysOver(kKnob, {"Next"}); }},
        {"\"d\", the reset key", kWet, [this] { KeysOver(kKnob, {"d"}); }},
        {"a wheel notch down", kWet, [this] { Click(kKnob, 5); }},
        {"a right click, the reset", kWet, [this] { Click(kKnob, 3); }},
        {"a drag", kWet, [this] { Drag(kKnob, 0, -30); }},
        // The load ends the drag's edit and brings Wet back where it was: the rest of the drag
        // is an edit of its own, which begins at Wet's value before the edit too.
        {"a drag cut by a load", kWet, [this] { DragCutByALoad(kKnob, -30, 45); }},
        {"Alt-click, the reset", kWet, [this] { Click(kKnob, 1, "Alt_L"); }},
        // The panel holds the gesture from its opening: the begin comes before the typing.
        {"a value typed into the panel", kWet, [this] { TypeIntoPanel("12", "Return"); }},
        {"a value typed after \"e\"", kWet, [this] { TypeAfterE(kKnob, "34"); }},
        // Bypass starts off, its default.
        {"a click on Bypass", kBypass, [this] { Click(kButton); }},
        {"Return on Bypass", kBypass, [this] { KeysOver(kButton, {"Return"}); }},
        {"a click on Bypass, pressed and released in one pass", kBypass, [this] { QuickClick(kButton); }},
        {"\"d\" over Bypass, the reset key", kBypass, [this] { KeysOver(kButton, {"d"}); }},
        {"the up arrow on Bypass", kBypass, [this] { KeysOver(kButton, {"Up"}); }},
        {"a right click on Bypass, the reset", kBypass, [this] { Click(kButton, 3); }},
        {"a click on Bypass again", kBypass, [this] { Click(kButton); }},
        {"Alt-click on Bypass, the reset", kBypass, [this] { Click(kButton, 1, "Alt_L"); }},
        // Two edits that the host hears at one pass's end: the second begins at the first's value.
        {"two clicks on Bypass in one pass",
         kBypass,
         [this]
         {
             Point(kButton);
             for (int click = 0; click < 2; ++click)
             {
                 Window().SetButton(1, true);
                 Window().SetButton(1, false);
             }
             m_Editor->Idle(50);
         },
         {},
         {},
         false},
        // The menu holds the gesture from its opening.
        {"an item of the menu button's menu", kShape, [this] { ChooseSecondMenuItem(); }},
        {"\"d\" over the menu button, the reset key", kShape, [this] { KeysOver(kMenuButton, {"d"}); }},
        {"the menu button's item again", kShape, [this] { ChooseSecondMenuItem(); }},
        {"a right click on the menu button, the reset", kShape, [this] { Click(kMenuButton, 3); }},
        {"Undo", kWet, [this] { Click(kUndo); }, [this] { Click(kKnob, 4); }, others},
        {"Redo", kWet, [this] { Click(kRedo); }, {}, others},
        // The Presets menu ends with Copy, Paste, a separator, Save As Default and Reset Default;
        // the keys pass over Paste while the clipboard holds no preset.
        {"a paste", kWet,
         [this] {
             ChooseFromMenu(kPresetsMenu, {"Up", "Up", "Up", "Return"});
         },
         [this]
         {
             ChooseFromMenu(kPresetsMenu, {"Up", "Up", "Up", "Return"});
             Click(kKnob, 4);
         },
         others},
        // Wet's value is away from the preset's.
        {"the next preset", kWet, [this] { Click(kNextPreset); }, [this] { Click(kKnob, 5); }, others},
        {"a drag of the slider", kDry, [this] { Drag(kSlider, 0, -20); }},
        {"a drag of the value text", kDelay, [this] { Drag(kValueText, 0, -20); }},
        {"a drag across the pad", kDepth, [this] { Drag(kPad, 20, -20); }, {}, {kPhase}},
        {"a drag across the scratch pad", kDepth, [this] { Drag(kScratchPad, 10, 10); }, {}, {kPhase}},
        {"a wheel notch on the scratch pad", kRate, [this] { Click(kScratchPad, 4); }},
        {"\"d\" over the scratch pad, the reset key",
         kDepth,
         [this] { KeysOver(kScratchPad, {"d"}); },
         {},
         {kPhase, kRate}},
    };
    OpenEditor();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.before)
        {
            c.before();
            Point(kNowhere);
            m_Editor->Idle(600);
        }
        float const before = m_Plugin->GetParameter(c.index);
        ClearRecords();
        heard = m_HostValues;
        begins.clear();
        c.edit();
        Point(kNowhere);
        m_Editor->Idle(600);
        EXPECT_EQ(c.moves, before != m_Plugin->GetParameter(c.index)) << "what the edit changed";
        // A double click's first click is an edit of its own that moves nothing.
        EXPECT_LT(0, begins[c.index]) << "no begin";
        if (c.moves && c.others.size() < 2)
        {
            std::vector<int> edited{c.index};
            edited.insert(edited.end(), c.others.begin(), c.others.end());
            ExpectWholeEdits(edited);
        }
        else
        {
            float last = 0.0f;
            for (auto const& [index, calls] : EditsByParameter())
                ExpectClosedEdits(index, last);
        }
    }
    m_Plugin->Host().SetReaction({});
    EXPECT_TRUE(Window().WritePNG(testing::TempDir() + "chorus-editor-gestures-begins.png"));
}

// A turn of the wheel over Wet's knob, ten notches, is ten edits and ten steps of Undo however
// many notches each of the host's idle calls takes: one (a host that idles the editor more often
// than the notches come), two (notches 10 ms apart, a host idling every 20 ms) or all ten (a
// host idling every 500 ms). The edits of one idle call reach the host at its end, each
// automation with the value as it stands then: the host hears each value that an idle call left,
// the last one the knob's, and no automation that changes nothing.
TEST_F(ChorusEditorGesturesX11Test, TenWheelNotchesAreTenEditsAndTenUndoStepsWhateverTheHostsIdleRate)
{
    constexpr int kNotches = 10;
    OpenEditor();
    for (int const notchesPerIdle : {1, 2, kNotches})
    {
        SCOPED_TRACE(testing::Message() << notchesPerIdle << " notches per idle call");
        // Wet's knob has twenty steps: ten notches up from the bottom each move it by one.
        m_Plugin->SetParameter(kWet, 0.0f);
        Point(kNowhere);
        m_Editor->Idle(600);
        float const start = m_Plugin->GetParameter(kWet);
        ClearRecords();
        Point(kKnob);
        for (int notch = 1; notch <= kNotches; ++notch)
        {
            Window().SetButton(4, true);
            Window().SetButton(4, false);
            if (notch % notchesPerIdle == 0)
                m_Editor->IdleOnce();
        }
        m_Editor->Idle(100);
        float const end = m_Plugin->GetParameter(kWet);
        int begins = 0;
        std::map<VstInt32, std::vector<VSTTestHost::CHostCall>> const edits = EditsByParameter();
        ASSERT_EQ(1u, edits.count(kWet));
        for (VSTTestHost::CHostCall const& call : edits.at(kWet))
            begins += call.opcode == Platform::VST2::audioMasterBeginEdit ? 1 : 0;
        EXPECT_EQ(kNotches, begins) << "edits";
        ExpectWholeEdits({kWet});
        for (int step = kNotches - 1; step >= 0; --step)
        {
            SCOPED_TRACE(testing::Message() << "Undo back to the value after " << step << " notches");
            float const expected = start + (end - start) * static_cast<float>(step) / kNotches;
            Click(kUndo);
            m_Editor->Idle(kWaitMilliseconds,
                           [&] { return std::fabs(m_Plugin->GetParameter(kWet) - expected) < 1e-6f; });
            EXPECT_NEAR(expected, m_Plugin->GetParameter(kWet), 1e-6f);
        }
    }
}

// A drag of Wet's knob whose edit the host's load of a state ended: the rest of the drag begins
// an edit of its own once the load is over, the load's end of the drag's edit before it, while the
// hand still rests; the hand's next move and the release fall inside that edit.
TEST_F(ChorusEditorGesturesX11Test, TheRestOfADragThatALoadCutBeginsItsEditBeforeTheHandMovesAgain)
{
    OpenEditor();
    std::vector<char> const state = m_Plugin->GetChunk(false);
    Drag(kKnob, 0, -30, false);
    auto const wetCalls = [this]
    {
        std::vector<VstInt32> opcodes;
        for (VSTTestHost::CHostCall const& call : m_Plugin->Host().GetCalls())
            if (IsEdit(call) && call.index == kWet)
                opcodes.push_back(call.opcode);
        return opcodes;
    };
    std::vector<VstInt32> const endThenBegin{Platform::VST2::audioMasterEndEdit, Platform::VST2::audioMasterBeginEdit};
    ClearRecords();
    EXPECT_EQ(1, m_Plugin->SetChunk(state, false));
    EXPECT_TRUE(m_Editor->Idle(kWaitMilliseconds, [&] { return wetCalls().size() >= 2; }));
    EXPECT_EQ(endThenBegin, wetCalls());
    Window().MovePointer(kKnob.x, kKnob.y - 50);
    m_Editor->Idle(50);
    Window().SetButton(1, false);
    m_Editor->Idle(100);
    std::vector<VstInt32> const rest = wetCalls();
    ASSERT_LE(4u, rest.size());
    EXPECT_EQ(endThenBegin, std::vector<VstInt32>(rest.begin(), rest.begin() + 2));
    EXPECT_EQ(Platform::VST2::audioMasterAutomate, rest[2]);
    EXPECT_EQ(Platform::VST2::audioMasterEndEdit, rest.back());
}

TEST_F(ChorusEditorGesturesX11Test, ChangesThatDoNotComeFromTheEditorReachTheHostAsNoEdit)
{
    SetOtherValues(*m_Plugin);
    std::vector<char> const state = m_Plugin->GetChunk(false);
    std::vector<char> const preset = m_Plugin->GetChunk(true);
    std::vector<float> const other = GetParameters(*m_Plugin);
    struct Case
    {
        char const* what;
        std::function<void(CHostedPlugin&)> change;
    };
    Case const cases[] = {
        {"the project's state (effSetChunk)", [&](CHostedPlugin& p) { EXPECT_EQ(1, p.SetChunk(state, false)); }},
        {"a preset of the host (effSetChunk of a preset)",
         [&](CHostedPlugin& p) { EXPECT_EQ(1, p.SetChunk(preset, true)); }},
        {"the host's automation (setParameter)",
         [&](CHostedPlugin& p)
         {
             for (int index : GetInputParameters(p))
                 p.SetParameter(index, other[std::size_t(index)]);
         }},
    };
    OpenEditor();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int index : GetInputParameters(*m_Plugin))
            m_Plugin->SetParameter(index, 0.0f);
        m_Editor->Idle(300);
        ClearRecords();
        c.change(*m_Plugin);
        // Long enough for the editor to show every value and for anything it does in return.
        m_Editor->Idle(500);
        EXPECT_EQ(other, GetParameters(*m_Plugin));
        EXPECT_TRUE(EditsByParameter().empty());
    }
}

TEST_F(ChorusEditorGesturesX11Test, AnEditUnderWayWhenTheEditorClosesEndsWithIt)
{
    struct Case
    {
        char const* what;
        std::function<void()> begin;
        // What the host heard of Wet: a whole edit, or a begin and an end with nothing between.
        bool changed;
    };
    Case const cases[] = {
        {"a knob held after a drag", [this] { Drag(kKnob, 0, -30, false); }, true},
        {"the value panel open with a typed value", [this] { TypeIntoPanel("12", "End"); }, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenEditor();
        float const before = m_Plugin->GetParameter(kWet);
        ClearRecords();
        c.begin();
        m_Editor->Close();
        // The button that a drag holds goes up after the editor is gone.
        Window().SetButton(1, false);
        m_Editor.reset();
        if (c.changed)
        {
            EXPECT_NE(before, m_Plugin->GetParameter(kWet));
            ExpectWholeEdits({kWet});
        }
        else
        {
            EXPECT_EQ(before, m_Plugin->GetParameter(kWet));
            float last = -1.0f;
            EXPECT_EQ(0, ExpectClosedEdits(kWet, last));
        }
    }
}

TEST_F(ChorusEditorGesturesX11Test, TheValuePanelWritesOnlyAWholeValueOnReturn)
{
    OpenEditor();
    float const before = m_Plugin->GetParameter(kWet);
    struct Case
    {
        char const* what;
        std::function<void()> close;
    };
    Case const cases[] = {
        {"Escape", [this] { Keys({"Escape"}); }},
        {"a click elsewhere in the editor", [this] { Click(kNowhere); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearRecords();
        DoubleClick(kKnob);
        Type("12");
        c.close();
        m_Editor->Idle(600);
        EXPECT_EQ(before, m_Plugin->GetParameter(kWet));
        EXPECT_EQ(0u, m_Plugin->Host().GetCalls(Platform::VST2::audioMasterAutomate).size());
    }

    // A decimal comma, which the "C" locale does not read: nothing is written and the panel
    // stays, showing the text, until a value that reads whole replaces it.
    ClearRecords();
    TypeIntoPanel("1,5", "Return");
    m_Editor->Idle(300);
    EXPECT_TRUE(Window().WritePNG(testing::TempDir() + "chorus-editor-value-panel-refused.png"));
    EXPECT_EQ(before, m_Plugin->GetParameter(kWet));
    EXPECT_EQ(0u, m_Plugin->Host().GetCalls(Platform::VST2::audioMasterAutomate).size());
    Type("25");
    Keys({"Return"});
    m_Editor->Idle(300);
    EXPECT_EQ("25", m_Plugin->GetParameterDisplay(kWet));
    ExpectWholeEdits({kWet});
}
}
}
