/*
 * Edits a line of UTF-8 held as one string with two byte offsets, an anchor and a caret, which
 * stay on character boundaries. Insertions and both deletions end in ReplaceSelection, which
 * changes the string and collapses the offsets behind the new text; the deletions first stretch an
 * empty selection over one neighbour. Movement finds boundaries by skipping continuation bytes,
 * which works because SetText and Insert let only well-formed sequences into the string.
 */
#include "Platform/Cocoa/TextFieldEditor.h"

#include "Platform/Graphics/TextEncoding.h"

#include <algorithm>

namespace Platform::Cocoa
{
namespace
{
bool IsContinuation(unsigned char byte)
{
    // Continuation bytes look like 10xxxxxx: in "é" (C3 A9), A9 masks to 80 and matches, C3 masks
    // to C0 and does not.
    return (byte & 0xC0U) == 0x80U;
}

// The length of the well-formed UTF-8 sequence at the text's start, and its code point; 0 for
// a malformed one.
std::size_t DecodeCharacter(std::string_view text, char32_t& character)
{
    std::size_t length = 0;
    return Graphics::DecodeUTF8Sequence(text.data(), text.size(), character, length) ? length : 0;
}

// What a single line takes of typed or pasted text.
std::string Sanitise(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    while (!text.empty())
    {
        char32_t character = static_cast<unsigned char>(text.front());
        // ASCII, most of what is pasted, is its own one byte.
        std::size_t const length = character < 0x80U ? 1 : DecodeCharacter(text, character);
        if (length == 0)
        {
            // Only one byte is dropped, so that decoding resumes at the next one and a good
            // character behind a stray byte survives.
            text.remove_prefix(1);
            continue;
        }
        // Each break character gives its own space, so "\r\n" becomes two. Other codes below 0x20
        // and 0x7F match no branch and vanish.
        if (character == '\n' || character == '\r' || character == '\t')
            kept += ' ';
        else if (length == 1 && character >= 0x20 && character != 0x7F)
            kept += text.front();
        else if (character >= 0x80)
            kept.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return kept;
}

enum class CharacterKind
{
    Word,
    Space,
    Other,
};

CharacterKind GetKind(unsigned char lead)
{
    // The lead byte is enough: from 0x80 up everything counts as a word character, so nothing
    // needs decoding.
    if (lead >= 0x80U || lead == '_' || (lead >= '0' && lead <= '9') || (lead >= 'a' && lead <= 'z') ||
        (lead >= 'A' && lead <= 'Z'))
        return CharacterKind::Word;
    return lead == ' ' ? CharacterKind::Space : CharacterKind::Other;
}
}

void CTextFieldEditor::SetText(std::string_view text)
{
    m_Text.clear();
    while (!text.empty())
    {
        char32_t character = 0;
        std::size_t const length = DecodeCharacter(text, character);
        m_Text.append(text.substr(0, length));
        // A malformed byte has length 0: nothing is appended, and the minimum of one keeps the
        // loop moving.
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    m_Anchor = m_Caret = m_Text.size();
}

std::string CTextFieldEditor::GetSelectedText() const
{
    return m_Text.substr(GetSelectionStart(), GetSelectionEnd() - GetSelectionStart());
}

std::size_t CTextFieldEditor::Previous(std::size_t offset) const
{
    if (offset == 0)
        return 0;
    --offset;
    while (offset > 0 && IsContinuation(static_cast<unsigned char>(m_Text[offset])))
        --offset;
    return offset;
}

std::size_t CTextFieldEditor::Next(std::size_t offset) const
{
    if (offset >= m_Text.size())
        return m_Text.size();
    ++offset;
    while (offset < m_Text.size() && IsContinuation(static_cast<unsigned char>(m_Text[offset])))
        ++offset;
    return offset;
}

bool CTextFieldEditor::ReplaceSelection(std::string const& text)
{
    std::size_t const start = GetSelectionStart();
    std::size_t const end = GetSelectionEnd();
    // Reached by Backspace at the start and by Delete at the end of the text, which thereby report
    // no change.
    if (start == end && text.empty())
        return false;
    m_Text.replace(start, end - start, text);
    m_Anchor = m_Caret = start + text.size();
    return true;
}

bool CTextFieldEditor::Insert(std::string_view text)
{
    std::string kept = Sanitise(text);
    if (std::size_t const room = GetRoom(); kept.size() > room)
    {
        // The byte at the cut must start a character. With room for 2 bytes and "aé" (61 C3 A9),
        // the byte at 2 is a continuation, so the end falls back to 1 and only "a" stays.
        std::size_t end = room;
        while (end > 0 && IsContinuation(static_cast<unsigned char>(kept[end])))
            --end;
        kept.erase(end);
    }
    // Text that leaves nothing (a dead key, a full field) keeps the selection.
    return !kept.empty() && ReplaceSelection(kept);
}

std::size_t CTextFieldEditor::GetRoom() const
{
    // The selected bytes count as room, since the insertion replaces them.
    std::size_t const kept = m_Text.size() - (GetSelectionEnd() - GetSelectionStart());
    // SetText has no limit, so the kept text may exceed the maximum; the subtraction would then
    // wrap round.
    return kept < kMaxInputBytes ? kMaxInputBytes - kept : 0;
}

bool CTextFieldEditor::DeleteBackward()
{
    // Only the anchor moves, which turns the character before the caret into the selection to
    // remove.
    if (!HasSelection())
        m_Anchor = Previous(m_Caret);
    return ReplaceSelection({});
}

bool CTextFieldEditor::DeleteForward()
{
    if (!HasSelection())
        m_Anchor = Next(m_Caret);
    return ReplaceSelection({});
}

void CTextFieldEditor::MoveLeft(bool extend)
{
    // The collapse is the whole move: the caret stops at the selection's edge and goes no
    // character further.
    if (!extend && HasSelection())
        m_Anchor = m_Caret = GetSelectionStart();
    else
        PlaceCaret(Previous(m_Caret), extend);
}

void CTextFieldEditor::MoveRight(bool extend)
{
    if (!extend && HasSelection())
        m_Anchor = m_Caret = GetSelectionEnd();
    else
        PlaceCaret(Next(m_Caret), extend);
}

void CTextFieldEditor::MoveToStart(bool extend)
{
    PlaceCaret(0, extend);
}

void CTextFieldEditor::MoveToEnd(bool extend)
{
    PlaceCaret(m_Text.size(), extend);
}

void CTextFieldEditor::PlaceCaret(std::size_t offset, bool extend)
{
    offset = std::min(offset, m_Text.size());
    // The text's size is itself a boundary and is not looked up.
    while (offset > 0 && offset < m_Text.size() && IsContinuation(static_cast<unsigned char>(m_Text[offset])))
        --offset;
    m_Caret = offset;
    if (!extend)
        m_Anchor = offset;
}

void CTextFieldEditor::SelectAll()
{
    m_Anchor = 0;
    m_Caret = m_Text.size();
}

void CTextFieldEditor::SelectWord(std::size_t offset)
{
    if (m_Text.empty())
        return;
    PlaceCaret(offset, false);
    // At the end of the text there is no character under the caret, so the last one is taken. In
    // "ab cd", offset 3 stops at once on the left at the space, runs right to 5 and selects "cd".
    std::size_t start = m_Caret < m_Text.size() ? m_Caret : Previous(m_Caret);
    CharacterKind const kind = GetKind(static_cast<unsigned char>(m_Text[start]));
    while (start > 0 && GetKind(static_cast<unsigned char>(m_Text[Previous(start)])) == kind)
        start = Previous(start);
    std::size_t end = Next(start);
    while (end < m_Text.size() && GetKind(static_cast<unsigned char>(m_Text[end])) == kind)
        end = Next(end);
    m_Anchor = start;
    m_Caret = end;
}
}
