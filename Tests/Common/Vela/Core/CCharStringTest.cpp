/*
 * Checks the string class from construction through editing, searching, formatting and number
 * conversion. Its count includes the terminator, which separates an unset string (count 0) from an
 * empty one (count 1), although both read as "". Much of the testing is about which of these two
 * states an operation leaves behind. The rest covers who owns the buffer, how capacity grows, and
 * arguments that point into the string being changed. Several tests run a table of cases through
 * one loop.
 */
#include "Vela/Core/CCharString.h"

#include "Support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

// Gives a string that never held a text, as a temporary for calls that need the unset state.
CCharString Unset()
{
    return CCharString();
}

TEST(CCharStringTest, UnsetAndEmptyStringsReadAsOneSharedEmptyText)
{
    CCharString const unset(static_cast<char const*>(nullptr));
    CCharString const empty("");
    EXPECT_EQ(0, unset.GetCount());
    EXPECT_EQ(1, empty.GetCount());
    ASSERT_NE(nullptr, unset.GetString());
    // Pointer equality, not just equal text: neither string reads from a buffer of its own.
    EXPECT_EQ(unset.GetString(), empty.GetString());
    EXPECT_STREQ("", unset);
    EXPECT_EQ(0, unset.GetLength());
    EXPECT_EQ(0, empty.GetLength());
    EXPECT_TRUE(unset == empty);
    EXPECT_TRUE(unset == nullptr);
    // Unset and empty differ in count but not in order or equality, so comparisons can't tell them
    // apart.
    EXPECT_FALSE(unset < empty);

    CCharString copy(unset);
    EXPECT_EQ(1, copy.GetCount()) << "a copy of an unset string holds the empty text";
    CCharString cleared("text");
    cleared.Clear(false);
    EXPECT_EQ(0, cleared.GetCount());
    EXPECT_EQ(unset.GetString(), cleared.GetString()) << "stale bytes are never read";
}

TEST(CCharStringTest, AssignmentAttachDetachAndDuplicateHandOverBuffers)
{
    CCharString text("abc");
    text = static_cast<char const*>(nullptr);
    EXPECT_EQ(0, text.GetCount());
    EXPECT_EQ(0, text.GetCapacity()) << "assigning null releases the buffer";

    // The array must come from new[] and hold the terminator as well: five letters plus one.
    // Attach receives just the pointer, so count and capacity both follow from the text length,
    // here 6.
    char* buffer = new char[6];
    std::strcpy(buffer, "hello");
    text.Attach(buffer);
    EXPECT_STREQ("hello", text);
    EXPECT_EQ(6, text.GetCount());
    EXPECT_EQ(6, text.GetCapacity());

    char* const duplicate = text.Duplicate();
    EXPECT_STREQ("hello", duplicate);
    EXPECT_NE(text.GetString(), duplicate);
    delete[] duplicate;

    // Detach gives up ownership and leaves the string unset. The raw pointer then belongs to the
    // caller until the constructor with true adopts it, so there is no delete[] here.
    char* const detached = text.Detach();
    EXPECT_EQ(buffer, detached);
    EXPECT_EQ(0, text.GetCount());
    EXPECT_EQ(0, text.GetCapacity());
    CCharString adopted(detached, true);
    EXPECT_STREQ("hello", adopted);

    // Even an unset string duplicates to a real one-byte array that the caller must delete, not to
    // null or the shared empty text.
    char* const empty = Unset().Duplicate();
    EXPECT_STREQ("", empty);
    delete[] empty;
}

