/*
 * Sends key and mouse records to text edit boxes and checks what arrives in the native field, the
 * bound value and the clipboard. Typed text goes from the field through the box into a recording
 * value, whose change notification leads back to the box, so a value that reformats its input also
 * changes the field. An edit is one capture gesture on the value: it begins with the first change
 * and ends with Return, Tab, a click elsewhere or the box's destruction. The fixture's two boxes
 * share one window, and so its keyboard focus and the clipboard.
 */
#include "Vela/GUI/MacOSX/Widgets/CTextEditBoxBase.h"

#include "../TestCommands.h"
#include "Platform/Cocoa/TextField.h"
#include "Vela/Core/CCapture.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "WidgetsTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;
using Vela::GUI::Widgets::CTextEditBoxBase;

ModifierSet constexpr kControl = Platform::Cocoa::ToModifierSet(ModifierKey::Control);
ModifierSet constexpr kShift = Platform::Cocoa::ToModifierSet(ModifierKey::Shift);
ModifierSet constexpr kCapsLock = Platform::Cocoa::ToModifierSet(ModifierKey::CapsLock);

// A text value that logs what the box does to it ("begin", "set <text>", "end") and may
// answer another text than it was given, as a value that formats its input does.
class CRecordingText : public Vela::DataModel::TICaptureValue<char const*>
{
public:
    Vela::Core::IEventProvider& GetValueChangedEventProvider() override { return m_Changed; }
    // The pointer goes into m_Text and holds until the text next changes.
    char const* GetValue() const override { return m_Text.c_str(); }
    void SetValue(char const* text) override
    {
        // Logged before the format is applied, so the log shows what was written and not what the
        // value made of it. With a format that appends ".0", writing "13" logs "set 13" while
        // GetValue answers "13.0".
        m_Log.push_back(std::string("set ") + (text != nullptr ? text : "null"));
        m_Text = m_Format ? m_Format(text) : text;
        // Comes after m_Text is stored, because a listener that reads the value now must get the
        // new text. It also notifies when the text is unchanged, which the caret test relies on.
        m_Changed.Notify();
    }
    Vela::Core::IEventProvider& GetBeginCaptureEventProvider() override
    {
        return m_Capture.GetBeginCaptureEventProvider();
    }
    Vela::Core::IEventProvider& GetEndCaptureEventProvider() override { return m_Capture.GetEndCaptureEventProvider(); }
    bool IsCaptured() const override { return m_Capture.IsCaptured(); }
    void BeginCapture() override
    {
        // The entry is written before listeners hear of the capture, so whatever they do to the
        // value is logged after "begin".
        m_Log.push_back("begin");
        m_Capture.BeginCapture();
    }
    void EndCapture() override
    {
        m_Log.push_back("end");
        m_Capture.EndCapture();
    }

    // Tests may write this directly, which neither logs nor notifies. A box that is already
    // showing the value then has to be told by Invalidate.
    std::string m_Text;
    std::vector<std::string> m_Log;
    // While empty, the text is stored as given.
    std::function<std::string(char const*)> m_Format;

private:
    Vela::Core::CEventProvider m_Changed;
    Vela::Core::CCapture m_Capture;
};

// Two boxes of 120 by 23 at (10, 20) and (10, 60) in the parent widget, over recording values,
// the first one holding the keys.
class CTextEditBoxBaseTest : public CWidgetsTest
{
public:
    using CWidgetsTest::Click;

    void SetUp() override
    {
        CWidgetsTest::SetUp();
        // Takes the clipboard away from this program, so that Clipboard() answers "none" until a
        // box copies something, whatever an earlier test left there.
        m_WindowSystem->GetMemoryClipboard().TakeForOtherProgram({});
        for (auto [box, top] : {std::pair{&m_Box, 20}, std::pair{&m_OtherBox, 60}})
        {
            box->SetPosition({10, top});
            box->SetSize({120, 23});
            ASSERT_TRUE(box->CreateInWidget(m_Parent));
        }
        // Needs the native view, so it follows the creation of the boxes.
        Focus(m_Box);
    }

