#include "Vela/Graphics/TextAbbreviation.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Vela::Graphics
{
namespace
{
// Which bytes of a word a pass drops, marked against the word as it was before the pass.
using CDropMarks = std::vector<bool>;

bool IsContinuationByte(char character)
{
    return (static_cast<unsigned char>(character) & 0xC0U) == 0x80U;
}

// ASCII ranges, not <cctype>: a host may have changed the process locale.
bool IsPunctuation(char character)
{
    unsigned char const byte = static_cast<unsigned char>(character);
    bool const isDigit = byte >= '0' && byte <= '9';
    bool const isLetter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    return byte > ' ' && byte < 0x7F && !isDigit && !isLetter;
}

bool IsDroppablePunctuation(char character)
{
    return IsPunctuation(character) && character != '(' && character != ')';
}

bool IsLowerCaseVowel(char character)
{
    switch (character)
    {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'y':
        return true;
    default:
        return false;
    }
}

// Marks the bytes from index last down to index first that the test accepts, while count is
// above 0; answers what is left of count.
template <class Test>
int MarkFromEnd(int last, int first, int count, CDropMarks& marks, Test const& test)
{
    for (int index = last; index >= first && count > 0; --index)
    {
        if (test(index))
        {
            marks[index] = true;
            --count;
        }
    }
    return count;
}

void RemoveMarked(Core::CCharString& word, CDropMarks const& marks)
{
    Core::CCharString kept;
    kept.Reserve(word.GetLength(), false);
    char const* const bytes = word.GetString();
    for (int index = 0; index < word.GetLength(); ++index)
    {
        if (!marks[index])
            kept.Append(bytes + index, 1, false);
    }
    word = std::move(kept);
}

// Drops the bytes from the word's end down to index first that the test accepts, while count
// is above 0; answers what is left of count. The test sees the word as it was before.
template <class Test>
int DropFromEnd(Core::CCharString& word, int first, int count, Test const& test)
{
    char const* const bytes = word.GetString();
    CDropMarks marks(word.GetLength(), false);
    count = MarkFromEnd(word.GetLength() - 1, first, count, marks,
                        [bytes, &test](int index) { return test(bytes, index); });
    RemoveMarked(word, marks);
    return count;
}

// The lower-case vowels after the word's first character, from its end.
int DropVowels(Core::CCharString& word, int count)
{
    return DropFromEnd(word, 1, count, [](char const* bytes, int index) { return IsLowerCaseVowel(bytes[index]); });
}

std::vector<Core::CCharString> SplitWords(Core::CCharString const& text)
{
    std::vector<Core::CCharString> words;
    char const* const bytes = text.GetString();
    int start = 0;
    for (int index = 0; index <= text.GetLength(); ++index)
    {
        if (index < text.GetLength() && bytes[index] != ' ')
            continue;
        if (index > start)
        {
            words.emplace_back();
            words.back().Append(bytes + start, index - start, false);
        }
        start = index + 1;
    }
    return words;
}
}

void TruncateWholeCharacters(Core::CCharString& text, int length)
{
    if (length < 0)
        length = 0;
    if (length >= text.GetLength())
        return;
    // The first byte cut off continues a character that begins before the cut.
    char const* const bytes = text.GetString();
    while (length > 0 && IsContinuationByte(bytes[length]))
        --length;
    text.Truncate(length, false);
}

Core::CCharString AbbreviateText(Core::CCharString const& text, int length)
{
    if (length < 0)
        length = 0;
    int const excess = text.GetLength() - length;
    if (excess < 0)
        return text;
    // One pass over the bytes: a search for each space would read the rest of a long text
    // again under the sanitizers' interceptors.
    char const* const bytes = text.GetString();
    int const spaces = static_cast<int>(std::count(bytes, bytes + text.GetLength(), ' '));
    if (excess <= spaces)
        return RemoveSpaces(text, length);

    int budget = excess - spaces;
    std::vector<Core::CCharString> words = SplitWords(text);
    for (int (*pass)(Core::CCharString&, int) : {DropPunctuation, DropVowels, DropDoubledLetters, DropLetters})
    {
        for (auto word = words.rbegin(); word != words.rend() && budget > 0; ++word)
            budget = pass(*word, budget);
    }
    Core::CCharString result("");
    for (Core::CCharString const& word : words)
        result.Append(word, false);
    if (budget > 0)
        TruncateWholeCharacters(result, result.GetLength() - budget);
    return result;
}

Core::CCharString RemoveSpaces(Core::CCharString const& text, int length)
{
    Core::CCharString result(text);
    DropFromEnd(result, 0, text.GetLength() - length, [](char const* bytes, int index) { return bytes[index] == ' '; });
    return result;
}

int DropPunctuation(Core::CCharString& word, int count)
{
    return DropFromEnd(word, 0, count,
                       [](char const* bytes, int index) { return IsDroppablePunctuation(bytes[index]); });
}

int DropDoubledLetters(Core::CCharString& word, int count)
{
    return DropFromEnd(word, 1, count,
                       [](char const* bytes, int index)
                       { return bytes[index] == bytes[index - 1] && IsDroppableChar(bytes[index]); });
}

int DropLetters(Core::CCharString& word, int count)
{
    char const* const bytes = word.GetString();
    int const last = word.GetLength() - 1;
    CDropMarks marks(word.GetLength(), false);
    auto const droppable = [bytes](int index) { return IsDroppableChar(bytes[index]); };
    // The inner characters first; the last one only when they were not enough.
    count = MarkFromEnd(last - 1, 1, count, marks, droppable);
    if (last >= 1)
        count = MarkFromEnd(last, last, count, marks, droppable);
    RemoveMarked(word, marks);
    return count;
}

bool IsDroppableChar(char character)
{
    return (character >= 'a' && character <= 'z') || IsDroppablePunctuation(character);
}
}
