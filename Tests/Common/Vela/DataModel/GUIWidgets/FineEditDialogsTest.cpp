#include "Vela/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"

#include "CNativeWidgetTest.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/TextField.h"
#include "Support/CAllocationCounter.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/GUI/LightWidgetGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::SpecialKey;

// A knob of 8 by 8 at (20, 30) on the real parameter "Depth" from 0 to 1 at 0.2, opening the
// native panel as the process does.
class FineEditDialogsTest : public CNativeWidgetTest
{
protected:
    void SetUp() override
    {
        CNativeWidgetTest::SetUp();
        SetUpParam(m_Param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.2);
        m_Param.GetWritableInfo().SetName("Depth");
        SetUpKnob(m_Knob);
        Add(m_Knob, {20, 30});
        m_Surfaces = m_WindowSystem->GetTopLevelSurfaces().size();
    }

    // One frame of 8 by 8 in every state.
    void SetUpKnob(CGUIImageParamKnob& knob) const
    {
        knob.GetGraphics().SetImagesCount(1);
        for (int strip = 0; strip < CParamKnobGraphics::kStripCount; ++strip)
            knob.GetGraphics().SetImage(strip, m_Strip.GetImage(), nullptr);
        knob.GetGraphics().FitSizeToImages();
    }

    // Double-clicks the knob's pixel; the panel opened, null for none.
    CGUISysParamFineEditDialog* Open(C2DPoint point = {24, 34})
    {
        DoubleClickOn(Main(), point);
        return dynamic_cast<CGUISysParamFineEditDialog*>(m_Knob.GetMouseControl().GetFineEditDialog());
    }

    std::size_t NewSurfaces() const { return m_WindowSystem->GetTopLevelSurfaces().size() - m_Surfaces; }

    // Another program offers the text; Control-V pastes it into the newest window.
    void PasteByKeys(std::string const& text) const
    {
        m_WindowSystem->GetMemoryClipboard().TakeForOtherProgram(
            {{"NSStringPboardType"}, {{"NSStringPboardType", std::vector<unsigned char>(text.begin(), text.end())}}});
        Platform::Cocoa::ModifierSet const control =
            Platform::Cocoa::ToModifierSet(Platform::Cocoa::ModifierKey::Control);
        for (Platform::Cocoa::InputKind const kind :
             {Platform::Cocoa::InputKind::KeyPress, Platform::Cocoa::InputKind::KeyRelease})
            Key(Newest(), SpecialKey::None, "v", kind, control);
    }

    Objects::CCaptureParam m_Param;
    CCaptureCounter m_Captures{m_Param};
    CStrip m_Strip{{8, 8}, 1, [](int, int, int) { return CRGBColor(0x80, 0x20, 0x20); }};
    CGUIImageParamKnob m_Knob{m_Param};
    std::size_t m_Surfaces = 0;
};

TEST_F(FineEditDialogsTest, ADoubleClickOpensOneKeyPanelAtThePointerAndItsTypedValueIsWrittenOnceInOneGesture)
{
    CGUISysParamFineEditDialog* const dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(1U, NewSurfaces());
    EXPECT_EQ("Depth", std::string(dialog->GetTitle()));
    std::int64_t const style = SendTo<std::int64_t>(dialog->GetNativeWindow(), "styleMask");
    EXPECT_NE(0, style & Platform::Cocoa::NSWindowStyleMaskUtilityWindow);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_TRUE(dialog->HasFocus());
    EXPECT_EQ(m_Window.Get(), dialog->GetOwnerWindow());
    C2DPoint pointer(4, 4);
    GUI::LightWidgetToScreen(m_Knob, pointer);
    EXPECT_EQ(pointer, dialog->GetPosition());
    // The box fills the panel, holds the keys and has its whole text selected.
    CGUISysParamTextEditBox& box = dialog->GetParamEditBox();
    EXPECT_EQ(box.GetSize(), dialog->GetContentWidget()->GetSize());
    EXPECT_TRUE(box.HasFocus());
    std::size_t start = 1;
    std::size_t end = 0;
    ASSERT_TRUE(Platform::Cocoa::GetTextFieldSelection(box.GetNativeView(), start, end));
    EXPECT_EQ(0U, start);
    EXPECT_EQ(FieldText(box).size(), end);
    // The knob's first click was a gesture of its own (the second press of a double click
    // is not passed on); the panel's is open.
    EXPECT_EQ("2/1", m_Captures.Take());
    EXPECT_TRUE(m_Captures.IsOpen());

    Type(Newest(), "0.3");
    EXPECT_DOUBLE_EQ(0.2, m_Param.GetValue());
    Press(Newest(), SpecialKey::Return);
    EXPECT_DOUBLE_EQ(0.3, m_Param.GetValue());
    EXPECT_EQ("0/1", m_Captures.Take());
    EXPECT_FALSE(dialog->IsCreated());
    EXPECT_EQ(0U, NewSurfaces());
    // The knob keeps its windowless panel until the next opening.
    EXPECT_EQ(dialog, m_Knob.GetMouseControl().GetFineEditDialog());
}

