#pragma once

#include <cstddef>

namespace Platform::Graphics
{
// True when the zero-terminated text is well-formed UTF-8: no stray or missing continuation
// byte, no overlong form, no surrogate, nothing above U+10FFFF.
// Thread: any.
bool IsValidUTF8(char const* text);

// The code point of the UTF-8 sequence that begins the size bytes at text (size at least 1)
// and the sequence's length in bytes. False, both left as they are, for a sequence that is
// malformed in any of the ways above or cut off by the end of the bytes.
// Thread: any.
bool DecodeUTF8Sequence(char const* text, std::size_t size, char32_t& code, std::size_t& length);
}
