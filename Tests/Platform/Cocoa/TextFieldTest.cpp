/*
 * Tests text fields from the outside: key and pointer records go to the window's surface and
 * actions through the application, and the results are read from the text, the selection, the
 * clipboard, the pixels and the editing messages. The fields belong to a subclass that notes those
 * messages in a process-wide list. Selections are byte offsets in UTF-8. The caret blinks on a
 * clock that moves only when a test advances it, so the drawing is repeatable. Where a table of
 * cases shares one field, each case begins by setting its text again.
 */
#include "Platform/Cocoa/TextField.h"
#include "ButtonTestObjects.h"
#include "KeyTestViews.h"
#include "Platform/Cocoa/Font.h"
#include "Platform/Cocoa/Pasteboard.h"
#include "Platform/Graphics/Font.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
ModifierSet constexpr kControl = ToModifierSet(ModifierKey::Control);
ModifierSet constexpr kShift = ToModifierSet(ModifierKey::Shift);

// Starts at 1000 seconds and only grows: no test sets it back, so time does not run backwards from
// one test to the next.
std::atomic<std::uint64_t> s_FakeNanoseconds{1'000'000'000'000};

std::uint64_t ReadFakeClock()
{
    return s_FakeNanoseconds.load();
}

// The editing notifications that recording fields heard, in order, by field.
struct HeardNotification
{
    Object* m_Field;
    std::string m_Name;

    bool operator==(HeardNotification const& other) const { return m_Field == other.m_Field && m_Name == other.m_Name; }
};

std::vector<HeardNotification>& GetHeard()
{
    static std::vector<HeardNotification> s_Heard;
    return s_Heard;
}

void HearNotification(Object* self, Selector selector, Object*)
{
    // One function serves three methods, and the selector it was called with tells which one. It
    // passes nothing on to the superclass.
    GetHeard().push_back({self, Platform::ObjC::GetSelectorName(selector)});
}

