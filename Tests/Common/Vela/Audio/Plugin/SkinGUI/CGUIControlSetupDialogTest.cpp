/*
 * Drives the dialog that sets up MIDI control and automation for one parameter, with clicks, keys
 * and drags on an in-memory window. Data runs three ways: gestures in the editors change the
 * setting, changes of the setting show in the open editors, and while "Learn" is checked incoming
 * controller messages change the setting. Make() builds the dialog and Open() creates its window;
 * the editors exist only while that window does. Edits and learnt values pass through the edit
 * capture of the skin's data, one begin and one end for each. The dialog object outlives its
 * window and can be opened again.
 */
#include "Vela/Audio/Plugin/SkinGUI/CGUIControlSetupDialog.h"

#include "Support/NotificationCounter.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/DataModel/Objects/CParamInfo.h"

#include "ControlSetupTesting.h"
#include "SkinGUIFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::Audio::Plugin::Testing;
using Vela::DataModel::Objects::CParamInfo;
using Vela::Testing::CNotificationCounter;

// The dialog of an input setting (the MIDI controller's second) or of an output setting over
// the open editor, for "Depth" in milliseconds from 0 to 20; the skin's data is the edit
// capture and the controller's own message the learner's source.
class CGUIControlSetupDialogTest : public CSkinGUIFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first and the editor is opened here, because Make() and Open()
        // both reach into its skin window.
        CSkinGUIFixture::SetUp();
        OpenEditor();
    }
    void TearDown() override
    {
        // The dialog was built over the engine's setting and the skin's data, so it has to go
        // before the base fixture takes those down.
        m_Dialog.reset();
        CSkinGUIFixture::TearDown();
    }

    IMIDICCSetting& Setting(bool output)
    {
        return output ? engine.midi.GetOutputSettings().GetAt(0) : engine.midi.GetInputSettings().GetAt(1);
    }

    CGUIControlSetupDialog& Make(bool output, char const* unit = "ms")
    {
        // Set before the dialog is built over the parameter, so its range texts carry this unit
        // from the start.
        m_Param.SetUnit(unit);
        m_Dialog = std::make_unique<CGUIControlSetupDialog>(Setting(output), engine.midi.GetCCMessage(), m_Param,
                                                            gui.GetSkinWindow().GetSkinData(), output);
        return *m_Dialog;
    }

    // Serves for the first opening and for a later one, after the user has closed the window.
    void Open()
    {
        ASSERT_TRUE(m_Dialog->CreateInWidget(gui.GetSkinWindow()));
        ASSERT_TRUE(m_Dialog->IsCreated());
    }

    ::Platform::Cocoa::CMemorySurface& Surface() const { return *windowSystem->GetTopLevelSurfaces().back(); }

    // The texts of the labels, from the first column's upper one.
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        auto const children = m_Dialog->GetBackground().GetRootLightWidget()->CreateChildIterator();
        for (children->First(); !children->IsEnd(); children->Next())
            if (auto* const label = dynamic_cast<Vela::GUI::LightWidgets::CTextLightWidget*>(&children->Get()))
                labels.push_back(label->GetText().GetValue());
        return labels;
    }

    // The Min (0) or Max (1) text control.
    CGUIParamTextControl* RangeControl(int index) const
    {
        // The index counts down on text controls only, as the cast fails for the labels between
        // them. RangeControl(1) passes the first control, which takes the index from 1 to 0, and
        // returns the second. Null when there are too few.
        auto const children = m_Dialog->GetBackground().GetRootLightWidget()->CreateChildIterator();
        for (children->First(); !children->IsEnd(); children->Next())
            if (auto* const control = dynamic_cast<CGUIParamTextControl*>(&children->Get()))
                if (index-- == 0)
                    return control;
        return nullptr;
    }

    // Counts labels and text controls alike; the native editors are kept apart in
    // GetEditorWidgets().
    int LightWidgetCount() const
    {
        int count = 0;
        auto const children = m_Dialog->GetBackground().GetRootLightWidget()->CreateChildIterator();
        for (children->First(); !children->IsEnd(); children->Next())
            ++count;
        return count;
    }

    // The cast also checks that the expected kind of editor stands at this place. While the window
    // is closed the list is empty and at() throws.
    template <class Editor>
    Editor& EditorAt(int index) const
    {
        auto* const editor = dynamic_cast<Editor*>(m_Dialog->GetEditorWidgets().at(index).get());
        EXPECT_NE(nullptr, editor);
        return *editor;
    }

    // The native editors: [automation,] MIDI, channel, CC, Learn, curve.
    int First(bool output) const { return output ? 1 : 0; }
    // An output's automation box takes place 0 and moves the others up by one, so this box is at 0
    // for an input and at 1 for an output.
    CGUISysParamCheckBox& MIDIBox(bool output) const { return EditorAt<CGUISysParamCheckBox>(First(output)); }
    CGUISysParamTextEditBox& ChannelBox(bool output) const
    {
        return EditorAt<CGUISysParamTextEditBox>(First(output) + 1);
    }
    CGUISysParamTextEditBox& NumberBox(bool output) const
    {
        return EditorAt<CGUISysParamTextEditBox>(First(output) + 2);
    }
    // A check box by type, so it stays pressed after a click and IsChecked() tells whether
    // learning is on.
    CGUISysParamCheckBox& LearnButton(bool output) const { return EditorAt<CGUISysParamCheckBox>(First(output) + 3); }
    CGUISysParamDropDownList& CurveList(bool output) const
    {
        // The last editor in both lists: place 4 of 5 for an input, 5 of 6 for an output.
        return EditorAt<CGUISysParamDropDownList>(First(output) + 4);
    }

    Vela::Core::C2DPoint CentreOfEditor(Vela::GUI::IWidget& editor) const
    {
        return CentreOf(m_Dialog->GetBackground(), editor);
    }

    // Declared before the dialog that is built over it, so it outlives the dialog.
    CParamInfo m_Param{Vela::DataModel::Objects::kParamTypeReal, "Depth", "ms", "", nullptr, nullptr, 0.0, 20.0, 5.0};
    std::unique_ptr<CGUIControlSetupDialog> m_Dialog;
};

