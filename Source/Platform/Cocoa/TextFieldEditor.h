#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text of a single-line text field with its caret and selection: what NSTextField's
// in-place editor edits. Offsets are bytes of the UTF-8 text and always fall between whole
// characters, so that no edit splits one. Internal to this module.
namespace Platform::Cocoa
{
// Thread: the owner's (the GUI thread for a field in a window).
class CTextFieldEditor
{
public:
    // The most that typing and pasting make of the text: a megabyte, far beyond any line that a
    // field takes (a path, a name, a value), so that a book pasted by mistake is cut short
    // rather than read whole. A text set whole may be longer.
    static constexpr std::size_t kMaxInputBytes = std::size_t{1} << 20U;

    std::string const& GetText() const { return m_Text; }
    // The text replaced, invalid UTF-8 by nothing; the caret at its end, nothing selected.
    void SetText(std::string_view text);

    // The selection runs from the anchor to the caret, either way round; empty when they meet.
    std::size_t GetCaret() const { return m_Caret; }
    std::size_t GetSelectionStart() const { return m_Anchor < m_Caret ? m_Anchor : m_Caret; }
    std::size_t GetSelectionEnd() const { return m_Anchor < m_Caret ? m_Caret : m_Anchor; }
    bool HasSelection() const { return m_Anchor != m_Caret; }
    std::string GetSelectedText() const;

    // Each answers whether the text changed. Typed or pasted text replaces the selection: line
    // breaks and tabs become spaces, other control characters and invalid UTF-8 are left out,
    // and what would take the text past kMaxInputBytes is cut off at a character's start.
    bool Insert(std::string_view text);
    // How many bytes an insertion may bring: kMaxInputBytes less the text that it keeps.
    std::size_t GetRoom() const;
    // The selection, else the character before (after) the caret.
    bool DeleteBackward();
    bool DeleteForward();

    // Moves by one character; without extend a selection collapses to its start (end) first.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveToStart(bool extend);
    void MoveToEnd(bool extend);
    // The caret at the character boundary at or before the offset; extend keeps the anchor.
    void PlaceCaret(std::size_t offset, bool extend);
    void SelectAll();
    // The run of word characters (letters, digits, "_" and every non-ASCII character), of
    // spaces or of other characters that holds the character at the offset (the last one at
    // the end of the text).
    void SelectWord(std::size_t offset);

private:
    std::size_t Previous(std::size_t offset) const;
    std::size_t Next(std::size_t offset) const;
    bool ReplaceSelection(std::string const& text);

    std::string m_Text;
    std::size_t m_Anchor = 0;
    std::size_t m_Caret = 0;
};
}