Platform::ObjC::Class* GetRecordingFieldClass()
{
    // Built once, since the class has a fixed name; both fields of a test and those of later tests
    // share it.
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built =
            Platform::ObjC::AllocateClass(GetAppKitClass("NSTextField"), "Platform::Cocoa::Testing.RecordingField");
        for (char const* name : {"textDidBeginEditing:", "textDidChange:", "textDidEndEditing:"})
            Platform::ObjC::AddTypedMethods(built, {{name, HearNotification}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return s_Class;
}

// Two recording fields of 120 by 23, bordered and scrollable, at (10, 20) and (10, 60) of the
// window, the first one holding the keys; the caret blinks on a fake clock.
class TextFieldTest : public ControlTest
{
public:
    void SetUp() override
    {
        // The fake clock goes in before the base class sets up its window and comes out after the
        // teardown, so no field of a test lives on the real clock.
        SetTickSource(&ReadFakeClock);
        ControlTest::SetUp();
        GetHeard().clear();
        // An empty offer by another program: what an earlier test copied is no longer owned here,
        // and Clipboard() starts at "none".
        GetTestWindowSystem().GetMemoryClipboard().TakeForOtherProgram({});
        m_Field = AddField(10, 20);
        m_Other = AddField(10, 60);
        Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_Field);
    }

    void TearDown() override
    {
        ControlTest::TearDown();
        SetTickSource(nullptr);
    }

    Object* AddField(int x, int y)
    {
        // The tests count y down from the window's top, the frame counts it up from the bottom: a
        // field at y = 20 gets 200 - 20 - 23 = 157.
        Object* const field = Send<Object*>(Platform::ObjC::CreateInstance(GetRecordingFieldClass()),
                                            Sel("initWithFrame:"), MakeRect(x, 200 - y - 23, 120, 23));
        Send<void>(field, Sel("setBordered:"), kYes);
        Send<void>(Send<Object*>(field, Sel("cell")), Sel("setScrollable:"), kYes);
        Send<void>(Send<Object*>(m_Window, Sel("contentView")), Sel("addSubview:"), field);
        ReleaseObject(field);
        // A borrowed pointer, as the content view now holds the field; whoever takes the field out
        // of the view must retain it first.
        return field;
    }

    void Key(SpecialKey key, std::string const& text, ModifierSet modifiers = 0) const
    {
        InputRecord record;
        record.m_Kind = InputKind::KeyPress;
        record.m_Key = key;
        record.m_Text = text;
        record.m_Modifiers = modifiers;
        m_Surface->Deliver(record);
        // The release carries the same key, text and modifiers as the press. Only the press may
        // edit, or each character would appear twice.
        record.m_Kind = InputKind::KeyRelease;
        m_Surface->Deliver(record);
    }

    void Type(std::string const& text, ModifierSet modifiers = 0) const { Key(SpecialKey::None, text, modifiers); }
    void Press(SpecialKey key, ModifierSet modifiers = 0) const { Key(key, "", modifiers); }

    static std::string Text(Object* field)
    {
        // The bytes are copied at once, as the pointer belongs to the string object and not to the
        // test.
        return Send<char const*>(Send<Object*>(field, Sel("stringValue")), Sel("UTF8String"));
    }

    static void SetText(Object* field, char const* text)
    {
        Object* const string = CreateString(text);
        Send<void>(field, Sel("setStringValue:"), string);
        ReleaseObject(string);
    }

    static std::pair<std::size_t, std::size_t> Selection(Object* field)
    {
        std::size_t start = 0;
        std::size_t end = 0;
        EXPECT_TRUE(GetTextFieldSelection(field, start, end));
        return {start, end};
    }

    static bool SendAction(char const* action, Object* target = nullptr)
    {
        return Send<Bool>(GetApplication(), Sel("sendAction:to:from:"), Sel(action), target,
                          static_cast<Object*>(nullptr)) == kYes;
    }

    // What this image offers on the clipboard as text; "none" when it owns none.
    static std::string Clipboard()
    {
        // Null while another program owns the clipboard, as after OfferOnClipboard, so a paste
        // leaves the answer at "none".
        ClipboardContents const* const owned = GetTestWindowSystem().GetMemoryClipboard().GetOwnedContents();
        if (owned == nullptr || owned->m_Data.count("NSStringPboardType") == 0)
            return "none";
        std::vector<unsigned char> const& bytes = owned->m_Data.at("NSStringPboardType");
        return std::string(bytes.begin(), bytes.end());
    }

    static void OfferOnClipboard(std::string const& text)
    {
        // The first list names the types on offer, the second holds the bytes of each.
        GetTestWindowSystem().GetMemoryClipboard().TakeForOtherProgram(
            {{"NSStringPboardType"}, {{"NSStringPboardType", std::vector<unsigned char>(text.begin(), text.end())}}});
    }

    static void AdvanceClock(double seconds)
    {
        // Fractions of a nanosecond are cut off, not rounded: 0.5 adds 500000000. Tests add 0.01
        // to the blink interval so as to pass the change rather than land just short of it.
        s_FakeNanoseconds += static_cast<std::uint64_t>(seconds * 1e9);
        Display();
    }

    Object* m_Field = nullptr;
    Object* m_Other = nullptr;
};

TEST_F(TextFieldTest, KeysTypeWholeUTF8CharactersAndEditAtTheCaret)
{
    struct Case
    {
        char const* name;
        std::function<void(TextFieldTest&)> keys;
        std::string text;
        std::pair<std::size_t, std::size_t> selection;
    };
    Case const cases[] = {
        {"typing", [](TextFieldTest& t) { t.Type("440 Hz"); }, "440 Hz", {6, 6}},
        {"é then Backspace leaves the text as before",
         [](TextFieldTest& t)
         {
             t.Type("ab");
             t.Type("é");
             // One key takes both bytes of é, so the caret goes from 4 back to 2.
             t.Press(SpecialKey::Backspace);
         },
         "ab",
         {2, 2}},
        {"Home then forward Delete",
         [](TextFieldTest& t)
         {
             t.Type("€12");
             t.Press(SpecialKey::Home);
             // Home put the caret before €; its three bytes go and the caret stays at 0.
             t.Press(SpecialKey::ForwardDelete);
         },
         "12",
         {0, 0}},
        {"Shift-Left selects, typing replaces",
         [](TextFieldTest& t)
         {
             t.Type("12");
             // Selects the 2, bytes 1 to 2, and the 3 typed next takes its place.
             t.Press(SpecialKey::Left, kShift);
             t.Type("3");
         },
         "13",
         {2, 2}},
        {"End after Left, Right with Shift back to the start",
         [](TextFieldTest& t)
         {
             t.Type("abc");
             t.Press(SpecialKey::Left);
             t.Press(SpecialKey::End);
             // The selection is anchored where End left the caret, at 3, and its other end moves
             // to 0.
             t.Press(SpecialKey::Home, kShift);
         },
         "abc",
         {0, 3}},
        {"keys with Control type nothing", [](TextFieldTest& t) { t.Type("c", kControl); }, "", {0, 0}},
        {"Escape and F1 type nothing",
         [](TextFieldTest& t)
         {
             t.Press(SpecialKey::Escape);
             t.Press(SpecialKey::F1);
         },
         "",
         {0, 0}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetText(m_Field, "");
        c.keys(*this);
        EXPECT_EQ(c.text, Text(m_Field));
        EXPECT_EQ(c.selection, Selection(m_Field));
    }
}

TEST_F(TextFieldTest, EachSessionBeginsAtItsFirstChangeAndEndsOnceByReturnTabOrTheLossOfTheKeys)
{
    struct Case
    {
        char const* name;
        std::function<void(TextFieldTest&)> gesture;
        std::vector<std::string> heard;
    };
    std::string const begin = "textDidBeginEditing:";
    std::string const change = "textDidChange:";
    std::string const end = "textDidEndEditing:";
    Case const cases[] = {
        {"1, 2, Return",
         [](TextFieldTest& t)
         {
             t.Type("1");
             // The first character opened the session with two messages; this one adds only a
             // change.
             t.Type("2");
             t.Press(SpecialKey::Return);
         },
         {begin, change, change, end}},
        {"1, Tab",
         [](TextFieldTest& t)
         {
             t.Type("1");
             t.Press(SpecialKey::Tab);
         },
         {begin, change, end}},
        {"1, a click into the other field",
         [](TextFieldTest& t)
         {
             t.Type("1");
             // The point lies in the other field, which spans x from 10 to 130 and y from 60 to
             // 83. That field hears nothing, since its own text does not change.
             Click(*t.m_Surface, TakeInputTime(), 50, 70);
         },
         {begin, change, end}},
        {"the keys moved away without typing", [](TextFieldTest& t) { t.Press(SpecialKey::Tab); }, {}},
        {"moves and Return without a change",
         [](TextFieldTest& t)
         {
             t.Press(SpecialKey::Left);
             // No change has opened a session, so Return has none to end.
             t.Press(SpecialKey::Return);
         },
         {}},
        {"two sessions by Return",
         [](TextFieldTest& t)
         {
             t.Type("1");
             t.Press(SpecialKey::Return);
             // Return left the keys with the field, so Backspace deletes the 1, and that change
             // opens a second session.
             t.Press(SpecialKey::Backspace);
             t.Press(SpecialKey::Return);
         },
         {begin, change, end, begin, change, end}},
        {"the field taken out of its window",
         [](TextFieldTest& t)
         {
             t.Type("1");
             // Leaving the superview drops the superview's hold on the field, so the test keeps
             // the field alive until it is back in the window.
             Send<Object*>(t.m_Field, Sel("retain"));
             Send<void>(t.m_Field, Sel("removeFromSuperview"));
             Send<void>(Send<Object*>(t.m_Window, Sel("contentView")), Sel("addSubview:"), t.m_Field);
             ReleaseObject(t.m_Field);
         },
         {begin, change, end}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetText(m_Field, "");
        Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_Field);
        // Emptied only after the text is reset and the keys are back from wherever the last case
        // left them, so that nothing sent by these steps is counted.
        GetHeard().clear();
        c.gesture(*this);
        std::vector<HeardNotification> expected;
        // Each expected entry names the first field, so a message to the other field fails the
        // case as well.
        for (std::string const& name : c.heard)
            expected.push_back({m_Field, name});
        EXPECT_EQ(expected, GetHeard());
    }
}

TEST_F(TextFieldTest, TabGoesOnToTheNextKeyViewAndReturnToTheDefaultButton)
{
    Object* const button = AddControl("NSButton", 150, 20, 80, 25);
    Send<void>(button, Sel("setTarget:"), m_Target);
    Send<void>(button, Sel("setAction:"), Sel("onAction:"));
    Send<void>(m_Window, Sel("setDefaultButtonCell:"), Send<Object*>(button, Sel("cell")));
    // Rebuilds the order that Tab follows with the button in it. The button stands on the first
    // field's row and so comes before the other field further down.
    Send<void>(m_Window, Sel("recalculateKeyViewLoop"));
    Type("1");
    Press(SpecialKey::Return);
    // The default button acts exactly once, although the key went to the field, and the field
    // keeps the keys.
    EXPECT_EQ(1U, GetHeardActions().size());
    EXPECT_EQ(m_Field, Send<Object*>(m_Window, Sel("firstResponder")));
    Press(SpecialKey::Tab);
    EXPECT_EQ(button, Send<Object*>(m_Window, Sel("firstResponder")));
}

TEST_F(TextFieldTest, ClicksPlaceTheCaretShiftExtendsADragSelectsAndADoubleClickSelectsAWord)
{
    SetText(m_Field, "440 Hz");
    // Each press moves the time on by 0.05 seconds at its release. The whole seconds added between
    // the steps keep a press from counting as the second half of a double click.
    double time = TakeInputTime();
    auto const press = [&](int x, ModifierSet modifiers = 0)
    {
        InputRecord record = MakeButtonRecord(InputKind::PointerPress, time, x, 30, kLeftButton);
        record.m_Modifiers = modifiers;
        m_Surface->Deliver(record);
        record.m_Kind = InputKind::PointerRelease;
        record.m_Time = (time += 0.05);
        m_Surface->Deliver(record);
    };
    press(12);
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{0, 0}), Selection(m_Field));
    time += 1.0;
    // Shift keeps the anchor at 0, and a point right of the text moves the other end to the text's
    // end, 6.
    press(125, kShift);
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{0, 6}), Selection(m_Field));
    time += 1.0;
    // Two presses at the end of "Hz" make a double click there.
    press(10 + 3 + 38);
    // Comes 0.05 seconds after the first press at the same point. The caret offset there is 6, the
    // end of the text, and the word that ends there, 4 to 6, is selected.
    press(10 + 3 + 38);
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{4, 6}), Selection(m_Field));
    time += 1.0;
    m_Surface->Deliver(MakeButtonRecord(InputKind::PointerPress, time, 12, 30, kLeftButton));
    // The field ends at x = 130, so the drag goes on outside it and selects to the end of the
    // text.
    m_Surface->Deliver(MakeRecord(InputKind::PointerMotion, time + 0.01, 200, 30));
    m_Surface->Deliver(MakeButtonRecord(InputKind::PointerRelease, time + 0.02, 200, 30, kLeftButton));
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{0, 6}), Selection(m_Field));

    // Clicks follow a new font's measures: one "M" of 26 points is as wide as two of the UI font.
    SetText(m_Field, "MMMM");
    Platform::Graphics::CNativeFont* const face = Platform::Graphics::CreateFont("DejaVu Sans", 26.0);
    Object* const font = CreateFontObject(face);
    // The font object has to keep the face, and the field the font: the test gives up its own
    // holds on both before the click is measured.
    Platform::Graphics::Release(face);
    Send<void>(m_Field, Sel("setFont:"), font);
    ReleaseObject(font);
    time += 1.0;
    // The point lies about one large M into the text, so the caret goes to 1; by the old font's
    // measures it would go to 2.
    press(10 + 3 + 23);
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{1, 1}), Selection(m_Field));
}

