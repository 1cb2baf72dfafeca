/*
 * Converts byte arrays to Base64 text and back, three bytes to four characters, using one alphabet
 * and a decode table built from it at compile time. Encoding walks the whole triples and then pads
 * a remainder of one or two bytes. Decoding goes over the text twice: the first pass checks the
 * padding and adds up the size, the second fills an array of exactly that size, so a refused text
 * allocates nothing.
 */
#include "Vela/Serialization/Base64.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <limits>

namespace Vela::Serialization
{
namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';

// Every byte value has an entry, so decoding never reads outside the table.
constexpr std::array<unsigned char, 256> MakeDecodeTable()
{
    std::array<unsigned char, 256> table{};
    for (unsigned char i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<unsigned char, 256> kDecodeTable = MakeDecodeTable();

// Bytes one group of four characters stands for, or -1 for misplaced padding.
int GroupLength(char const* group)
{
    if (group[0] == kPadding || group[1] == kPadding)
        return -1;
    // A padded third character needs a padded fourth: "AB=C" gives -1, "TWE=" gives 2 and "TQ=="
    // gives 1.
    if (group[3] != kPadding)
        return group[2] == kPadding ? -1 : 3;
    return group[2] == kPadding ? 1 : 2;
}

unsigned Sextet(char c)
{
    // The cast keeps the index within 0 to 255 where char is signed.
    return kDecodeTable[static_cast<unsigned char>(c)];
}
}

char* Base64Encode(unsigned char const* data, std::int32_t count)
{
    if (count < 0 || (data == nullptr && count > 0))
        return nullptr;
    std::size_t const length = static_cast<std::size_t>(count);
    // Four characters for each started triple plus the NUL: 4 bytes give (4 + 2) / 3 * 4 + 1 = 9.
    char* const text = new char[(length + 2) / 3 * 4 + 1];
    char* out = text;
    std::size_t i = 0;
    // Written as a sum because length is unsigned: length - 3 would wrap around for fewer than
    // three bytes.
    for (; i + 3 <= length; i += 3)
    {
        unsigned const bits = (unsigned{data[i]} << 16) | (unsigned{data[i + 1]} << 8) | data[i + 2];
        *out++ = kAlphabet[(bits >> 18) & 63];
        *out++ = kAlphabet[(bits >> 12) & 63];
        *out++ = kAlphabet[(bits >> 6) & 63];
        *out++ = kAlphabet[bits & 63];
    }
    if (i < length)
    {
        // A single last byte 0x4D makes bits 0x4D0000, whose top sextets 19 and 16 give "TQ==".
        bool const two = i + 1 < length;
        unsigned const bits = (unsigned{data[i]} << 16) | (two ? unsigned{data[i + 1]} << 8 : 0u);
        *out++ = kAlphabet[(bits >> 18) & 63];
        *out++ = kAlphabet[(bits >> 12) & 63];
        *out++ = two ? kAlphabet[(bits >> 6) & 63] : kPadding;
        *out++ = kPadding;
    }
    *out = '\0';
    return text;
}

unsigned char* Base64Decode(char const* text, std::int32_t& count)
{
    if (text == nullptr)
        return nullptr;
    std::size_t const length = std::strlen(text);
    if (length % 4 != 0)
        return nullptr;

    std::size_t total = 0;
    for (std::size_t g = 0; g < length; g += 4)
    {
        int const bytes = GroupLength(text + g);
        if (bytes < 0)
            return nullptr;
        total += static_cast<std::size_t>(bytes);
    }
    if (total > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return nullptr;

    unsigned char* const data = new unsigned char[total];
    unsigned char* out = data;
    for (std::size_t g = 0; g < length; g += 4)
    {
        char const* const group = text + g;
        int const bytes = GroupLength(group);
        // "=" is outside the alphabet and so contributes zero bits.
        unsigned const bits =
            (Sextet(group[0]) << 18) | (Sextet(group[1]) << 12) | (Sextet(group[2]) << 6) | Sextet(group[3]);
        *out++ = static_cast<unsigned char>(bits >> 16);
        if (bytes > 1)
            *out++ = static_cast<unsigned char>(bits >> 8);
        if (bytes > 2)
            *out++ = static_cast<unsigned char>(bits);
    }
    count = static_cast<std::int32_t>(total);
    return data;
}
}
