#include "Vela/SkinEngine/CFormulaParse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::SkinEngine::CFormulaNode;
using Vela::SkinEngine::CFormulaParse;

// A tree as its node types, each followed by its text in brackets when the text is not
// the type's own name, and its children in parentheses: "PLUS[+](INTEGER[1], INTEGER[2])".
std::string Print(CFormulaParse const& parse, CFormulaNode const& node)
{
    char const* const typeName = parse.GetTokenName(node.GetType());
    std::string out = typeName != nullptr ? typeName : "?";
    std::string const text = node.GetText().GetString();
    if (text != out)
        out += "[" + text + "]";
    if (node.GetChildCount() > 0)
    {
        out += "(";
        for (int i = 0; i < node.GetChildCount(); ++i)
            out += (i > 0 ? ", " : "") + Print(parse, node.GetChild(i));
        out += ")";
    }
    return out;
}

// The tree of a formula, or "error" when the parser counted a syntax error.
std::string Parse(char const* text)
{
    CFormulaParse const parse(text);
    return parse.IsFormula() ? Print(parse, parse.GetTree()) : "error";
}

struct ShapeCase
{
    char const* text;
    char const* tree;
};

void ExpectTrees(std::vector<ShapeCase> const& cases)
{
    for (ShapeCase const& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.tree, Parse(c.text));
    }
}

TEST(CFormulaParseTest, TokenNamesFollowTheLanguageTableFromTypeFour)
{
    char const* const expected[] = {
        "<invalid>",     "<EOR>",    "<DOWN>",    "<UP>",
        "PARAM",         "NEGATE",   "STRING",    "OR",
        "AND",           "EQUALS",   "NOTEQUALS", "LTH",
        "LTEQ",          "GT",       "GTEQ",      "PLUS",
        "MINUS",         "MULT",     "DIV",       "MOD",
        "POW",           "NOT",      "INTEGER",   "FLOAT",
        "DATETIME",      "BOOLEAN",  "IDENT",     "EscapeSequence",
        "UnicodeEscape", "HexDigit", "WS",        "'('",
        "')'",           "','",
    };
    CFormulaParse const parse("1");
    for (int type = 0; type < static_cast<int>(std::size(expected)); ++type)
    {
        SCOPED_TRACE(type);
        ASSERT_NE(nullptr, parse.GetTokenName(type));
        EXPECT_STREQ(expected[type], parse.GetTokenName(type));
    }
    EXPECT_EQ(nullptr, parse.GetTokenName(34));
    EXPECT_EQ(nullptr, parse.GetTokenName(-1));
}

TEST(CFormulaParseTest, NullAndEmptyTextsAreNoFormulas)
{
    EXPECT_FALSE(CFormulaParse(nullptr).IsFormula());
    EXPECT_FALSE(CFormulaParse("").IsFormula());
    EXPECT_FALSE(CFormulaParse(" \t\r\n\f").IsFormula());
}

TEST(CFormulaParseTest, BinaryLevelsNestToTheLeftInPrecedenceOrder)
{
    ExpectTrees({
        {"1", "INTEGER[1]"},
        {"0.5", "FLOAT[0.5]"},
        {".5", "FLOAT[.5]"},
        {"true", "BOOLEAN[true]"},
        {"x", "PARAM(IDENT[x])"},
        {"f()", "IDENT[f]"},
        {"a + b*c", "PLUS[+](PARAM(IDENT[a]), MULT[*](PARAM(IDENT[b]), PARAM(IDENT[c])))"},
        {"2^3^2", "POW[^](POW[^](INTEGER[2], INTEGER[3]), INTEGER[2])"},
        {"a - b - c", "MINUS[-](MINUS[-](PARAM(IDENT[a]), PARAM(IDENT[b])), PARAM(IDENT[c]))"},
        {"1 < 2 < 3", "LTH[<](LTH[<](INTEGER[1], INTEGER[2]), INTEGER[3])"},
        {"8 / 4 % 3 * 2", "MULT[*](MOD[%](DIV[/](INTEGER[8], INTEGER[4]), INTEGER[3]), INTEGER[2])"},
        {"a or b and c", "OR[or](PARAM(IDENT[a]), AND[and](PARAM(IDENT[b]), PARAM(IDENT[c])))"},
        {"a || b && c", "OR[||](PARAM(IDENT[a]), AND[&&](PARAM(IDENT[b]), PARAM(IDENT[c])))"},
        // Each level between "or" and "^" once, loosest at the root.
        {"a or b and c = d < e + f * g ^ h",
         "OR[or](PARAM(IDENT[a]), AND[and](PARAM(IDENT[b]), EQUALS[=](PARAM(IDENT[c]), LTH[<](PARAM(IDENT[d]), "
         "PLUS[+](PARAM(IDENT[e]), MULT[*](PARAM(IDENT[f]), POW[^](PARAM(IDENT[g]), PARAM(IDENT[h]))))))))"},
        {"(1 + 2) * 3", "MULT[*](PLUS[+](INTEGER[1], INTEGER[2]), INTEGER[3])"},
        {"max(a, 1) >= 0.5 and not b",
         "AND[and](GTEQ[>=](IDENT[max](PARAM(IDENT[a]), INTEGER[1]), FLOAT[0.5]), NOT[not](PARAM(IDENT[b])))"},
    });
}