TEST_F(FineEditDialogsTest, ANewPanelReplacesTheOldOneAndClickingAnotherWindowClosesItSoonAfter)
{
    ASSERT_NE(nullptr, Open());
    CGUISysParamFineEditDialog* const second = Open({22, 36});
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1U, NewSurfaces());
    // The knob and its panel share the control's gesture: the new double click's first
    // release ended the first panel's, and the second panel's is open.
    EXPECT_EQ("3/2", m_Captures.Take());
    EXPECT_TRUE(m_Captures.IsOpen());
    EXPECT_TRUE(second->HasFocus());
    Pump();
    EXPECT_TRUE(second->IsCreated());

    // The click makes the main window key: the panel closes on the next turn of the run loop.
    ClickOn(Main(), {200, 200});
    EXPECT_FALSE(second->HasFocus());
    EXPECT_TRUE(second->IsCreated());
    Pump();
    EXPECT_FALSE(second->IsCreated());
    EXPECT_EQ("0/1", m_Captures.Take());
    EXPECT_FALSE(m_Captures.IsOpen());
    EXPECT_DOUBLE_EQ(0.2, m_Param.GetValue());
}

TEST_F(FineEditDialogsTest, EscapeClosesThePanelWithoutWriting)
{
    CGUISysParamFineEditDialog* const dialog = Open();
    ASSERT_NE(nullptr, dialog);
    Type(Newest(), "0.9");
    // The press closes the panel: its release goes nowhere.
    Key(Newest(), SpecialKey::Escape, "", Platform::Cocoa::InputKind::KeyPress);
    EXPECT_FALSE(dialog->IsCreated());
    EXPECT_FALSE(m_Captures.IsOpen());
    Pump();
}

TEST_F(FineEditDialogsTest, TheBoxLosingTheKeysClosesThePanelAtOnceWithoutWriting)
{
    CGUISysParamFineEditDialog* const dialog = Open();
    ASSERT_NE(nullptr, dialog);
    Type(Newest(), "0.6");
    SendTo<Platform::ObjC::Bool>(dialog->GetNativeWindow(),
                                 "makeFirstResponder:", static_cast<Platform::ObjC::Object*>(nullptr));
    EXPECT_FALSE(dialog->IsCreated());
    EXPECT_DOUBLE_EQ(0.2, m_Param.GetValue());
    EXPECT_FALSE(m_Captures.IsOpen());
}

TEST_F(FineEditDialogsTest, ReturnRefusesATextThatDoesNotReadWholeAndKeepsItSelectedInTheOpenPanel)
{
    CGUISysParamFineEditDialog* const dialog = Open();
    ASSERT_NE(nullptr, dialog);
    CGUISysParamTextEditBox& box = dialog->GetParamEditBox();
    // A decimal comma, and a number with words after it; the unit may follow a number.
    for (char const* refused : {"0,5", "0.5 of it"})
    {
        SCOPED_TRACE(refused);
        box.SelectAll();
        Type(Newest(), refused);
        Press(Newest(), SpecialKey::Return);
        EXPECT_TRUE(dialog->IsCreated());
        EXPECT_DOUBLE_EQ(0.2, m_Param.GetValue());
        EXPECT_EQ(refused, FieldText(box));
        std::size_t start = 1;
        std::size_t end = 0;
        ASSERT_TRUE(Platform::Cocoa::GetTextFieldSelection(box.GetNativeView(), start, end));
        EXPECT_EQ(0U, start);
        EXPECT_EQ(std::string(refused).size(), end);
        EXPECT_TRUE(m_Captures.IsOpen());
    }
    m_Param.GetWritableInfo().SetUnit("%");
    box.SelectAll();
    Type(Newest(), "0.4 %");
    Press(Newest(), SpecialKey::Return);
    EXPECT_FALSE(dialog->IsCreated());
    EXPECT_DOUBLE_EQ(0.4, m_Param.GetValue());
    EXPECT_FALSE(m_Captures.IsOpen());
}