TEST(CCharStringTest, MovingHandsTheBufferOverAndLeavesAnUnsetString)
{
    CCharString source("chorus");
    // The extra room makes the capacity larger than the text needs, so a move that allocated
    // afresh from the text would show up as a different capacity.
    source.Reserve(40, false);
    char const* const buffer = source.GetString();
    int const capacity = source.GetCapacity();

    CCharString moved(std::move(source));
    EXPECT_EQ(buffer, moved.GetString());
    EXPECT_EQ(7, moved.GetCount());
    EXPECT_EQ(capacity, moved.GetCapacity());

    CCharString target("old text");
    target = std::move(moved);
    EXPECT_EQ(buffer, target.GetString());
    EXPECT_STREQ("chorus", target);

    // Reading moved-from strings is deliberate: the class promises the unset state after a move.
    // Were the old pointer kept, two strings would own one buffer.
    for (CCharString* movedFrom : {&source, &moved})
    {
        EXPECT_EQ(0, movedFrom->GetCount());
        EXPECT_EQ(0, movedFrom->GetCapacity());
        EXPECT_STREQ("", *movedFrom);
        movedFrom->Append("reused", false);
        EXPECT_STREQ("reused", *movedFrom) << "a moved-from string takes new text";
    }

    CCharString unset;
    CCharString fromUnset(std::move(unset));
    EXPECT_EQ(0, fromUnset.GetCount()) << "an unset string moves as unset";
}

TEST(CCharStringTest, SelfMoveKeepsTheText)
{
    CCharString text("depth");
    // The reference names the same object, so source and target share one buffer. Releasing the
    // target's buffer before taking the source's would lose the text.
    CCharString& same = text;
    text = std::move(same);
    EXPECT_STREQ("depth", text);
    EXPECT_EQ(6, text.GetCount());
}

