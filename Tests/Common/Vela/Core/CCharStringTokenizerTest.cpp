/*
 * Checks moving forwards and backwards through the items of a separated text. Walk runs a string
 * of move letters on a ';' tokenizer and writes down what each move reached, so a case is a text,
 * its moves and the expected trail. A separate test checks the state of an empty item's token.
 */
#include "Vela/Core/CCharStringTokenizer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

// Runs the moves (F first, N next, L last, P previous) and lists what each one
// reached: the token, or "<end>".
std::string Walk(char const* text, char const* moves)
{
    CCharString const source(text);
    CCharStringTokenizer tokenizer(source, ';');
    std::string reached;
    for (char const* move = moves; *move != '\0'; ++move)
    {
        switch (*move)
        {
        case 'F':
            tokenizer.First();
            break;
        case 'N':
            tokenizer.Next();
            break;
        case 'L':
            tokenizer.Last();
            break;
        // Any letter other than F, N and L counts as Previous.
        default:
            tokenizer.Previous();
            break;
        }
        if (tokenizer.IsEnd())
        {
            // The token past the end reads as "", just like an empty item, so IsEnd is needed to
            // tell the two apart.
            EXPECT_STREQ("", tokenizer.GetToken());
            reached += "<end>";
        }
        else
        {
            reached += std::string("[") + tokenizer.GetToken().GetString() + "]";
        }
    }
    return reached;
}

TEST(CCharStringTokenizerTest, WalksKeepEmptyItemsInBothDirections)
{
    struct Case
    {
        char const* text;
        char const* moves;
        char const* reached;
    };
    // A separator always has an item on both sides, even an empty one: "a;" gives two items and
    // "a;;b" three. The empty text is the exception, with no item at all instead of one empty
    // item.
    Case const cases[] = {
        {"a;;b", "FNNN", "[a][][b]<end>"},
        {"a;", "FNN", "[a][]<end>"},
        {"", "F", "<end>"},
        {"", "L", "<end>"},
        {";a", "FNN", "[][a]<end>"},
        {"Off;On", "FN", "[Off][On]"},
        {"a;;b", "LPPP", "[b][][a]<end>"},
        {";a", "LPP", "[a][]<end>"},
        {"a;", "LPP", "[][a]<end>"},
        {"a", "FNN", "[a]<end><end>"}, // Next stays at the end
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.moves);
        EXPECT_EQ(c.reached, Walk(c.text, c.moves));
    }
}

TEST(CCharStringTokenizerTest, TurningAroundReachesTheNeighbouringItem)
{
    struct Case
    {
        char const* text;
        char const* moves;
        char const* reached;
    };
    // The end state depends on the next move. Stepping back from the first item reaches the end,
    // and Previous after running off the back returns the last item, as "FNNNP" shows with [c].
    // Before any move, Next acts like First and Previous like Last.
    Case const cases[] = {
        {"a;b;c", "FNP", "[a][b][a]"},
        {"a;b;c", "LPN", "[c][b][c]"},
        {"a;b;c", "FP", "[a]<end>"},
        {";a", "FP", "[]<end>"},
        {"a;b;c", "FNNNP", "[a][b][c]<end>[c]"}, // after the end Previous gives the last item
        {"a;b", "FNNPP", "[a][b]<end>[b][a]"},
        {"", "FP", "<end><end>"},
        {"ab;c", "N", "[ab]"}, // a walk that was never started starts at the first item
        {"ab;c", "P", "[c]"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.moves);
        EXPECT_EQ(c.reached, Walk(c.text, c.moves));
    }
}

TEST(CCharStringTokenizerTest, EmptyItemsAreEmptyTextsNotUnsetStrings)
{
    CCharString const source("a;;b");
    CCharStringTokenizer tokenizer(source, ';');
    tokenizer.First();
    // Counts include the terminator: "a" gives 2 and the empty middle item 1, where an unset
    // string would give 0.
    EXPECT_EQ(2, tokenizer.GetToken().GetCount());
    tokenizer.Next();
    EXPECT_EQ(1, tokenizer.GetToken().GetCount());
}
}
}