TEST(CFormulaParseTest, PrefixOperatorsApplyOnceToAPrimary)
{
    ExpectTrees({
        {"-x^2", "POW[^](NEGATE(PARAM(IDENT[x])), INTEGER[2])"},
        {"-2^2", "POW[^](NEGATE(INTEGER[2]), INTEGER[2])"},
        {"2^-1", "POW[^](INTEGER[2], NEGATE(INTEGER[1]))"},
        {"-(-1)", "NEGATE(NEGATE(INTEGER[1]))"},
        {"!(!x)", "NOT[!](NOT[!](PARAM(IDENT[x])))"},
        {"not x", "NOT[not](PARAM(IDENT[x]))"},
        {"!x", "NOT[!](PARAM(IDENT[x]))"},
        // "not" is an operator, never a function name.
        {"not(x)", "NOT[not](PARAM(IDENT[x]))"},
        {"--1", "error"},
        {"!!x", "error"},
        {"-!x", "error"},
        {"not -x", "error"},
        {"-", "error"},
    });
}

TEST(CFormulaParseTest, CallsHaveOneChildPerArgumentAndParametersOneName)
{
    ExpectTrees({
        {"max(a, 1)", "IDENT[max](PARAM(IDENT[a]), INTEGER[1])"},
        {"sin (x)", "IDENT[sin](PARAM(IDENT[x]))"},
        {"f(1, 2, 3, 4)", "IDENT[f](INTEGER[1], INTEGER[2], INTEGER[3], INTEGER[4])"},
        {"f(g(1))", "IDENT[f](IDENT[g](INTEGER[1]))"},
        {"knob.value * 2", "MULT[*](PARAM(IDENT[knob.value]), INTEGER[2])"},
        {"$gain", "PARAM(IDENT[$gain])"},
        {"'abc'", "STRING['abc']"},
        {"'a\\u00e9\\n\\''", "STRING['a\\u00e9\\n\\'']"},
        {"#any text#", "DATETIME[#any text#]"},
        {"#2010-01-01#", "DATETIME[#2010-01-01#]"},
        {"f(1,)", "error"},
        {"f(,1)", "error"},
        {"f(1 2)", "error"},
        {"x y", "error"},
        {"1 2", "error"},
        {"1 + 2 3", "error"},
        {"1 +", "error"},
        {"(1 + 2", "error"},
        {"(1 + 2))", "error"},
        {"or", "error"},
    });
}

TEST(CFormulaParseTest, LexerPicksTheTokensOfTheLanguage)
{
    ExpectTrees({
        {"a = b", "EQUALS[=](PARAM(IDENT[a]), PARAM(IDENT[b]))"},
        {"a == b", "EQUALS[==](PARAM(IDENT[a]), PARAM(IDENT[b]))"},
        {"a != b", "NOTEQUALS[!=](PARAM(IDENT[a]), PARAM(IDENT[b]))"},
        {"a <> b", "NOTEQUALS[<>](PARAM(IDENT[a]), PARAM(IDENT[b]))"},
        {"a <= b", "LTEQ[<=](PARAM(IDENT[a]), PARAM(IDENT[b]))"},
        {"a > b", "GT[>](PARAM(IDENT[a]), PARAM(IDENT[b]))"},
        {"a >= b", "GTEQ[>=](PARAM(IDENT[a]), PARAM(IDENT[b]))"},
        // "===" is "==" then "=", "<>=" is "<>" then "=".
        {"a === b", "error"},
        {"a<>=b", "error"},
        // Words are operators only when no identifier character follows, and only in lower case.
        {"order", "PARAM(IDENT[order])"},
        {"android", "PARAM(IDENT[android])"},
        {"nothing", "PARAM(IDENT[nothing])"},
        {"notx", "PARAM(IDENT[notx])"},
        {"true2", "PARAM(IDENT[true2])"},
        {"false_x", "PARAM(IDENT[false_x])"},
        {"or.x", "PARAM(IDENT[or.x])"},
        {"tru", "PARAM(IDENT[tru])"},
        {"OR", "PARAM(IDENT[OR])"},
        {"True", "PARAM(IDENT[True])"},
        {"false", "BOOLEAN[false]"},
        // Numbers: no exponent, no trailing point, a second point starts a new number.
        {"1e5", "error"},
        {"1.", "error"},
        {"5.x", "error"},
        {"12.", "error"},
        {"1.2.3", "error"},
        {"1.25", "FLOAT[1.25]"},
        {"007", "INTEGER[007]"},
        // Whitespace is hidden, one character at a time.
        {" \t1\r\n\f+\t2 ", "PLUS[+](INTEGER[1], INTEGER[2])"},
    });
}

