/*
 * Checks the editing model of a text field on its own, without a window: a case sets a text,
 * applies one edit and compares the text and the selection. Offsets count bytes of UTF-8, not
 * characters. SetText leaves the caret at the end, so an edit starts there unless it moves the
 * caret first. The second test tries every pair of offsets in a short text with characters of one,
 * two and three bytes.
 */
#include "Platform/Cocoa/TextFieldEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Platform::Cocoa
{
namespace
{
namespace VELA_TEST_FILE
{
struct Case
{
    char const* name;
    char const* start;
    // Gives the edit's own answer; a case that only moves the caret or selects returns false
    // itself.
    std::function<bool(CTextFieldEditor&)> edit;
    bool changed;
    std::string text;
    std::size_t selectionStart;
    std::size_t selectionEnd;
};

TEST(TextFieldEditorTest, EditsKeepWholeCharactersAndMoveTheCaretAndSelectionAsTyping)
{
    // "é" takes two bytes, "€" three: no caret, selection or deletion ever lands inside them.
    Case const cases[] = {
        {"typing after the text", "ab", [](CTextFieldEditor& e) { return e.Insert("é"); }, true, "abé", 4, 4},
        {"backspace after é", "abé", [](CTextFieldEditor& e) { return e.DeleteBackward(); }, true, "ab", 2, 2},
        {"backspace at the start", "ab",
         [](CTextFieldEditor& e)
         {
             e.MoveToStart(false);
             return e.DeleteBackward();
         },
         false, "ab", 0, 0},
        {"forward delete of €", "a€b",
         [](CTextFieldEditor& e)
         {
             e.MoveToStart(false);
             e.MoveRight(false);
             // The caret stands at 1, before the three bytes of €; all of them go and the caret
             // stays.
             return e.DeleteForward();
         },
         true, "ab", 1, 1},
        {"shift-left over é selects it whole", "xé",
         [](CTextFieldEditor& e)
         {
             e.MoveLeft(true);
             return false;
         },
         false, "xé", 1, 3},
        {"typing replaces the selection", "hello",
         [](CTextFieldEditor& e)
         {
             e.SelectAll();
             return e.Insert("X");
         },
         true, "X", 1, 1},
        {"left collapses a selection to its start", "hello",
         [](CTextFieldEditor& e)
         {
             e.SelectAll();
             e.MoveLeft(false);
             return false;
         },
         false, "hello", 0, 0},
        {"a caret placed inside € goes before it", "a€b",
         [](CTextFieldEditor& e)
         {
             e.PlaceCaret(2, false);
             return false;
         },
         false, "a€b", 1, 1},
        {"line breaks become spaces, control characters and bad bytes go", "",
         [](CTextFieldEditor& e)
         {
             // The literal is split because \xFF would otherwise take the c as one more hex digit.
             // The line break and the tab each become a space and two bytes vanish, which leaves
             // six.
             return e.Insert("a\nb\x01\xFF"
                             "c\td");
         },
         true, "a bc d", 6, 6},
        {"a dead key types nothing", "ab", [](CTextFieldEditor& e) { return e.Insert(""); }, false, "ab", 2, 2},
        {"a double click in a word selects the word", "440 Hz, wide",
         [](CTextFieldEditor& e)
         {
             // Offset 5 lies before the z; the selection ends at 6 because the comma is no part of
             // the word.
             e.SelectWord(5);
             return false;
         },
         false, "440 Hz, wide", 4, 6},
        {"a double click on spaces selects the spaces", "a   b",
         [](CTextFieldEditor& e)
         {
             e.SelectWord(2);
             return false;
         },
         false, "a   b", 1, 4},
        {"at the end the last word", "ab cd",
         [](CTextFieldEditor& e)
         {
             e.SelectWord(5);
             return false;
         },
         false, "ab cd", 3, 5},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTextFieldEditor editor;
        editor.SetText(c.start);
        EXPECT_EQ(c.changed, c.edit(editor));
        EXPECT_EQ(c.text, editor.GetText());
        EXPECT_EQ(c.selectionStart, editor.GetSelectionStart());
        EXPECT_EQ(c.selectionEnd, editor.GetSelectionEnd());
    }
}

TEST(TextFieldEditorTest, ACutOfAnySelectionLeavesValidCharactersOnBothSides)
{
    CTextFieldEditor editor;
    editor.SetText("aé€b");
    // The text has 1 + 2 + 3 + 1 = 7 bytes, so 0 to 7 covers the offsets inside é and € too, and
    // selecting in both directions.
    for (std::size_t from = 0; from <= 7; ++from)
    {
        for (std::size_t to = 0; to <= 7; ++to)
        {
            SCOPED_TRACE(testing::Message() << from << " to " << to);
            editor.SetText("aé€b");
            editor.PlaceCaret(from, false);
            editor.PlaceCaret(to, true);
            std::string const cut = editor.GetSelectedText();
            // Deletes the selection; when both offsets come to the same place, it deletes the
            // character before it, if there is one.
            editor.DeleteBackward();
            CTextFieldEditor check;
            // The bar keeps the halves of a split character from joining again: without it, \xC3
            // ending the cut and \xA9 starting the rest would read as a whole é.
            check.SetText(cut + "|" + editor.GetText());
            EXPECT_EQ(cut + "|" + editor.GetText(), check.GetText());
        }
    }
}
}
}
}
