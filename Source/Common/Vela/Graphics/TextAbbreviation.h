#pragma once

#include "Vela/Core/CCharString.h"

// Shortening of labels that do not fit: text drawers cut a text or abbreviate it. Lengths
// and positions count bytes; a byte of 0x80 and above (a part of a UTF-8 character) is never
// dropped, and no cut leaves part of a character behind.
// Thread: any; the functions keep no state.
namespace Vela::Graphics
{
// The text in at most length bytes: exactly length, or fewer when the cut would split a
// UTF-8 character, which then goes whole. A length below 0 counts as 0.
void TruncateWholeCharacters(Core::CCharString& text, int length);
// The text in length bytes when it is longer (fewer only where the last cut meets a UTF-8
// character), else the text unchanged. Drops, in this order and only as far as needed: spaces,
// then from the last word to the first punctuation other than parentheses, lower-case vowels
// after a word's first character, doubled droppable letters, other droppable characters;
// only then is the end cut. A length below 0 counts as 0.
Core::CCharString AbbreviateText(Core::CCharString const& text, int length);
// The text without its last (text length − length) spaces; runs of spaces count space by space.
Core::CCharString RemoveSpaces(Core::CCharString const& text, int length);
// Each drops up to count characters of the word, walking from its end, and answers how many
// it could not drop. Punctuation other than parentheses, at any position.
int DropPunctuation(Core::CCharString& word, int count);
// A droppable character equal to the one before it, so that each run keeps its first.
int DropDoubledLetters(Core::CCharString& word, int count);
// Droppable characters: the inner ones from the end first, then the last; never the first.
int DropLetters(Core::CCharString& word, int count);
// An ASCII lower-case letter, or ASCII punctuation other than '(' and ')', whatever the
// process locale.
bool IsDroppableChar(char character);
}
