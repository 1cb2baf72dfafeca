/*
 * Checks UTF-8 by decoding it one sequence at a time. IsValidUTF8 walks the text by the lengths
 * that DecodeUTF8Sequence returns and stops at the first sequence it refuses.
 */
#include "Platform/Graphics/TextEncoding.h"

#include <cstring>

namespace Platform::Graphics
{
bool IsValidUTF8(char const* text)
{
    std::size_t size = std::strlen(text);
    while (size > 0)
    {
        char32_t code = 0;
        std::size_t length = 0;
        if (!DecodeUTF8Sequence(text, size, code, length))
            return false;
        text += length;
        size -= length;
    }
    return true;
}

bool DecodeUTF8Sequence(char const* text, std::size_t size, char32_t& code, std::size_t& length)
{
    auto const lead = static_cast<unsigned char>(text[0]);
    std::size_t count = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        count = 1;
        value = lead;
    }
    else if ((lead & 0xE0) == 0xC0)
    {
        count = 2;
        value = lead & 0x1F;
        // The smallest code point that needs this many bytes; a lower value is an overlong form,
        // such as C0 80 for 0.
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        count = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        count = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return false;
    // Tested before the loop, so that no byte past the end is read.
    if (count > size)
        return false;
    for (std::size_t next = 1; next < count; ++next)
    {
        auto const unit = static_cast<unsigned char>(text[next]);
        if ((unit & 0xC0) != 0x80)
            return false;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        value = (value << 6U) | (unit & 0x3FU);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    code = value;
    length = count;
    return true;
}
}