TEST(CCharStringTest, AppendKeepsUnsetOnlyForEmptyTexts)
{
    struct Case
    {
        char const* name;
        std::function<void(CCharString&)> append;
        int count;
        char const* text;
    };
    // The outcome depends on how nothing is passed. An empty or null text and a negative byte
    // count leave the string unset, but zero bytes or an unset string object turn it into an empty
    // text. With an explicit byte count an embedded NUL is stored too: 3 bytes plus the terminator
    // count 4, though reading as text stops after "a".
    Case const cases[] = {
        {"empty text", [](CCharString& s) { s.Append("", false); }, 0, ""},
        {"null text", [](CCharString& s) { s.Append(static_cast<char const*>(nullptr), false); }, 0, ""},
        {"negative byte count", [](CCharString& s) { s.Append("x", -1, false); }, 0, ""},
        {"zero bytes", [](CCharString& s) { s.Append("x", 0, false); }, 1, ""},
        {"unset string", [](CCharString& s) { s.Append(Unset(), false); }, 1, ""},
        {"text", [](CCharString& s) { s.Append("ab", false); }, 3, "ab"},
        {"bytes with a NUL", [](CCharString& s) { s.Append("a\0b", 3, false); }, 4, "a"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCharString text;
        c.append(text);
        EXPECT_EQ(c.count, text.GetCount());
        EXPECT_STREQ(c.text, text);
    }
    CCharString text("abc");
    text.Append("def", true);
    text.Append(CCharString("gh"), false);
    EXPECT_STREQ("abcdefgh", text);
    // Eight letters and the terminator need 9 bytes; the buffer has 12, so the capacity is rounded
    // up.
    EXPECT_EQ(12, text.GetCapacity());
}

TEST(CCharStringTest, SearchesFollowTheirStartRules)
{
    CCharString const abc("abc");
    CCharString const abca("abca");
    CCharString const empty("");
    struct Case
    {
        char const* name;
        int result;
        int expected;
    };
    // Start rules differ between the functions. FindChar accepts the terminator's index, 3 in
    // "abc", but not 4. The member ReverseFindChar searches back from its start and takes -1 or a
    // too large value as the last character, whereas the static ReverseFindCharIn takes 0 as the
    // whole text. SpanExcluding returns a length from its start, not an index: from 3 in "ab;cd"
    // it gives 2. Count skips past each match, so "aaa" holds "aa" once.
    Case const cases[] = {
        {"Find '' from 0 in abc", abc.Find("", 0), 0},
        {"Find '' in ''", empty.Find("", 0), -1},
        {"Find b from 3 in abc", abc.Find("b", 3), -1},
        {"Find bc from 1 in abc", abc.Find("bc", 1), 1},
        {"Find bc from 2 in abc", abc.Find("bc", 2), -1},
        {"FindChar NUL in abc", abc.FindChar('\0', 0), 3},
        {"FindChar c from 3 in abc", abc.FindChar('c', 3), -1},
        {"FindChar past the end", abc.FindChar('\0', 4), -1},
        {"ReverseFindChar a from -1", abca.ReverseFindChar('a', -1), 3},
        {"ReverseFindChar a from 99", abca.ReverseFindChar('a', 99), 3},
        {"ReverseFindChar a from 0", abca.ReverseFindChar('a', 0), 0},
        {"ReverseFindChar b from 2", abca.ReverseFindChar('b', 2), 1},
        {"ReverseFindChar z", abca.ReverseFindChar('z', 3), -1},
        {"ReverseFindCharIn a from 0", CCharString::ReverseFindCharIn("abca", 'a', 0), 3},
        {"ReverseFindCharIn a from 2", CCharString::ReverseFindCharIn("abca", 'a', 2), 0},
        {"ReverseFindCharIn null", CCharString::ReverseFindCharIn(nullptr, 'a', 0), -1},
        {"FindCharIn NUL", CCharString::FindCharIn("ab", '\0', 0), 2},
        {"FindCharIn past the end", CCharString::FindCharIn("ab", 'a', 3), -1},
        {"FindCharIn null", CCharString::FindCharIn(nullptr, 'a', 0), -1},
        {"SpanExcluding", CCharString::SpanExcluding("ab;cd", ";", 0), 2},
        {"SpanExcluding from 3", CCharString::SpanExcluding("ab;cd", ";", 3), 2},
        {"SpanExcluding at the end", CCharString::SpanExcluding("ab", ";", 2), -1},
        {"SpanExcluding null", CCharString::SpanExcluding(nullptr, ";", 0), -1},
        {"Count aa in aaaa", CCharString("aaaa").Count("aa"), 2},
        {"Count aa in aaa", CCharString("aaa").Count("aa"), 1},
        {"Count ''", abc.Count(""), 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.result);
    }
    EXPECT_STREQ("c", abc.GetStringAt(2));
    // The terminator's index is valid and gives the empty tail; one further gives null.
    EXPECT_STREQ("", abc.GetStringAt(3));
    EXPECT_EQ(nullptr, abc.GetStringAt(4));
    EXPECT_EQ(nullptr, abc.GetStringAt(-1));
}

TEST(CCharStringTest, EditingOperationsGiveTheirTextAndCount)
{
    struct Case
    {
        char const* name;
        char const* start;
        std::function<void(CCharString&)> edit;
        char const* text;
        int count;
    };
    // Watch the count where the text ends up empty: Replace, Clear and an empty AssignSubString
    // range leave the string unset (0), while Truncate to 0 leaves an empty text (1). AssignLeft
    // does both, 0 for length 0 and 1 for an empty source. Replace works left to right without
    // rescanning: "aaa" becomes "b" plus the remaining "a". Insert accepts the end position, 2 in
    // "ab", and ignores 3.
    Case const cases[] = {
        {"Replace aa by b", "aaa", [](CCharString& s) { EXPECT_EQ(1, s.Replace("aa", "b")); }, "ba", 3},
        {"Replace the whole text", "abc", [](CCharString& s) { EXPECT_EQ(1, s.Replace("abc", "")); }, "", 0},
        {"Replace growing", "a.b.c", [](CCharString& s) { EXPECT_EQ(2, s.Replace(".", "::")); }, "a::b::c", 8},
        {"Replace absent", "abc", [](CCharString& s) { EXPECT_EQ(0, s.Replace("x", "y")); }, "abc", 4},
        {"Replace null", "abc", [](CCharString& s) { EXPECT_EQ(0, s.Replace("a", nullptr)); }, "abc", 4},
        {"Insert in the middle", "ad", [](CCharString& s) { s.Insert("bc", 1); }, "abcd", 5},
        {"Insert at the end", "ab", [](CCharString& s) { s.Insert("c", 2); }, "abc", 4},
        {"Insert past the end", "ab", [](CCharString& s) { s.Insert("c", 3); }, "ab", 3},
        {"Insert into unset", nullptr, [](CCharString& s) { s.Insert("x", 0); }, "x", 2},
        {"Truncate", "abcdef", [](CCharString& s) { s.Truncate(2, false); }, "ab", 3},
        {"Truncate to 0", "abc", [](CCharString& s) { s.Truncate(0, true); }, "", 1},
        {"Truncate negative", "abc", [](CCharString& s) { s.Truncate(-5, true); }, "", 1},
        {"Truncate longer", "abc", [](CCharString& s) { s.Truncate(9, true); }, "abc", 4},
        {"Clear", "abc", [](CCharString& s) { s.Clear(true); }, "", 0},
        {"MakeLower", "AbZ-\xC4", [](CCharString& s) { s.MakeLower(); }, "abz-\xC4", 6},
        {"AssignSubString 1..99", "x", [](CCharString& s) { s.AssignSubString("abc", 1, 99, true); }, "bc", 3},
        {"AssignSubString 3..5", "x", [](CCharString& s) { s.AssignSubString("abc", 3, 5, true); }, "", 0},
        {"AssignSubString empty range", "x", [](CCharString& s) { s.AssignSubString("abc", 2, 1, false); }, "", 0},
        {"AssignLeft 10", "x", [](CCharString& s) { s.AssignLeft("abc", 10, true); }, "abc", 4},
        {"AssignLeft 0", "x", [](CCharString& s) { s.AssignLeft("abc", 0, true); }, "", 0},
        {"AssignLeft of empty", "x", [](CCharString& s) { s.AssignLeft("", 3, true); }, "", 1},
        {"GetSubString", "abcd", [](CCharString& s) { CCharString(s).GetSubString(1, 2, s); }, "bc", 3},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A null start gives an unset string, which the "Insert into unset" case relies on.
        CCharString text(c.start);
        c.edit(text);
        EXPECT_STREQ(c.text, text);
        EXPECT_EQ(c.count, text.GetCount());
    }
    CCharString whole("abc");
    whole.Replace("abc", "");
    EXPECT_EQ(0, whole.GetCapacity()) << "a replace that empties the text frees the buffer";
}

TEST(CCharStringTest, ReserveMakesRoomWithoutChangingTheText)
{
    CCharString unset;
    // Reserving on an unset string also makes it an empty text, so its count rises to 1. Room for
    // 50 characters plus the terminator is 51 bytes, rounded up to 52.
    unset.Reserve(50, true);
    EXPECT_EQ(1, unset.GetCount());
    EXPECT_EQ(52, unset.GetCapacity());
    EXPECT_STREQ("", unset);

    CCharString text("abcdef");
    int const capacity = text.GetCapacity();
    // A request below the current capacity changes nothing; Reserve neither shrinks the buffer nor
    // cuts the text.
    text.Reserve(2, true);
    EXPECT_STREQ("abcdef", text);
    EXPECT_EQ(capacity, text.GetCapacity());
    text.Reserve(100, false);
    EXPECT_STREQ("abcdef", text);
    EXPECT_GE(text.GetCapacity(), 101);
}

TEST(CCharStringTest, FormatGrowsToFitResultsLongerThanTheReservedRoom)
{
    CCharString text;
    text.Reserve(50, true);
    EXPECT_TRUE(text.Format("dsp.input%d", 3));
    EXPECT_STREQ("dsp.input3", text);
    EXPECT_EQ(52, text.GetCapacity()) << "a short result keeps the reserved room";

    std::string const longText(1000, 'x');
    // The result is 1000 letters plus "[", "] " and "42", 1005 characters, far beyond the 52 bytes
    // held. Format must therefore find the needed size and grow instead of cutting the text.
    EXPECT_TRUE(text.Format("[%s] %d", longText.c_str(), 42));
    EXPECT_EQ("[" + longText + "] 42", std::string(text));
    EXPECT_EQ(1005, text.GetLength());
    EXPECT_EQ(1006, text.GetCount());
    EXPECT_GE(text.GetCapacity(), 1006);

    // An empty result counts as an empty text, not as unset; a null format is refused with false.
    EXPECT_TRUE(text.Format("%s", ""));
    EXPECT_EQ(1, text.GetCount());
    EXPECT_FALSE(text.Format(nullptr));
}

TEST(CCharStringTest, ArgumentsInsideTheStringBehaveAsSeparateCopies)
{
    struct Case
    {
        char const* name;
        std::function<void(CCharString& target, CCharString const& argument)> edit;
    };
    // Each edit gets a target and an argument that may be the same object. The "%300s" case makes
    // 300 + 1 + 2 = 303 characters, so the buffer has to grow while both arguments still point
    // into the old one.
    Case const cases[] = {
        {"Append itself", [](CCharString& t, CCharString const& a) { t.Append(a, false); }},
        {"Append its tail", [](CCharString& t, CCharString const& a) { t.Append(a.GetStringAt(2), false); }},
        {"Append its bytes", [](CCharString& t, CCharString const& a) { t.Append(a.GetString(), 3, true); }},
        {"Insert itself", [](CCharString& t, CCharString const& a) { t.Insert(a, 1); }},
        {"Assign its tail", [](CCharString& t, CCharString const& a) { t.Assign(a.GetStringAt(1), true); }},
        {"Assign itself", [](CCharString& t, CCharString const& a) { t = a; }},
        {"AssignSubString of itself", [](CCharString& t, CCharString const& a) { t.AssignSubString(a, 1, 3, true); }},
        {"AssignLeft of itself", [](CCharString& t, CCharString const& a) { t.AssignLeft(a, 2, true); }},
        {"Replace by its text", [](CCharString& t, CCharString const& a) { t.Replace("c", a); }},
        {"Replace its text", [](CCharString& t, CCharString const& a) { t.Replace(a.GetStringAt(3), "-"); }},
        {"Format a short result",
         [](CCharString& t, CCharString const& a) { t.Format("<%s|%s>", a.GetString(), a.GetStringAt(1)); }},
        {"Format a long result",
         [](CCharString& t, CCharString const& a) { t.Format("%300s|%s", a.GetString(), a.GetStringAt(4)); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Capacity 8 and count 7: most edits reallocate while reading the argument.
        CCharString self("abcdef");
        CCharString target("abcdef");
        CCharString const separate("abcdef");
        // The same edit runs once with the string as its own argument and once with an equal but
        // separate string. Matching results show that the argument was fully read before its bytes
        // were moved, overwritten or freed.
        c.edit(self, self);
        c.edit(target, separate);
        EXPECT_STREQ(target, self);
        EXPECT_EQ(target.GetCount(), self.GetCount());
    }
    CCharString attached("abc");
    // Freeing the old buffer before storing the new pointer would leave the string holding freed
    // memory, since both are the same here.
    attached.Attach(const_cast<char*>(attached.GetString()));
    EXPECT_STREQ("abc", attached) << "attaching its own buffer keeps it";
}

TEST(CCharStringTest, WildcardMatchesStarRunsWithOptionalCaseFolding)
{
    struct Case
    {
        char const* text;
        char const* pattern;
        bool caseSensitive;
        char terminator;
        bool match;
    };
    // A star has to retry later positions: "*aab" fails at the start of "aaab" and matches one
    // character on. The whole text must be used up, so "*sip" fails on "mississippi". The
    // terminator ends both sides early: with '(' the text "abc(x)" is read as "abc" and the
    // pattern "ab*(c" as "ab*". A null text or pattern acts like an empty one.
    Case const cases[] = {
        {"mississippi", "*sip*", true, '\0', true},
        {"mississippi", "*sip", true, '\0', false},
        {"ABC", "a*c", false, '\0', true},
        {"ABC", "a*c", true, '\0', false},
        {"", "*", true, '\0', true},
        {"", "", true, '\0', true},
        {"abc", "", true, '\0', false},
        {"aaab", "*aab", true, '\0', true},
        {"a*xb", "a*b", true, '\0', false}, // the text's '*' meets the pattern's '*' literally
        {"axb", "a*b", true, '\0', true},
        {"abc(x)", "abc", true, '(', true},
        {"abc", "ab*(c", true, '(', true},
        {"ab", "abc", true, '\0', false},
        {"knob_1.png", "knob_*.png", true, '\0', true},
        {"Knob", "kNOB", false, '\0', true},
        {"[", "{", false, '\0', false}, // only A to Z fold
        {nullptr, "*", true, '\0', true},
        {"a", nullptr, true, '\0', false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.text ? c.text : "(null)") << " ~ " << (c.pattern ? c.pattern : "(null)"));
        EXPECT_EQ(c.match, CCharString::MatchWildcard(c.text, c.pattern, c.caseSensitive, c.terminator));
    }
}

TEST(CCharStringTest, NumberConversionsUseTheNumericPrefix)
{
    int integer = -1;
    EXPECT_TRUE(CCharString("12abc").ToInt(integer, 10));
    EXPECT_EQ(12, integer);
    // A failed conversion still writes 0 over the earlier 12, so callers can't keep a default in
    // the variable.
    EXPECT_FALSE(CCharString("abc").ToInt(integer, 10));
    EXPECT_EQ(0, integer);
    // Base 0 lets the prefix pick the base: 0x1F is read as hexadecimal, 31.
    EXPECT_TRUE(CCharString("0x1F").ToInt(integer, 0));
    EXPECT_EQ(31, integer);
    EXPECT_FALSE(Unset().ToInt(integer, 10));

    // The static parsers return how many characters they used, here all 10, and not the value. For
    // null they return 0 and leave the output untouched, unlike the member functions.
    EXPECT_EQ(10, CCharString::ParseInt("0xFF00FF00", integer, 0));
    EXPECT_EQ(static_cast<int>(0xFF00FF00u), integer) << "colours keep their bits";
    integer = 5;
    EXPECT_EQ(0, CCharString::ParseInt(nullptr, integer, 10));
    EXPECT_EQ(5, integer);

    double value = 1.0;
    EXPECT_FALSE(CCharString("").ToDouble(value));
    EXPECT_EQ(0.0, value) << "the value is always written";
    value = 2.0;
    EXPECT_EQ(0, CCharString::ParseDouble(nullptr, value));
    EXPECT_EQ(2.0, value);
}

TEST(CCharStringTest, NumberTextIgnoresACommaDecimalProcessLocale)
{
    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    double value = 0.0;
    EXPECT_TRUE(CCharString("1.5dB").ToDouble(value));
    EXPECT_EQ(1.5, value);
    // The comma ends the number even when the process locale uses it as decimal sign, so one
    // character is used.
    EXPECT_EQ(1, CCharString::ParseDouble("1,5", value));

    CCharString text;
    EXPECT_TRUE(text.Format("%.2f", 0.25));
    EXPECT_STREQ("0.25", text);
    // Digit grouping from the locale must not appear either.
    IntegerToText(-1234567, text, true);
    EXPECT_STREQ("-1234567", text);
}

TEST(CCharStringTest, StaticHelpersTolerateNull)
{
    EXPECT_EQ(0, CCharString::LengthOf(nullptr));
    EXPECT_EQ(3, CCharString::LengthOf("abc"));
    EXPECT_TRUE(CCharString::AreEqual(nullptr, nullptr));
    // Here null and "" differ, although an unset string object equals an empty one.
    EXPECT_FALSE(CCharString::AreEqual(nullptr, ""));
    EXPECT_TRUE(CCharString::AreEqual("a", "a"));
    EXPECT_FALSE(CCharString::HasWildcard(nullptr));
    EXPECT_TRUE(CCharString::HasWildcard("a*"));
    EXPECT_TRUE("abc" == CCharString("abc")) << "compares texts, not pointers";
    EXPECT_TRUE("abd" != CCharString("abc"));
    EXPECT_TRUE(CCharString("abc") < CCharString("abd"));
}
}
}