TEST_F(TextFieldTest, ShortcutsAreOfferedAsKeyEquivalentsAndTheActionsGoThroughTheGeneralPasteboard)
{
    SetText(m_Field, "aé€b");
    // Control-C without a selection copies nothing and types nothing.
    Type("c", kControl);
    EXPECT_EQ("aé€b", Text(m_Field));
    EXPECT_EQ("none", Clipboard());

    // A nil target is the first responder: the field.
    ASSERT_TRUE(SendAction("selectAll:"));
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{0, 7}), Selection(m_Field));
    // Takes the b out of the selection, which shrinks from 0 to 7 to 0 to 6: the a, two bytes of é
    // and three of €.
    Press(SpecialKey::Left, kShift);
    ASSERT_TRUE(SendAction("copy:"));
    EXPECT_EQ("aé€", Clipboard());
    ASSERT_TRUE(SendAction("cut:"));
    EXPECT_EQ("b", Text(m_Field));
    // The cut is the first edit in this test. Setting the text, selecting and copying send no
    // messages, so those of the cut are the first two in the list.
    EXPECT_EQ((std::vector<std::string>{"textDidBeginEditing:", "textDidChange:"}),
              (std::vector<std::string>{GetHeard().at(0).m_Name, GetHeard().at(1).m_Name}));

    OfferOnClipboard("x\ny");
    // The cut left the caret at 0. End moves it behind the b, and the three pasted bytes then take
    // it from 1 to 4.
    Press(SpecialKey::End);
    ASSERT_TRUE(SendAction("paste:"));
    EXPECT_EQ("bx y", Text(m_Field));
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{4, 4}), Selection(m_Field));

    // A given target takes the action; one that does not answer it takes nothing.
    ASSERT_TRUE(SendAction("selectAll:", m_Other));
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{4, 4}), Selection(m_Field));
    EXPECT_FALSE(SendAction("paste:", m_Window));
}