TEST(CFormulaParseTest, CharactersThatBeginNoTokenAreSkipped)
{
    ExpectTrees({
        {"1 + 2 ?", "PLUS[+](INTEGER[1], INTEGER[2])"},
        {"1 + [2]", "PLUS[+](INTEGER[1], INTEGER[2])"},
        {"1 + \"2\"", "PLUS[+](INTEGER[1], INTEGER[2])"},
        // The vertical tab is no whitespace, and no byte from 128 up begins a token.
        {"1 +\v2", "PLUS[+](INTEGER[1], INTEGER[2])"},
        {"1 +\x80\xC3\xA9\xFF 2", "PLUS[+](INTEGER[1], INTEGER[2])"},
        // A lone "|" or "&" fails, and the recovery skips it and the next two characters.
        {"1 | 2", "INTEGER[1]"},
        {"1 & 2", "INTEGER[1]"},
        // Strings hold no raw control character and only the listed escapes.
        {"'a\tb'", "error"},
        {"'abc", "error"},
        {"#", "error"},
    });
}

TEST(CFormulaParseTest, ErrorsPrintNothing)
{
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    for (char const* text : {"", "1 +", "(1 + 2", "1 2", "--1", "1 | 2", "1 + 2 ?", "'a\\qb'", "'a\\u00g0'", "1.", "#",
                             "f(1,)", "\x01\x7F\xFF"})
        CFormulaParse const parse(text);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

// The runtime's lexer, token stream and parser serve one formula after another, so a parse
// must find nothing of the ones before it: after errors, skipped characters, a text too long
// for the first token pool, one nested as deep as allowed (whose engine is kept with the
// pools it grew), or while other parses still hold their trees.
TEST(CFormulaParseTest, ParsesInAnyOrderAndSideBySideGiveEachItsOwnTree)
{
    std::string longChain = "1";
    for (int i = 0; i < 1500; ++i)
        longChain += "+1";
    std::string const deep =
        std::string(CFormulaParse::kMaxNesting, '(') + "x - 1" + std::string(CFormulaParse::kMaxNesting, ')');
    std::vector<ShapeCase> const cases = {
        {"max(a, 1) >= 0.5 and not b",
         "AND[and](GTEQ[>=](IDENT[max](PARAM(IDENT[a]), INTEGER[1]), FLOAT[0.5]), NOT[not](PARAM(IDENT[b])))"},
        {"(1 + 2", "error"},
        {"-x^2", "POW[^](NEGATE(PARAM(IDENT[x])), INTEGER[2])"},
        {"1 + 2 ?", "PLUS[+](INTEGER[1], INTEGER[2])"},
        {"f(1,)", "error"},
        {longChain.c_str(), "error"},
        {deep.c_str(), "MINUS[-](PARAM(IDENT[x]), INTEGER[1])"},
        {"'a\\u00e9'", "STRING['a\\u00e9']"},
        {"knob.value * 2", "MULT[*](PARAM(IDENT[knob.value]), INTEGER[2])"},
        {"1 | 2", "INTEGER[1]"},
        {"x", "PARAM(IDENT[x])"},
    };
    ExpectTrees(cases);
    ExpectTrees(std::vector<ShapeCase>(cases.rbegin(), cases.rend()));

    CFormulaParse const first("a + b");
    CFormulaParse const failed("1 +");
    CFormulaParse const second("sin(-x)");
    EXPECT_EQ("error", Parse("f(,1)"));
    EXPECT_EQ("PLUS[+](PARAM(IDENT[a]), PARAM(IDENT[b]))", Print(first, first.GetTree()));
    EXPECT_FALSE(failed.IsFormula());
    EXPECT_EQ("IDENT[sin](NEGATE(PARAM(IDENT[x])))", Print(second, second.GetTree()));
    EXPECT_EQ("INTEGER[3]", Parse("3"));
}

TEST(CFormulaParseTest, TextsNestingOrChainingPastTheLimitsAreNoFormulas)
{
    auto const nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
    // A chain of n operators makes a tree of n + 1 levels.
    auto const chain = [](int operators)
    {
        std::string text = "1";
        for (int i = 0; i < operators; ++i)
            text += "+1";
        return text;
    };
    struct Case
    {
        std::string text;
        bool isFormula;
    };
    Case const cases[] = {
        {nested(CFormulaParse::kMaxNesting), true},
        {nested(CFormulaParse::kMaxNesting + 1), false},
        {nested(100000), false},
        {"f(" + nested(CFormulaParse::kMaxNesting) + ")", false},
        {chain(CFormulaParse::kMaxTreeDepth - 1), true},
        {chain(CFormulaParse::kMaxTreeDepth), false},
        {chain(100000), false},
        {std::string(CFormulaParse::kMaxTreeDepth, '(') + "1)", false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(c.isFormula, CFormulaParse(c.text.c_str()).IsFormula());
    }
}
}
}
