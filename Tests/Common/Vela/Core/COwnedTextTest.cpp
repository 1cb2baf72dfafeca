/*
 * Fixes the ownership rules of a text holder: null and the empty text stay distinct, copies get
 * characters of their own, and moving, adopting and releasing pass on the same array. Comparing
 * addresses tells a copy from a hand-over, while comparing texts checks the content.
 */
#include "Vela/Core/COwnedText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::COwnedText;

TEST(COwnedTextTest, NullStaysNullAndTheEmptyTextStaysAText)
{
    struct Case
    {
        char const* given;
        bool null;
    };
    Case const cases[] = {{nullptr, true}, {"", false}, {"Rate", false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.given != nullptr ? c.given : "(null)");
        COwnedText const text(c.given);
        COwnedText const copy(text);
        // The copy is held to the same rule, so copying null must not turn it into an empty text.
        for (COwnedText const* held : {&text, &copy})
        {
            EXPECT_EQ(c.null, held->Get() == nullptr);
            if (!c.null)
            {
                EXPECT_STREQ(c.given, held->Get());
            }
        }
    }
    EXPECT_EQ(nullptr, COwnedText().Get());
}

TEST(COwnedTextTest, CopiesOwnTheirCharactersApartFromTheGivenText)
{
    char given[] = "Depth";
    COwnedText text(given);
    EXPECT_NE(given, text.Get());
    // Writing to the source afterwards shows that the characters were copied and not just pointed
    // to.
    given[0] = 'X';
    EXPECT_STREQ("Depth", text.Get());

    COwnedText copy(text);
    // The earlier copy must keep "Depth" when the original gets a new text.
    text.Replace("Delay");
    EXPECT_STREQ("Depth", copy.Get());

    copy = text;
    EXPECT_STREQ("Delay", copy.Get());
    EXPECT_NE(text.Get(), copy.Get());
}

TEST(COwnedTextTest, ReplaceAcceptsNullAndTextsTakenFromItself)
{
    COwnedText text("Feedback");
    // The argument points into the array being replaced, so its characters must be copied before
    // that array is freed. Skipping 4 characters of "Feedback" leaves "back".
    text.Replace(text.Get() + 4);
    EXPECT_STREQ("back", text.Get());
    text.Replace(text.Get());
    EXPECT_STREQ("back", text.Get());
    // The alias turns the next line into a self-assignment, which must not free the text it is
    // about to copy.
    COwnedText const& same = text;
    text = same;
    EXPECT_STREQ("back", text.Get());
    text.Replace(nullptr);
    EXPECT_EQ(nullptr, text.Get());
    text.Replace("");
    ASSERT_NE(nullptr, text.Get());
    EXPECT_STREQ("", text.Get());
}

TEST(COwnedTextTest, MovingHandsTheCharactersOverAndLeavesNull)
{
    COwnedText source("Mix");
    // Remembers the address, so that each move can be shown to pass on this very array.
    char const* const characters = source.Get();
    COwnedText moved(std::move(source));
    EXPECT_EQ(characters, moved.Get());
    EXPECT_EQ(nullptr, source.Get());

    COwnedText target("Old");
    target = std::move(moved);
    EXPECT_EQ(characters, target.Get());
    EXPECT_EQ(nullptr, moved.Get());

    // Moving a text onto itself must keep its characters, not leave null as for other sources.
    COwnedText& same = target;
    target = std::move(same);
    EXPECT_EQ(characters, target.Get());
}

TEST(COwnedTextTest, ACountedCopyTakesThatManyCharactersAndEndsThem)
{
    struct Case
    {
        int count;
        char const* expected;
    };
    // A negative count is treated like 0, and both give an empty text, not null.
    Case const cases[] = {{3, "Cho"}, {6, "Chorus"}, {0, ""}, {-2, ""}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.count);
        COwnedText const text("Chorus", c.count);
        ASSERT_NE(nullptr, text.Get());
        EXPECT_STREQ(c.expected, text.Get());
    }
    // A counted copy does not stop at a zero character: all 3 bytes arrive, and the terminator
    // follows at index 3.
    char const bytes[] = {'a', '\0', 'b'};
    COwnedText const raw(bytes, 3);
    EXPECT_EQ(0, std::memcmp(bytes, raw.Get(), 3));
    EXPECT_EQ('\0', raw.Get()[3]);
}

TEST(COwnedTextTest, AnAdoptedArrayIsHeldWithoutACopy)
{
    // The text becomes the owner, so the test must not delete the array itself.
    char* const array = new char[5]{'R', 'a', 't', 'e', '\0'};
    COwnedText const text{std::unique_ptr<char[]>(array)};
    EXPECT_EQ(array, text.Get());
    EXPECT_EQ(nullptr, COwnedText(std::unique_ptr<char[]>()).Get());
}

TEST(COwnedTextTest, ReleaseHandsTheArrayToTheCaller)
{
    COwnedText text("Spread");
    // The caller must free the released array with delete[], which this pointer type does.
    std::unique_ptr<char[]> const released(text.Release());
    EXPECT_STREQ("Spread", released.get());
    EXPECT_EQ(nullptr, text.Get());
    EXPECT_EQ(nullptr, COwnedText(nullptr).Release());
}
}
}
