#include "Platform/Graphics/TextEncoding.h"

namespace Platform::Graphics
{
bool IsValidUTF8(char const* text)
{
    auto const* bytes = reinterpret_cast<unsigned char const*>(text);
    while (*bytes != 0)
    {
        unsigned char const lead = *bytes++;
        if (lead < 0x80)
            continue;
        int count = 0;
        unsigned long code = 0;
        unsigned long minimum = 0;
        if ((lead & 0xE0) == 0xC0)
        {
            count = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            count = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            count = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        }
        else
            return false;
        for (int i = 0; i < count; ++i)
        {
            // The terminating zero is no continuation byte, so this never reads past it.
            if ((*bytes & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (*bytes++ & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}
}