TEST_F(CGUIControlSetupDialogTest, InputAndOutputDialogsShowTheirColumnsAndTheirCurveListsInTheirOrder)
{
    struct Case
    {
        bool output;
        char const* unit;
        std::vector<std::string> labels;
        char const* firstCurve;
        char const* lastCurve;
        char const* min;
    };
    Case const cases[] = {
        {false,
         "ms",
         {"Enable", "MIDI", "Channel", "(0-16)", "CC", "(0-127)", "Control", "Response", "Control", "Min", "Control",
          "Max"},
         "Fast 5",
         "Slow 5",
         "2.50 ms"},
        // An output's first column switches automation; its curves run the other way. Without a
        // unit the range shows the value alone.
        {true,
         "",
         {"Enable", "Autom.", "Enable", "MIDI", "Channel", "(1-16)", "CC", "(0-127)", "Control", "Response", "Control",
          "Min", "Control", "Max"},
         "Slow 5",
         "Fast 5",
         "2.50"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.output);
        IMIDICCSetting& setting = Setting(c.output);
        // The middle one of the curves 0 to 12. It is "Linear" in either direction, so both cases
        // can expect the same entry.
        setting.SetCurve(6);
        setting.SetMin(2.5);
        Make(c.output, c.unit);
        Open();
        EXPECT_EQ(std::string("\"Depth\" - MIDI & Automation Settings"), m_Dialog->GetTitle());
        EXPECT_EQ(c.labels, Labels());
        // Nine columns of editors for an input, ten for an output, the three under the empty
        // headers being the "Learn" button and two empty cells.
        ASSERT_EQ(c.output ? 6u : 5u, m_Dialog->GetEditorWidgets().size());
        // The two beyond the labels are the Min and Max text controls: 12 labels make 14 light
        // widgets for an input, 14 make 16 for an output.
        EXPECT_EQ(c.labels.size() + 2, static_cast<std::size_t>(LightWidgetCount()));
        // Only the model of an output's dialog has this parameter, in step with its extra column.
        EXPECT_EQ(c.output, Vela::AppEngine::FindModelObject<Vela::AppEngine::ModelObjects::CParam>(
                                m_Dialog->GetModel().GetAllObjects(), "automationEnabled", false) != nullptr);
        auto* const channel = Vela::AppEngine::FindModelObject<Vela::AppEngine::ModelObjects::CParam>(
            m_Dialog->GetModel().GetAllObjects(), "channel", false);
        ASSERT_NE(nullptr, channel);
        // The lower end has to agree with the range in the label: an input also takes 0, an output
        // starts at 1.
        EXPECT_EQ(c.output ? 1.0 : 0.0, channel->GetInfo().GetMin());
        EXPECT_EQ(16.0, channel->GetInfo().GetMax());

        CGUISysParamDropDownList& list = CurveList(c.output);
        EXPECT_EQ(13, list.GetItemsCount());
        EXPECT_EQ(c.firstCurve, ItemTitle(list, 0));
        EXPECT_EQ(c.lastCurve, ItemTitle(list, 12));
        EXPECT_EQ(6, list.GetSelectedIndex());
        EXPECT_EQ("Linear", ItemTitle(list, 6));
        // Entry i stands for curve i whichever way the names run.
        list.OnItemSelected(0);
        EXPECT_EQ(0, setting.GetCurve());
        list.OnItemSelected(12);
        EXPECT_EQ(12, setting.GetCurve());

        CGUISysParamCheckBox& learn = LearnButton(c.output);
        EXPECT_EQ(Vela::Core::C2DSize(60, 25), learn.GetSize());
        EXPECT_EQ("Learn", ToString(SendTo<Platform::ObjC::Object*>(learn.GetNativeView(), "title")));
        EXPECT_EQ(Vela::Core::C2DSize(30, 20), ChannelBox(c.output).GetSize());
        CGUIParamTextControl* const min = RangeControl(0);
        ASSERT_NE(nullptr, min);
        EXPECT_STREQ(c.min, min->GetTextViewer().GetValue());
        // The editors stand left to right in their columns.
        EXPECT_LT(MIDIBox(c.output).GetPosition().GetX(), ChannelBox(c.output).GetPosition().GetX());
        EXPECT_LT(learn.GetPosition().GetX(), list.GetPosition().GetX());
        EXPECT_LT(list.GetPosition().GetX(), min->GetPosition().GetX());
        // Make() constructs the next dialog before its assignment drops the old one, so without
        // this two dialogs would exist for a while.
        m_Dialog.reset();
    }
}