    // Making another view the first responder takes the keys away from the box that had them.
    void Focus(CTextEditBoxBase& box) const
    {
        SendTo<Platform::ObjC::Bool>(m_Window.Get(), "makeFirstResponder:", box.GetNativeView());
    }

    void Key(SpecialKey key, std::string const& text, ModifierSet modifiers, InputKind kind)
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Key = key;
        record.m_Text = text;
        record.m_Modifiers = modifiers;
        // Each record is 0.01 later than the one before, so time keeps rising across presses and
        // releases.
        record.m_Time = (s_Time += 0.01);
        m_Surface->Deliver(record);
    }

    // The whole text travels in a single press and release: Type("12") is one key record with two
    // characters. A test that wants a write after each character calls it once for each.
    void Type(std::string const& text, ModifierSet modifiers = 0)
    {
        Key(SpecialKey::None, text, modifiers, InputKind::KeyPress);
        Key(SpecialKey::None, text, modifiers, InputKind::KeyRelease);
    }

    void Press(SpecialKey key, ModifierSet modifiers = 0)
    {
        Key(key, "", modifiers, InputKind::KeyPress);
        Key(key, "", modifiers, InputKind::KeyRelease);
    }

    // Reads the native field and not the value, so the two can be compared. The text is UTF-8.
    std::string FieldText(CTextEditBoxBase const& box) const
    {
        return SendTo<char const*>(SendTo<Object*>(box.GetNativeView(), "stringValue"), "UTF8String");
    }

    // Answers the begin and the end, not a length, both counted in UTF-8 bytes. With "12" in the
    // field and the 2 selected it is {1, 2}.
    std::pair<std::size_t, std::size_t> Selection() const
    {
        std::pair<std::size_t, std::size_t> selection;
        EXPECT_TRUE(Platform::Cocoa::GetTextFieldSelection(m_Box.GetNativeView(), selection.first, selection.second));
        return selection;
    }

    // What this image offers on the clipboard as text; "none" when it owns none.
    std::string Clipboard() const
    {
        Platform::Cocoa::ClipboardContents const* const owned = m_WindowSystem->GetMemoryClipboard().GetOwnedContents();
        if (owned == nullptr || owned->m_Data.count("NSStringPboardType") == 0)
            return "none";
        std::vector<unsigned char> const& bytes = owned->m_Data.at("NSStringPboardType");
        return std::string(bytes.begin(), bytes.end());
    }

    // The values are declared before the boxes and so outlive them. A box destroyed during an edit
    // still writes to its value and ends the capture.
    CRecordingText m_Value;
    CRecordingText m_OtherValue;
    CTextEditBoxBase m_Box{m_Value};
    CTextEditBoxBase m_OtherBox{m_OtherValue};
};

TEST_F(CTextEditBoxBaseTest, ANewBoxIs75By23TakesTheFocusWithTheIBeamOverItsPrefixedTextFieldClass)
{
    CRecordingText value;
    // Set without a notification, so the field can show it only if the box reads the value when
    // its view is made.
    value.m_Text = "440 Hz";
    CTextEditBoxBase box(value);
    EXPECT_EQ(Vela::Core::C2DSize(75, 23), box.GetSize());
    ASSERT_NE(nullptr, box.GetCursor());
    EXPECT_EQ(OSXGUIUtils::GetSystemCursorObject(OSXGUIUtils::kCursorIBeam), box.GetCursor()->GetNativeCursor());
    ASSERT_TRUE(box.CreateInWidget(m_Parent));
    Vela::Core::CCharString expected;
    expected.Attach(OSXGUIUtils::GetUniqueClassName("CTextEditBoxBase"));
    EXPECT_EQ(std::string(expected.GetString()) + "_NSTextField",
              OSXGUIUtils::GetRuntimeClassName(Platform::ObjC::GetObjectClass(box.GetNativeView())));
    EXPECT_EQ("440 Hz", FieldText(box));
    EXPECT_TRUE(box.AcceptsFocus());
    EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(box.GetNativeView(), "isBordered"));
    EXPECT_EQ(Platform::ObjC::kYes,
              SendTo<Platform::ObjC::Bool>(SendTo<Object*>(box.GetNativeView(), "cell"), "isScrollable"));
    EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(box.GetNativeView(), "canBecomeKeyView"));
}

