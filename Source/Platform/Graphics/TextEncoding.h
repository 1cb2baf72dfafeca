#pragma once

#include <cstddef>

namespace Platform::Graphics
{
// True when the zero-terminated text is well-formed UTF-8: no stray or missing continuation
// byte, no overlong form, no surrogate, nothing above U+10FFFF. Internal to this module.
// Thread: any.
bool IsValidUTF8(char const* text);
}