// Only a finite number in decimals is a value: what the "C" library also reads as a number (an
// infinity, a number past a double's range, a hexadecimal one) is refused as "nan" is, with the
// same words, and writes nothing; the unit may follow a decimal number.
TEST_F(FineEditDialogsTest, ReturnRefusesATextThatIsNoFiniteDecimalNumberAsItRefusesNaN)
{
    SetUpParam(m_Param, Objects::kParamTypeReal, -20.0, 20.0, 0.0, 0.0);
    m_Param.GetWritableInfo().SetUnit("dB");
    CGUISysParamFineEditDialog* const dialog = Open();
    ASSERT_NE(nullptr, dialog);
    CGUISysParamTextEditBox& box = dialog->GetParamEditBox();
    auto const enter = [&](char const* text)
    {
        box.SelectAll();
        Type(Newest(), text);
        Press(Newest(), SpecialKey::Return);
    };
    enter("nan");
    std::string const refusal = dialog->GetRefusalText();
    ASSERT_EQ("Type a number, with a point for decimals.", refusal);
    for (char const* refused :
         {"inf", "-inf", "+INF", "infinity", "1e999", "-1e999", "0x10", "0x1p3", "nan(1)", "3 %", "inf dB"})
    {
        SCOPED_TRACE(refused);
        enter(refused);
        EXPECT_TRUE(dialog->IsCreated());
        EXPECT_EQ(refusal, dialog->GetRefusalText());
        EXPECT_DOUBLE_EQ(0.0, m_Param.GetValue());
        EXPECT_TRUE(m_Captures.IsOpen());
    }
    enter("-1.5e1 dB");
    EXPECT_FALSE(dialog->IsCreated());
    EXPECT_DOUBLE_EQ(-15.0, m_Param.GetValue());
}

// A paragraph pasted by mistake ends as the same text typed would: Return writes a text that
// reads as a value and closes the panel, and refuses one that does not with the words a typed
// one gets, keeping it selected in the open panel. The field lays the pasted text out once, so
// the paste's allocations do not grow with the text: a layout of the text before each
// character would make several each and hold the GUI thread for minutes at this length.
TEST_F(FineEditDialogsTest, ReturnAfterALongPasteWritesOrRefusesTheTextAsAfterTypingIt)
{
    std::size_t constexpr kLength = 64 << 10;
    std::string paragraph;
    while (paragraph.size() < kLength)
        paragraph += "R\xC3\xA9glez la profondeur \xE2\x80\x94 puis le m\xC3\xA9lange.\n";
    std::string typed = paragraph;
    std::replace(typed.begin(), typed.end(), '\n', ' ');
    struct Case
    {
        char const* name;
        std::string pasted;
        // What the box holds: a line break becomes a space.
        std::string held;
        bool written;
    };
    std::string const value = "0.25" + std::string(kLength - 4, '0');
    std::string const digits(kLength, '7');
    Case const cases[] = {
        {"a value with trailing zeros", value, value, true},
        {"digits past a double's range", digits, digits, false},
        {"a paragraph of prose", paragraph, typed, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGUISysParamFineEditDialog* const dialog = Open();
        ASSERT_NE(nullptr, dialog);
        CGUISysParamTextEditBox& box = dialog->GetParamEditBox();
        {
            Vela::Testing::CAllocationCounter const allocations;
            PasteByKeys(c.pasted);
            Pump();
            EXPECT_GT(static_cast<long>(c.pasted.size() / 64), allocations.GetCount());
        }
        EXPECT_TRUE(FieldText(box) == c.held);
        Press(Newest(), SpecialKey::Return);
        EXPECT_DOUBLE_EQ(0.25, m_Param.GetValue());
        EXPECT_EQ(c.written, !m_Captures.IsOpen());
        EXPECT_EQ(!c.written, dialog->IsCreated());
        if (!c.written)
        {
            EXPECT_STREQ("Type a number, with a point for decimals.", dialog->GetRefusalText());
            EXPECT_TRUE(FieldText(box) == c.held);
            std::size_t start = 1;
            std::size_t end = 0;
            ASSERT_TRUE(Platform::Cocoa::GetTextFieldSelection(box.GetNativeView(), start, end));
            EXPECT_EQ(0U, start);
            EXPECT_EQ(c.held.size(), end);
        }
        // Past a double click's time, so that the next opening's clicks count afresh.
        Pump();
    }
}

// The panel opened by "e" over the knob holds the gesture until it closes. The key's release
// may reach the knob's window before the panel has the keys; it must not end the panel's
// gesture, or the typed value would be written outside any and the undo history miss it.
TEST_F(FineEditDialogsTest, ThePanelThatEOpensKeepsItsGesturePastTheKeysReleaseAndWritesTheValueInIt)
{
    for (int move = 0; move < 2; ++move)
        Deliver(Main(), Platform::Cocoa::InputKind::PointerMotion, {24 - move, 34});
    Key(Main(), SpecialKey::None, "e", Platform::Cocoa::InputKind::KeyPress);
    auto* const dialog = dynamic_cast<CGUISysParamFineEditDialog*>(m_Knob.GetKeyboardControl().GetFineEditDialog());
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->HasFocus());
    Key(Main(), SpecialKey::None, "e", Platform::Cocoa::InputKind::KeyRelease);
    EXPECT_EQ("1/0", m_Captures.Take());
    EXPECT_TRUE(m_Captures.IsOpen());

    Type(Newest(), "0.7");
    Press(Newest(), SpecialKey::Return);
    EXPECT_DOUBLE_EQ(0.7, m_Param.GetValue());
    EXPECT_EQ("0/1", m_Captures.Take());
    EXPECT_FALSE(dialog->IsCreated());
}