TEST_F(CGUIControlSetupDialogTest, LearningFollowsTheMessagesUntilTheWindowGoesAndAReopenedWindowShowsTheSetting)
{
    IMIDICCSetting& setting = Setting(false);
    Make(false);
    Open();
    // Kept to compare with the reopened window, which must rebuild its content and not add a
    // second set to the first.
    std::size_t const editors = m_Dialog->GetEditorWidgets().size();
    int const lightWidgets = LightWidgetCount();
    CUserInput::ClickOn(Surface(), CentreOfEditor(LearnButton(false)));
    ASSERT_TRUE(LearnButton(false).IsChecked());

    IMIDICCMessage& message = engine.midi.GetCCMessage();
    {
        // Each controller learnt is a gesture of the edit capture, whose end takes its undo step.
        Vela::AppEngine::CGUISkinData& skinData = gui.GetSkinWindow().GetSkinData();
        // The counters live in this block only, so they do not count the gestures made further
        // down.
        CNotificationCounter begins(skinData.GetBeginCaptureEventProvider());
        CNotificationCounter ends(skinData.GetEndCaptureEventProvider());
        // Channel and number arrive as two changes, each its own gesture, which makes two begins
        // and two ends.
        message.SetChannel(3);
        message.SetNumber(74);
        EXPECT_EQ(2, begins.GetCount());
        EXPECT_EQ(2, ends.GetCount());
    }
    EXPECT_EQ(3, setting.GetChannel());
    EXPECT_EQ(74, setting.GetNumber());
    EXPECT_EQ("3", FieldText(ChannelBox(false)));
    EXPECT_EQ("74", FieldText(NumberBox(false)));
    // Learning never ends by itself, and leaves MIDI as it was.
    EXPECT_TRUE(LearnButton(false).IsChecked());
    EXPECT_FALSE(setting.IsMIDIEnabled());

    // Closes the window but keeps the dialog object, so it can be asked about its state and opened
    // again below.
    CUserInput::Key(Surface(), ::Platform::Cocoa::SpecialKey::Escape, "", false);
    EXPECT_FALSE(m_Dialog->IsCreated());
    EXPECT_TRUE(m_Dialog->GetEditorWidgets().empty());
    // With the window gone the learner no longer follows the messages: the setting stays at 74.
    message.SetNumber(20);
    EXPECT_EQ(74, setting.GetNumber());

    // Changed while no editor exists, so the reopened window can show 5 only by reading the
    // setting afresh.
    setting.SetChannel(5);
    Open();
    EXPECT_EQ(editors, m_Dialog->GetEditorWidgets().size());
    EXPECT_EQ(lightWidgets, LightWidgetCount());
    // Learning was on when the window closed, but a new window does not take it up again.
    EXPECT_FALSE(LearnButton(false).IsChecked());
    EXPECT_EQ("5", FieldText(ChannelBox(false)));
    EXPECT_EQ("74", FieldText(NumberBox(false)));
    // The rebuilt editors relay their gestures once, as the first ones did.
    CNotificationCounter begins(gui.GetSkinWindow().GetSkinData().GetBeginCaptureEventProvider());
    CNotificationCounter edits(m_Dialog->GetEditEvent());
    // MIDI was off until here, so one click turns it on. A relay left over from the first set of
    // editors would raise the counts below to 2.
    CUserInput::ClickOn(Surface(), CentreOfEditor(MIDIBox(false)));
    EXPECT_TRUE(setting.IsMIDIEnabled());
    EXPECT_EQ(1, begins.GetCount());
    EXPECT_EQ(1, edits.GetCount());
}

