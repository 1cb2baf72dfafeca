#pragma once

#include <cstdint>

// Base64 text coding (standard alphabet, "=" padding, no line breaks) of binary
// values in XML documents and of the content names of typed objects.
namespace Vela::Serialization
{
// A new NUL-terminated text that the caller frees with delete[]; zero bytes give
// the empty text. Null for a negative count, or for null data with a positive count.
char* Base64Encode(unsigned char const* data, std::int32_t count);

// A new byte array that the caller frees with delete[], its length in count; the
// empty text gives a zero-length array and count 0. Null, count untouched, for a
// null text, a length that is not a multiple of 4, or a "=" that is not padding
// ("=" is padding as the last character of a group, or as the last two). Padding is
// honoured in every group, not only the last. A character outside the alphabet is
// not reported: it decodes to zero bits.
unsigned char* Base64Decode(char const* text, std::int32_t& count);
}
