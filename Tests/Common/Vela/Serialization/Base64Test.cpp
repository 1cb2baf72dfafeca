/*
 * Pins down the Base64 encoder and decoder: known vectors, padding, round trips and refused input.
 * Both return arrays that the caller must free with delete[], hence the array form of unique_ptr
 * throughout. Decoding reports its length through a reference and failure through null, so the
 * tests preset the count to a value that shows whether it was written.
 */
#include "Vela/Serialization/Base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Serialization::Base64Decode;
using Vela::Serialization::Base64Encode;

// A refused encoding becomes "<null>", which cannot be mistaken for a result because '<' is not in
// the Base64 alphabet.
std::string Encode(std::string const& bytes)
{
    std::unique_ptr<char[]> const text(
        Base64Encode(reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<std::int32_t>(bytes.size())));
    return text ? std::string(text.get()) : std::string("<null>");
}

TEST(Base64Test, EncodesRfcVectorsAndDecodesThemBack)
{
    struct Case
    {
        char const* bytes;
        char const* text;
    };
    // RFC 4648 test vectors: 0 to 6 bytes, so every padding form and a two-group text.
    Case const cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(c.text, Encode(c.bytes));
        // Starting at -1 makes the empty vector meaningful: the decoder must write 0 itself.
        std::int32_t count = -1;
        std::unique_ptr<unsigned char[]> const data(Base64Decode(c.text, count));
        ASSERT_NE(nullptr, data);
        ASSERT_EQ(static_cast<std::int32_t>(std::strlen(c.bytes)), count);
        EXPECT_EQ(0, std::memcmp(c.bytes, data.get(), static_cast<std::size_t>(count)));
    }
}

TEST(Base64Test, EveryByteValueSurvivesARoundTrip)
{
    unsigned char bytes[256];
    // The values run downwards, from 255 at index 0 to 0 at index 255.
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<unsigned char>(255 - i);
    std::unique_ptr<char[]> const text(Base64Encode(bytes, 256));
    ASSERT_NE(nullptr, text);
    // 256 bytes need 258 / 3 = 86 groups, so 344 characters; the last group carries a single byte
    // and two padding signs.
    EXPECT_EQ((256u + 2u) / 3u * 4u, std::strlen(text.get()));
    std::int32_t count = 0;
    std::unique_ptr<unsigned char[]> const data(Base64Decode(text.get(), count));
    ASSERT_EQ(256, count);
    EXPECT_EQ(0, std::memcmp(bytes, data.get(), 256));
}

TEST(Base64Test, MalformedTextFailsAndLeavesTheCountUntouched)
{
    struct Case
    {
        char const* what;
        char const* text;
    };
    // The length must be a multiple of four, and padding may fill only the fourth place of a group
    // or the third and fourth together.
    Case const cases[] = {
        {"null text", nullptr},
        {"three characters", "Zm9"},
        {"five characters", "Zm9vY"},
        {"padding first in a group", "=m9v"},
        {"padding second in a group", "Z=9v"},
        {"a whole group of padding", "Zm9v===="},
        {"padding third but not fourth", "Zm=v"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::int32_t count = 77;
        EXPECT_EQ(nullptr, Base64Decode(c.text, count));
        EXPECT_EQ(77, count);
    }
}

TEST(Base64Test, PaddingIsHonouredInEveryGroup)
{
    // "Zg==" is one byte and "Zm8=" two, even when more groups follow.
    std::int32_t count = 0;
    // The three groups give 1 + 2 + 3 = 6 bytes: "f", "fo" and "foo".
    std::unique_ptr<unsigned char[]> const data(Base64Decode("Zg==Zm8=Zm9v", count));
    ASSERT_NE(nullptr, data);
    ASSERT_EQ(6, count);
    EXPECT_EQ(0, std::memcmp("ffofoo", data.get(), 6));
}

TEST(Base64Test, CharactersOutsideTheAlphabetDecodeToZeroBits)
{
    // Bytes above 127 included: the table covers every byte value.
    std::int32_t count = 0;
    // Unknown characters are no error, unlike a wrong length: two unpadded groups still yield 2 *
    // 3 = 6 bytes.
    std::unique_ptr<unsigned char[]> const data(Base64Decode("!!!!\xff\xff\xff\xff", count));
    ASSERT_NE(nullptr, data);
    ASSERT_EQ(6, count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(0, data[i]);
}

TEST(Base64Test, EmptyTextDecodesToZeroBytes)
{
    std::int32_t count = 5;
    std::unique_ptr<unsigned char[]> const data(Base64Decode("", count));
    // Success with no bytes still returns an array, which keeps it apart from the null of a
    // failure.
    EXPECT_NE(nullptr, data);
    EXPECT_EQ(0, count);
}

TEST(Base64Test, EncodingRefusesANegativeCountOrMissingBytes)
{
    unsigned char const byte = 1;
    EXPECT_EQ(nullptr, Base64Encode(&byte, -1));
    EXPECT_EQ(nullptr, Base64Encode(nullptr, 3));
    // A null pointer is accepted when the count is 0 and gives an empty text that must be freed.
    std::unique_ptr<char[]> const empty(Base64Encode(nullptr, 0));
    ASSERT_NE(nullptr, empty);
    EXPECT_STREQ("", empty.get());
}
}
}