// A parameter of named values reads their names, and a text that is none of them is told what
// the parameter takes.
TEST_F(FineEditDialogsTest, ARefusedTextOfAParameterOfNamedValuesIsToldTheirNames)
{
    struct Case
    {
        char const* names;
        char const* refusal;
    };
    Case const cases[] = {
        {"Sine;Triangle", "Type Sine or Triangle."},
        {"Sine;Triangle;Square", "Type Sine, Triangle or Square."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.names);
        SetUpParam(m_Param, Objects::kParamTypeInteger, 0.0, 1.0, 0.0, 0.0);
        m_Param.GetWritableInfo().SetValueToText(new Objects::CEnumToText(c.names, 0), true);
        CGUISysParamFineEditDialog* const dialog = Open();
        ASSERT_NE(nullptr, dialog);
        dialog->GetParamEditBox().SelectAll();
        Type(Newest(), "Saw");
        Press(Newest(), SpecialKey::Return);
        EXPECT_STREQ(c.refusal, dialog->GetRefusalText());
        EXPECT_TRUE(dialog->IsCreated());
        dialog->GetParamEditBox().SelectAll();
        Type(Newest(), "Triangle");
        Press(Newest(), SpecialKey::Return);
        EXPECT_FALSE(dialog->IsCreated());
        EXPECT_DOUBLE_EQ(1.0, m_Param.GetValue());
        // Past a double click's time, so that the next opening's clicks count afresh.
        Pump();
    }
}

TEST_F(FineEditDialogsTest, APanelFollowsItsKnobToAnotherParameter)
{
    CGUISysParamFineEditDialog* const dialog = Open();
    ASSERT_NE(nullptr, dialog);
    Objects::CCaptureParam other;
    SetUpParam(other, Objects::kParamTypeReal, 0.0, 10.0, 0.0, 1.0);
    m_Knob.GetControl().Connect(other);
    EXPECT_EQ(&other, &dialog->GetParamEditBox().GetTextControl().GetParam());
    EXPECT_EQ(dialog->GetParamEditBox().GetTextControl().GetValue(), FieldText(dialog->GetParamEditBox()));
    dialog->GetParamEditBox().SelectAll();
    Type(Newest(), "7");
    Press(Newest(), SpecialKey::Return);
    EXPECT_DOUBLE_EQ(7.0, other.GetValue());
    EXPECT_DOUBLE_EQ(0.2, m_Param.GetValue());
    // The knob keeps its panel: both go back to the parameter that outlives them.
    m_Knob.GetControl().Connect(m_Param);
}

TEST_F(FineEditDialogsTest, NothingRunsOnAPanelDeletedWithItsKnobBeforeItsPostedClose)
{
    for (bool const closedFirst : {false, true})
    {
        SCOPED_TRACE(closedFirst);
        auto knob = std::make_unique<CGUIImageParamKnob>(m_Param);
        SetUpKnob(*knob);
        Add(*knob, {100, 100});
        DoubleClickOn(Main(), {104, 104});
        auto* const dialog = dynamic_cast<CGUISysParamFineEditDialog*>(knob->GetMouseControl().GetFineEditDialog());
        ASSERT_NE(nullptr, dialog);
        // Another window becomes key: the close is posted.
        ClickOn(Main(), {200, 200});
        if (closedFirst)
            dialog->Destroy();
        m_Panel.RemoveChild(knob.get());
        knob.reset();
        Pump();
        EXPECT_EQ(0U, NewSurfaces());
        EXPECT_FALSE(m_Captures.IsOpen());
    }
}

TEST_F(FineEditDialogsTest, AWindowWithoutContentIsDestroyedAgainAndItsGestureEnds)
{
    class CNoContentDialog : public CGUISysParamFineEditDialog
    {
    public:
        using CGUISysParamFineEditDialog::CGUISysParamFineEditDialog;
        GUI::IWidget* GetContentWidget() override { return nullptr; }
    };
    CNoContentDialog dialog(m_Knob.GetControl());
    EXPECT_FALSE(dialog.CreateInNativeParent(m_Window.Get()));
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_EQ("1/1", m_Captures.Take());
}
}
}
}