TEST_F(CGUIControlSetupDialogTest, ChangesOfTheSettingShowInTheOpenEditors)
{
    IMIDICCSetting& setting = Setting(true);
    // An output, because only its dialog has the automation box at place 0.
    Make(true);
    Open();
    // From here the setting is changed directly and not through an editor, so what the editors
    // show must come from the setting's own notifications.
    setting.SetMIDIEnabled(true);
    setting.SetAutomationEnabled(true);
    setting.SetChannel(9);
    setting.SetNumber(12);
    setting.SetCurve(2);
    setting.SetMax(7.5);
    EXPECT_TRUE(MIDIBox(true).IsChecked());
    EXPECT_TRUE(EditorAt<CGUISysParamCheckBox>(0).IsChecked());
    EXPECT_EQ("9", FieldText(ChannelBox(true)));
    EXPECT_EQ("12", FieldText(NumberBox(true)));
    EXPECT_EQ(2, CurveList(true).GetSelectedIndex());
    ASSERT_NE(nullptr, RangeControl(1));
    EXPECT_STREQ("7.50 ms", RangeControl(1)->GetTextViewer().GetValue());
}

TEST_F(CGUIControlSetupDialogTest, EachEditorsGestureIsOneGestureOfTheEditCaptureAnnouncedOnceAtItsStart)
{
    IMIDICCSetting& setting = Setting(false);
    // The middle of 0 to 20, which leaves the drag below room to move the value without meeting an
    // end.
    setting.SetMin(10.0);
    Make(false);
    Open();
    Vela::Core::ICapture& capture = gui.GetSkinWindow().GetSkinData();
    CNotificationCounter begins(capture.GetBeginCaptureEventProvider());
    CNotificationCounter ends(capture.GetEndCaptureEventProvider());
    CNotificationCounter edits(m_Dialog->GetEditEvent());
    // Whether the edit event came while the capture was open.
    bool announcedInGesture = true;
    // Runs inside the edit event, the only moment at which it can be seen whether the capture is
    // still open.
    struct CProbe : Vela::Core::ICommand
    {
        CProbe(Vela::Core::ICapture& capture, bool& inGesture)
            : m_Capture(capture)
            , m_InGesture(inGesture)
        {
        }
        // Once false it stays false, so a single late announcement in any of the gestures fails
        // the check at the end.
        void Execute() override { m_InGesture = m_InGesture && m_Capture.IsCaptured(); }
        Vela::Core::ICapture& m_Capture;
        bool& m_InGesture;
    } probe(capture, announcedInGesture);
    m_Dialog->GetEditEvent().AddCommand(&probe);

    struct Case
    {
        char const* editor;
        std::function<void()> gesture;
        // Whether the gesture reached the setting; without it a gesture that was announced but
        // changed nothing would pass.
        std::function<bool()> done;
    };
    Case const cases[] = {
        {"MIDI check box", [&] { CUserInput::ClickOn(Surface(), CentreOfEditor(MIDIBox(false))); },
         [&] { return setting.IsMIDIEnabled(); }},
        {"channel box",
         [&]
         {
             // The click, the typing and the Return together must count as one gesture, not one
             // for each key.
             CUserInput::ClickOn(Surface(), CentreOfEditor(ChannelBox(false)));
             CUserInput::Type(Surface(), "9");
             CUserInput::Key(Surface(), ::Platform::Cocoa::SpecialKey::Return, "");
         },
         [&] { return setting.GetChannel() == 9; }},
        {"curve list",
         [&]
         {
             // The choice is laid down before the click that opens the menu. Entry 3 stands for
             // curve 3.
             windowSystem->GetMenus().Choose({3});
             CUserInput::ClickOn(Surface(), CentreOfEditor(CurveList(false)));
         },
         [&] { return setting.GetCurve() == 3; }},
        {"min text control",
         [&] { CUserInput::DragBy(Surface(), CentreOf(m_Dialog->GetBackground(), *RangeControl(0)), -50); },
         [&] { return setting.GetMin() > 10.0; }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.editor);
        // Take() returns the count and starts it again at zero, so what earlier gestures or the
        // set-up left behind does not count for this one.
        begins.Take();
        ends.Take();
        edits.Take();
        c.gesture();
        EXPECT_TRUE(c.done());
        EXPECT_EQ(1, begins.Take());
        EXPECT_EQ(1, ends.Take());
        EXPECT_EQ(1, edits.Take());
        // The capture must be closed again, or the next gesture would not be one of its own.
        EXPECT_FALSE(capture.IsCaptured());
    }
    // The flag starts as true and would stay so if the probe never ran; the edit counts of 1 above
    // show that the event did come.
    EXPECT_TRUE(announcedInGesture);
    // The probe is a local object, while the event belongs to the dialog, which lives until
    // TearDown().
    m_Dialog->GetEditEvent().RemoveCommand(&probe);
}
}
}