// With notify-on-change, each keystroke is written and the end of the edit writes the text once
// more, hence "set 12" twice. Without it, only the final write remains. The capture begins with
// the first change and not with the focus, so tabbing away untouched logs nothing.
TEST_F(CTextEditBoxBaseTest, EachSessionIsOneGestureThatWritesTheTextAsNotifyOnChangeSays)
{
    struct Case
    {
        char const* name;
        bool notifyOnChange;
        std::function<void(CTextEditBoxBaseTest&)> gesture;
        std::vector<std::string> log;
    };
    auto const typeOneTwo = [](CTextEditBoxBaseTest& t)
    {
        t.Type("1");
        t.Type("2");
        t.Press(SpecialKey::Return);
    };
    Case const cases[] = {
        {"1, 2, Return", true, typeOneTwo, {"begin", "set 1", "set 12", "set 12", "end"}},
        {"1, 2, Return without notify-on-change", false, typeOneTwo, {"begin", "set 12", "end"}},
        {"1, Tab",
         true,
         [](CTextEditBoxBaseTest& t)
         {
             t.Type("1");
             t.Press(SpecialKey::Tab);
         },
         {"begin", "set 1", "set 1", "end"}},
        {"the focus moved away without typing", true, [](CTextEditBoxBaseTest& t) { t.Press(SpecialKey::Tab); }, {}},
        {"a click into the other box ends the session",
         false,
         [](CTextEditBoxBaseTest& t)
         {
             t.Type("1");
             // This point lies in the other box, which spans 10 to 130 across and 60 to 83 down.
             t.Click(50, 70);
         },
         {"begin", "set 1", "end"}},
        {"é then Backspace",
         true,
         [](CTextEditBoxBaseTest& t)
         {
             t.Type("é");
             // é takes two bytes in UTF-8, and one Backspace has to remove both. The text written
             // next is empty.
             t.Press(SpecialKey::Backspace);
             t.Press(SpecialKey::Return);
         },
         {"begin", "set é", "set ", "set ", "end"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts the box back to an empty, focused state, as the previous case may have left text
        // behind and moved the focus. The log is cleared last, so that it holds the gesture's
        // entries alone.
        m_Value.m_Text.clear();
        m_Box.Invalidate();
        m_Box.SetNotifyOnChange(c.notifyOnChange);
        Focus(m_Box);
        m_Value.m_Log.clear();
        c.gesture(*this);
        EXPECT_EQ(c.log, m_Value.m_Log);
        EXPECT_FALSE(m_Value.IsCaptured());
        // Tab and the click may hand the focus to the other box, but that alone must not write to
        // its value.
        EXPECT_TRUE(m_OtherValue.m_Log.empty());
    }
}

TEST_F(CTextEditBoxBaseTest, AValueThatAnswersTheSameTextLeavesTheCaretAloneAndOneThatReformatsReplacesTheText)
{
    Type("12");
    // Selects the 2. The selection shows whether the field was rewritten, since replacing its text
    // would lose it.
    Press(SpecialKey::Left, kShift);
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{1, 2}), Selection());
    m_Value.SetValue("12");
    EXPECT_EQ("12", FieldText(m_Box));
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{1, 2}), Selection());

    m_Value.m_Format = [](char const* text) { return std::string(text) + ".0"; };
    // The 3 replaces the selected 2, so the box writes "13", the value answers "13.0" and the
    // field takes that over.
    Type("3");
    EXPECT_EQ("13.0", FieldText(m_Box));
    EXPECT_EQ("13.0", m_Value.m_Text);
    m_Value.m_Format = nullptr;
    // No Return was pressed since the 3 was typed, so a change from the program must reach the
    // field even in the middle of an edit.
    m_Value.SetValue("-7");
    EXPECT_EQ("-7", FieldText(m_Box));
}

