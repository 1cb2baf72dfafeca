#include "Vela/Graphics/TextAbbreviation.h"

#include <gtest/gtest.h>

#include <string>

namespace Vela::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Core::CCharString;

// "Décalage" in UTF-8: 'é' is the two bytes C3 A9, so the text has 9 bytes.
// A text shortened to a length in bytes, and the result.
struct CShortening
{
    char const* text;
    int length;
    char const* result;
};

char const kDecalage[] = "D\xC3\xA9"
                         "calage";

TEST(TextAbbreviationTest, AbbreviationDropsSpacesPunctuationVowelsDoublesLettersThenCutsTheEnd)
{
    CShortening const cases[] = {
        {"Delay Time", 11, "Delay Time"},
        {"Delay Time", 10, "Delay Time"},
        {"Delay Time", 9, "DelayTime"},
        {"Delay Time", 8, "DelayTim"},
        {"Delay Time", 7, "DelayTm"},
        // 'Delay' loses its 'y' once 'Time' has only its first letter and 'm'.
        {"Delay Time", 6, "DelaTm"},
        {"Delay Time", 5, "DelTm"},
        {"Delay Time", 4, "DlTm"},
        // Other lower-case letters go after the vowels, the last word first.
        {"Delay Time", 3, "DlT"},
        {"Delay Time", 2, "DT"},
        {"Delay Time", 1, "D"},
        {"Delay Time", 0, ""},
        {"Feedback", 4, "Fdbk"},
        // Parentheses stay; a word's last lower-case letter goes after its inner ones.
        {"Rate (Hz)", 4, "R(H)"},
        {"a.b.c", 2, "ac"},
        {"Mississippi", 6, "Mssssp"},
        // Capitals go only to the final cut.
        {"BUZZ", 2, "BU"},
        {"Chorus 2", 5, "Chrs2"},
        // Bytes of 0x80 and above stay until the cut, which never splits a character.
        {kDecalage, 5,
         "D\xC3\xA9"
         "cg"},
        {kDecalage, 3, "D\xC3\xA9"},
        {kDecalage, 2, "D"},
        // Runs of spaces count space by space, the last ones first.
        {"A  B", 3, "A B"},
        {"A  B  C", 5, "A  BC"},
        {"Rate", 4, "Rate"},
        {"Rate", -3, ""},
        {"", 0, ""},
    };
    for (CShortening const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' to " << c.length);
        EXPECT_STREQ(c.result, AbbreviateText(CCharString(c.text), c.length).GetString());
    }
}

TEST(TextAbbreviationTest, TheDropPassesTakeFromTheEndAndAnswerWhatIsLeftOfTheirCount)
{
    using CPass = int (*)(CCharString&, int);
    struct Case
    {
        char const* pass;
        CPass function;
        char const* word;
        int count;
        char const* result;
        int left;
    };
    Case const cases[] = {
        {"punctuation", DropPunctuation, "-a.b,(c)!", 9, "ab(c)", 5},
        {"punctuation", DropPunctuation, "-a.b,", 2, "-ab", 0},
        {"punctuation", DropPunctuation, "x", 0, "x", 0},
        // A run keeps its first character; capitals and digits are not droppable.
        {"doubles", DropDoubledLetters, "aaabbBB11--", 9, "abBB11-", 5},
        {"doubles", DropDoubledLetters, "zzzz", 2, "zz", 0},
        {"letters", DropLetters, "abcd", 1, "abd", 0},
        {"letters", DropLetters, "abcd", 9, "a", 6},
        {"letters", DropLetters, "Ab7D", 4, "A7D", 3},
        {"letters", DropLetters, "ab", 5, "a", 4},
        {"letters", DropLetters, "a", 5, "a", 5},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pass << " '" << c.word << "' by " << c.count);
        CCharString word(c.word);
        EXPECT_EQ(c.left, c.function(word, c.count));
        EXPECT_STREQ(c.result, word.GetString());
    }
}

TEST(TextAbbreviationTest, OnlyLowerCaseLettersAndPunctuationOtherThanParenthesesAreDroppable)
{
    std::string droppable;
    for (int byte = 1; byte < 256; ++byte)
    {
        if (IsDroppableChar(static_cast<char>(byte)))
            droppable += static_cast<char>(byte);
    }
    EXPECT_EQ("!\"#$%&'*+,-./:;<=>?@[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", droppable);
}

TEST(TextAbbreviationTest, RemovingSpacesTakesTheLastOnesAndKeepsTheRest)
{
    CShortening const cases[] = {
        {"a b c", 5, "a b c"}, {"a b c", 4, "a bc"}, {"a b c", 3, "abc"}, {" a  ", 2, " a"}, {"a b", 7, "a b"},
    };
    for (CShortening const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' to " << c.length);
        EXPECT_STREQ(c.result, RemoveSpaces(CCharString(c.text), c.length).GetString());
    }
}

TEST(TextAbbreviationTest, TruncationRemovesAWholeCharacterWhereTheCutMeetsOne)
{
    CShortening const cases[] = {
        {"Freq", 3, "Fre"},
        {"Freq", 9, "Freq"},
        {"Freq", -1, ""},
        {kDecalage, 3, "D\xC3\xA9"},
        {kDecalage, 2, "D"},
        // A four-byte character (U+1D11E) goes whole from any cut inside it.
        {"a\xF0\x9D\x84\x9E", 4, "a"},
        {"a\xF0\x9D\x84\x9E", 2, "a"},
    };
    for (CShortening const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "to " << c.length);
        CCharString text(c.text);
        TruncateWholeCharacters(text, c.length);
        EXPECT_STREQ(c.result, text.GetString());
    }
}
}
}
}