TEST_F(TextFieldTest, ControlASelectsTheWholeTextOfTheFieldThatTakesTheKeysOnly)
{
    SetText(m_Field, "440 Hz");
    Press(SpecialKey::End);
    ASSERT_EQ((std::pair<std::size_t, std::size_t>{6, 6}), Selection(m_Field));
    // The record carries the text "a" as well, which must not be typed over the selection.
    Type("a", kControl);
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{0, 6}), Selection(m_Field));
    EXPECT_EQ("440 Hz", Text(m_Field));
    // With Shift as well it is another shortcut, which the field leaves alone.
    Press(SpecialKey::End);
    Type("a", kControl | kShift);
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{6, 6}), Selection(m_Field));
}

// A plain field, as the file panels' own ones are, takes the clipboard's keys as the
// framework's boxes do: each key's action on the field that holds the keys, the other field
// untouched, and no other modifier or a Caps Lock on taking anything.
TEST_F(TextFieldTest, ControlXCVAndACutCopyPasteAndSelectAllInThePlainFieldThatTakesTheKeys)
{
    ModifierSet constexpr kCapsLock = ToModifierSet(ModifierKey::CapsLock);
    struct Case
    {
        char const* m_Name;
        char const* m_Key;
        ModifierSet m_Modifiers;
        std::string m_Text;
        std::string m_Clipboard;
        std::pair<std::size_t, std::size_t> m_Selection;
    };
    // Each case starts from "440 Hz" with "Hz" selected and another program's "-3 dB" on the
    // clipboard ("none": this program holds nothing there).
    Case const cases[] = {
        {"Control-X", "x", kControl, "440 ", "Hz", {4, 4}},
        {"Control-C", "c", kControl, "440 Hz", "Hz", {4, 6}},
        {"Control-V", "v", kControl, "440 -3 dB", "none", {9, 9}},
        {"Control-A", "a", kControl, "440 Hz", "none", {0, 6}},
        {"Control-Shift-V", "v", kControl | kShift, "440 Hz", "none", {4, 6}},
        {"Control-V with Caps Lock", "v", kControl | kCapsLock, "440 Hz", "none", {4, 6}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // Gives the other field a text of its own, so that a shortcut that reached it would show.
        SetText(m_Other, "other");
        SetText(m_Field, "440 Hz");
        Press(SpecialKey::End);
        // Two steps back from 6 select "Hz", bytes 4 to 6. Control-V puts the five bytes of "-3
        // dB" there, which takes the caret to 4 + 5 = 9.
        Press(SpecialKey::Left, kShift);
        Press(SpecialKey::Left, kShift);
        // Offered anew for each case, because Control-X and Control-C make this program the
        // clipboard's owner.
        OfferOnClipboard("-3 dB");
        Type(c.m_Key, c.m_Modifiers);
        EXPECT_EQ(c.m_Text, Text(m_Field));
        EXPECT_EQ(c.m_Clipboard, Clipboard());
        EXPECT_EQ(c.m_Selection, Selection(m_Field));
        EXPECT_EQ("other", Text(m_Other));
    }
}

// A field takes a megabyte of typed and pasted text: a longer paste goes in cut at the start of
// the character that would pass it, the text kept around the selection counted, and a full
// field takes no more keys.
TEST_F(TextFieldTest, APasteTakesUpToAMegabyteCutAtACharactersStartAndAFullFieldTakesNoMoreKeys)
{
    std::size_t constexpr kMegabyte = std::size_t{1} << 20U;
    struct Case
    {
        char const* m_Name;
        std::string m_Character;
        bool m_KeepsStart;
    };
    Case const cases[] = {
        {"digits over the whole text", "7", false},
        // A megabyte is no whole number of these three-byte characters.
        {"euro signs over the whole text", "\xE2\x82\xAC", false},
        {"euro signs after a kept start", "\xE2\x82\xAC", true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        SetText(m_Field, "440 Hz");
        Press(SpecialKey::End);
        Press(SpecialKey::Left, kShift);
        Press(SpecialKey::Left, kShift);
        // Selects everything, so nothing is kept. Otherwise only "Hz" is replaced, and the four
        // bytes of "440 " count towards the megabyte.
        if (!c.m_KeepsStart)
            Type("a", kControl);
        std::string const kept = c.m_KeepsStart ? "440 " : "";
        std::string offered;
        // Three times the limit, so that the paste has to be cut in each case.
        while (offered.size() < 3 * kMegabyte)
            offered += c.m_Character;
        OfferOnClipboard(offered);
        Type("v", kControl);
        std::size_t const length = c.m_Character.size();
        // Whole characters in the room that is left. For euro signs alone, 1048576 / 3 gives
        // 349525, or 1048575 bytes, one short of the limit. After the four kept bytes, 1048572 / 3
        // gives 349524 with nothing over, so the field is exactly full.
        std::string const expected = kept + offered.substr(0, (kMegabyte - kept.size()) / length * length);
        std::string text = Text(m_Field);
        EXPECT_EQ(expected.size(), text.size());
        // Compared as a bool, because EXPECT_EQ would print both megabyte strings when they
        // differ.
        EXPECT_TRUE(expected == text);
        Type(c.m_Character);
        text = Text(m_Field);
        // One more character is expected only if it fits whole. Here none does: the single byte
        // left after the euro signs alone is too little for three.
        EXPECT_EQ(expected.size() + (expected.size() + length <= kMegabyte ? length : 0), text.size());
    }
}

// What the key-equivalent probe views heard, and what they answer.
struct KeyProbe
{
    // The answer to performKeyEquivalent:. A yes uses the key up, and keyDown: does not follow.
    bool m_Takes = false;
    std::vector<std::string> m_Heard;
};

KeyProbe& GetKeyProbe()
{
    // One record for all probe views, as their methods are plain functions; a case resets it
    // before its key.
    static KeyProbe s_Probe;
    return s_Probe;
}

Bool ProbeKeyEquivalent(Object*, Selector, Object*)
{
    GetKeyProbe().m_Heard.push_back("performKeyEquivalent:");
    return GetKeyProbe().m_Takes ? kYes : kNo;
}

void ProbeKeyDown(Object*, Selector, Object*)
{
    GetKeyProbe().m_Heard.push_back("keyDown:");
}

TEST_F(TextFieldTest, KeysWithTheShortcutModifierReachKeyEquivalentsBeforeKeyDownAndHiddenViewsHearNone)
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built =
            Platform::ObjC::AllocateClass(GetAppKitClass("NSView"), "Platform::Cocoa::Testing.KeyProbeView");
        // Without a yes from acceptsFirstResponder the probe could not take the keys, and keyDown:
        // would not reach it.
        Platform::ObjC::AddTypedMethods(built, {{"performKeyEquivalent:", ProbeKeyEquivalent},
                                                {"keyDown:", ProbeKeyDown},
                                                {"acceptsFirstResponder", KeyViewAccepts}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    Object* const probe =
        Send<Object*>(Platform::ObjC::CreateInstance(s_Class), Sel("initWithFrame:"), MakeRect(10, 10, 20, 20));
    // Inside a plain view, to be reached through the tree.
    Object* const holder = CreatePlainView(MakeRect(150, 0, 100, 100));
    Send<void>(holder, Sel("addSubview:"), probe);
    Send<void>(Send<Object*>(m_Window, Sel("contentView")), Sel("addSubview:"), holder);
    ReleaseObject(probe);
    ReleaseObject(holder);
    Send<Bool>(m_Window, Sel("makeFirstResponder:"), probe);
    struct Case
    {
        char const* name;
        ModifierSet modifiers;
        bool takes;
        bool hidden;
        std::vector<std::string> heard;
    };
    // "C alone" would be taken if it were offered, yet only keyDown: comes, as it has no shortcut
    // modifier. With its holder hidden the probe still has the keys and gets keyDown:, but the
    // search for key equivalents passes it by.
    Case const cases[] = {
        {"Control-C not taken", kControl, false, false, {"performKeyEquivalent:", "keyDown:"}},
        {"Control-C taken", kControl, true, false, {"performKeyEquivalent:"}},
        {"Control-Shift-C taken", kControl | kShift, true, false, {"performKeyEquivalent:"}},
        {"C alone", 0, true, false, {"keyDown:"}},
        {"Control-C with the view's holder hidden", kControl, true, true, {"keyDown:"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetKeyProbe() = {c.takes, {}};
        Send<void>(holder, Sel("setHidden:"), c.hidden ? kYes : kNo);
        Type("c", c.modifiers);
        EXPECT_EQ(c.heard, GetKeyProbe().m_Heard);
    }
}

TEST_F(TextFieldTest, TheRasterShowsTextCaretSelectionAndFocusAndTheCaretBlinks)
{
    Display();
    // The focus ring along the top while the field edits; the plain edge on the other field.
    EXPECT_EQ(kFocusRingColour, Colour(10 + 20, 20));
    EXPECT_EQ(kTextFieldEdgeColour, Colour(10 + 20, 60));
    std::vector<std::uint32_t> const empty = Raster(10, 20, 120, 23);
    // An empty field blinks its caret too.
    AdvanceClock(kCaretBlinkInterval + 0.01);
    EXPECT_NE(empty, Raster(10, 20, 120, 23));

    // The clock has just passed a blink; typing must show the caret at once all the same and start
    // the interval anew, as the next raster is taken with the caret showing.
    Type("440 Hz");
    Display();
    std::vector<std::uint32_t> const shown = Raster(10, 20, 120, 23);
    EXPECT_NE(empty, shown);
    AdvanceClock(kCaretBlinkInterval + 0.01);
    std::vector<std::uint32_t> const hidden = Raster(10, 20, 120, 23);
    // Only the caret's column changed: text-coloured from top to bottom of the line, then
    // the background.
    std::vector<int> changedColumns;
    for (int x = 0; x < 120; ++x)
    {
        for (int y = 0; y < 23; ++y)
        {
            if (shown[y * 120 + x] != hidden[y * 120 + x])
            {
                // One differing pixel is enough, and the break keeps the column from being listed
                // again for each further row.
                changedColumns.push_back(x);
                break;
            }
        }
    }
    // Ends the test on failure, because the lines below read element 0.
    ASSERT_EQ(1U, changedColumns.size());
    EXPECT_GT(changedColumns[0], 30);
    // A raster runs row by row with 120 pixels in each, so 11 * 120 is where the middle one of the
    // 23 rows starts.
    EXPECT_EQ(0x000000U, shown[11 * 120 + changedColumns[0]]);
    EXPECT_EQ(0xFFFFFFU, hidden[11 * 120 + changedColumns[0]]);
    // With the step before, two intervals and 0.01 seconds have passed since the key, so the caret
    // shows again.
    AdvanceClock(kCaretBlinkInterval);
    EXPECT_EQ(shown, Raster(10, 20, 120, 23));

    // A selection shows in the highlight colour without a caret; the other field shows text
    // only.
    Press(SpecialKey::Home, kShift);
    Display();
    EXPECT_EQ(kTextSelectionColour, Colour(10 + 20, 20 + 4));
    Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_Other);
    Display();
    // Without the keys the same point loses its highlight, though the text is still there, and the
    // plain edge is back in place of the ring.
    EXPECT_EQ(kButtonFaceColour, Colour(10 + 20, 20 + 4));
    EXPECT_EQ(kTextFieldEdgeColour, Colour(10 + 20, 20));
}

TEST_F(TextFieldTest, AScrollableFieldKeepsTheCaretInSightAndAPlainOneCutsTheTextOff)
{
    struct Case
    {
        char const* name;
        bool scrollable;
        bool caretInSight;
    };
    Case const cases[] = {{"scrollable", true, true}, {"not scrollable", false, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetText(m_Field, "");
        Send<void>(Send<Object*>(m_Field, Sel("cell")), Sel("setScrollable:"), c.scrollable ? kYes : kNo);
        Type("a long text that runs well past the right edge");
        Display();
        std::vector<std::uint32_t> const shown = Raster(10, 20, 120, 23);
        // The text stays the same, so only the caret can make the two rasters differ. In the field
        // that does not scroll, the caret lies past the right edge and its blink changes no pixel.
        AdvanceClock(kCaretBlinkInterval + 0.01);
        EXPECT_EQ(c.caretInSight, shown != Raster(10, 20, 120, 23));
        AdvanceClock(kCaretBlinkInterval);
    }
}

// The field lays out and draws only the characters in sight: scrolled to the end of a long text,
// it shows the pixels that a field holding only the text's last characters shows.
TEST_F(TextFieldTest, ALongTextScrolledToItsEndShowsTheSamePixelsAsItsLastCharactersAlone)
{
    std::string const tail = "The end of a text that runs past the field";
    std::string whole;
    // Puts 1000 times 11, or 11000, characters before the tail's 42.
    for (int line = 0; line < 1000; ++line)
        whole += "0123456789 ";
    whole += tail;
    auto const rightHalf = [this](std::string const& text)
    {
        SetText(m_Field, text.c_str());
        Press(SpecialKey::End);
        Display();
        // Only the right 60 columns are compared: the end of the text stands there, whatever comes
        // before it. The clock does not move, so the blink cannot make a difference.
        return Raster(10 + 60, 20, 60, 23);
    };
    std::vector<std::uint32_t> const shown = rightHalf(tail);
    // The characters show, not only the caret.
    EXPECT_NE(rightHalf("The end of a text that runs past the wall"), shown);
    EXPECT_EQ(shown, rightHalf(whole));
}

TEST_F(TextFieldTest, AMiddleTruncatingFieldShowsALongTextsStartAndEndAroundAnEllipsisWhileItDoesNotEdit)
{
    std::string const path = "/home/someone/Documents/Skins/Very Dark/knobs.xml";
    // Both fields get the same mode and text, so only holding the keys can explain that they show
    // different things.
    for (Object* const field : {m_Field, m_Other})
    {
        Send<void>(Send<Object*>(field, Sel("cell")), Sel("setLineBreakMode:"), NSLineBreakByTruncatingMiddle);
        SetText(field, path.c_str());
    }
    EXPECT_EQ(NSLineBreakByTruncatingMiddle,
              Send<std::int64_t>(Send<Object*>(m_Other, Sel("cell")), Sel("lineBreakMode")));
    Display();
    std::string shown;
    // The field that edits shows it all; the other one keeps its start and its file name.
    ASSERT_TRUE(GetTextFieldShownText(m_Field, shown));
    EXPECT_EQ(path, shown);
    ASSERT_TRUE(GetTextFieldShownText(m_Other, shown));
    std::size_t const ellipsis = shown.find("\xE2\x80\xA6");
    ASSERT_NE(std::string::npos, ellipsis) << shown;
    EXPECT_LE(4U, ellipsis);
    // Found at 0, the part before the ellipsis is the path's own start; rfind below shows the same
    // for its end.
    EXPECT_EQ(0U, path.find(shown.substr(0, ellipsis)));
    // The ellipsis takes three bytes in UTF-8.
    std::string const tail = shown.substr(ellipsis + 3);
    EXPECT_LE(4U, tail.size());
    EXPECT_EQ(path.size() - tail.size(), path.rfind(tail));
    // Head and tail differ by one character at most.
    EXPECT_LE(ellipsis, tail.size() + 1);
    // With the line above, the head is as long as the tail or one longer, such as 9 and 8. Bytes
    // equal characters here, since the path is ASCII.
    EXPECT_LE(tail.size(), ellipsis);
    std::vector<std::uint32_t> const abbreviated = Raster(10, 60, 120, 23);

    // Taking the keys shows the whole text again; a short text shows whole; clipping is the default.
    Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_Other);
    Display();
    ASSERT_TRUE(GetTextFieldShownText(m_Other, shown));
    EXPECT_EQ(path, shown);
    EXPECT_NE(abbreviated, Raster(10, 60, 120, 23));
    // Ends the other field's editing, so its mode applies again and the short name shows whole
    // because it fits.
    Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_Field);
    SetText(m_Other, "knobs.xml");
    ASSERT_TRUE(GetTextFieldShownText(m_Other, shown));
    EXPECT_EQ("knobs.xml", shown);
    Object* const plain = AddField(10, 100);
    // This field does not hold the keys either, but it was given no line break mode, so its text
    // is not shortened.
    SetText(plain, path.c_str());
    ASSERT_TRUE(GetTextFieldShownText(plain, shown));
    EXPECT_EQ(path, shown);
    // The window is not a text field, which the call reports by returning false.
    EXPECT_FALSE(GetTextFieldShownText(m_Window, shown));
}
}
}
}