TEST_F(CTextEditBoxBaseTest, ControlShortcutsEditThroughThePasteboardOnlyWithControlAloneAndTheFocus)
{
    m_Value.SetValue("aé€b");
    Focus(m_Box);
    // Puts the caret at the end, from where two steps left with Shift select "€b". The mix of one,
    // two and three byte characters shows up any step that would split one.
    Press(SpecialKey::End);
    Press(SpecialKey::Left, kShift);
    Press(SpecialKey::Left, kShift);
    struct Case
    {
        char const* name;
        ModifierSet modifiers;
        std::string clipboard;
    };
    Case const ignored[] = {
        {"Control-Shift-C", kControl | kShift, "none"},
        {"Control-C with Caps Lock", kControl | kCapsLock, "none"},
    };
    for (Case const& c : ignored)
    {
        SCOPED_TRACE(c.name);
        // An ignored shortcut must not type its letter either, or the c would replace the
        // selection.
        Type("c", c.modifiers);
        EXPECT_EQ(c.clipboard, Clipboard());
        EXPECT_EQ("aé€b", FieldText(m_Box));
    }
    Type("c", kControl);
    EXPECT_EQ("€b", Clipboard());
    // The caret goes to the front, so the paste puts "€b" before "aé€b" instead of replacing the
    // selection.
    Press(SpecialKey::Home);
    Type("v", kControl);
    EXPECT_EQ("€baé€b", FieldText(m_Box));
    EXPECT_EQ("€baé€b", m_Value.m_Text);
    Type("a", kControl);
    // Bytes, not characters: 3 + 1 + 1 + 2 + 3 + 1 = 11 for the six characters of "€baé€b".
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{0, 11}), Selection());
    Type("x", kControl);
    EXPECT_EQ("", FieldText(m_Box));
    EXPECT_EQ("€baé€b", Clipboard());

    // Without the focus the box takes no shortcut: the other box has it.
    Focus(m_OtherBox);
    // The answer has to be no because of the missing focus, whatever the key, so no event is
    // passed.
    EXPECT_FALSE(m_Box.HandleKeyEquivalent(nullptr));
}

TEST_F(CTextEditBoxBaseTest, ReleasingReturnNotifiesTheReturnKeyEventOnce)
{
    // Opens the box's return key event to the test, which cannot reach it from outside the class.
    class CReturnBox : public CTextEditBoxBase
    {
    public:
        using CTextEditBoxBase::CTextEditBoxBase;
        Vela::Core::CEventProvider& GetReturnKeyEvent() { return m_ReturnKeyEvent; }
    };
    CRecordingText value;
    CReturnBox box(value);
    ASSERT_TRUE(box.CreateInWidget(m_Parent));
    Focus(box);
    CRecordingCommand returned;
    box.GetReturnKeyEvent().AddCommand(&returned);
    // Press and release are sent separately here, so the count can be checked between them: the
    // press alone must not notify.
    Key(SpecialKey::Return, "", 0, InputKind::KeyPress);
    EXPECT_EQ(0, returned.m_Runs);
    Key(SpecialKey::Return, "", 0, InputKind::KeyRelease);
    EXPECT_EQ(1, returned.m_Runs);
    Press(SpecialKey::Tab);
    EXPECT_EQ(1, returned.m_Runs);
    // The box holds the address of a local that is destroyed before it, so the command is taken
    // out first.
    box.GetReturnKeyEvent().RemoveCommand(&returned);
}

// The field's colour setters, counted through a subclass that the box's view is switched to.
int s_TextColorSets = 0;
int s_BackgroundColorSets = 0;
// The background colours in the order they reached the field, packed with red in the low byte.
std::vector<std::uint32_t> s_Backgrounds;

// Stands in for the field's setter, counts the call and passes it on. The superclass is looked up
// from the object's own class, which works while that is the counting class itself: its parent is
// then the box's real class, whose setter does the work.
void CountTextColor(Object* self, Selector selector, Object* color)
{
    ++s_TextColorSets;
    Platform::ObjC::SendSuper<void>(self, Platform::ObjC::GetSuperclass(Platform::ObjC::GetObjectClass(self)), selector,
                                    color);
}

void CountBackgroundColor(Object* self, Selector selector, Object* color)
{
    ++s_BackgroundColorSets;
    // Keeps the colour as well as the count, since the order of the backgrounds is what the test
    // compares.
    s_Backgrounds.push_back(OSXGUIUtils::FromNSColor(color));
    Platform::ObjC::SendSuper<void>(self, Platform::ObjC::GetSuperclass(Platform::ObjC::GetObjectClass(self)), selector,
                                    color);
}

TEST_F(CTextEditBoxBaseTest, ColoursSetTwiceReachTheFieldOnceAndTheEditBackgroundShowsWhileASessionRuns)
{
    // Static, because a class name can be registered with the runtime just once in a process. A
    // repeated run of the test takes the class built the first time.
    static Platform::ObjC::Class* const s_Class = [this]
    {
        // Derived from the class the box's view already has, so that the view keeps all its
        // behaviour apart from the two setters.
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(
            Platform::ObjC::GetObjectClass(m_Box.GetNativeView()), "Vela::GUI::Testing.CountingTextField");
        Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("setTextColor:"), CountTextColor);
        Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("setBackgroundColor:"),
                                       CountBackgroundColor);
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    // The existing view changes its class in place, so the box goes on using the same object.
    Platform::ObjC::SetObjectClass(m_Box.GetNativeView(), s_Class);
    s_TextColorSets = s_BackgroundColorSets = 0;
    s_Backgrounds.clear();
    m_Box.SetTextColor({255, 0, 0});
    m_Box.SetTextColor({255, 0, 0});
    EXPECT_EQ(1, s_TextColorSets);
    // Packed with red in the low byte.
    EXPECT_EQ(0x0000FFU, OSXGUIUtils::FromNSColor(SendTo<Object*>(m_Box.GetNativeView(), "textColor")));

    m_Box.SetBackgroundColor({0, 0, 255});
    // No edit is running yet, so neither of these two calls may reach the field. The colour waits
    // for the first typed character.
    m_Box.SetEditBackgroundColor({255, 255, 0});
    m_Box.SetEditBackgroundColor({255, 255, 0});
    Type("1");
    Press(SpecialKey::Return);
    // Blue, then yellow for the session, then blue again.
    EXPECT_EQ((std::vector<std::uint32_t>{0xFF0000U, 0x00FFFFU, 0xFF0000U}), s_Backgrounds);
    // Gives the view its own class back before the fixture destroys the box.
    Platform::ObjC::SetObjectClass(m_Box.GetNativeView(), Platform::ObjC::GetSuperclass(s_Class));
}

TEST_F(CTextEditBoxBaseTest, ABoxThatGoesDuringASessionClosesTheValuesGesture)
{
    // Declared outside the inner block so that it outlives the box and can be checked afterwards.
    CRecordingText value;
    {
        CTextEditBoxBase box(value);
        ASSERT_TRUE(box.CreateInWidget(m_Parent));
        Focus(box);
        // No Return follows, so the edit is still open when the block ends. The first "set 7"
        // comes from the keystroke, the second from the box's destructor, which writes the text a
        // last time before it ends the capture.
        Type("7");
    }
    EXPECT_EQ((std::vector<std::string>{"begin", "set 7", "set 7", "end"}), value.m_Log);
    EXPECT_FALSE(value.IsCaptured());
}
}
}
}
