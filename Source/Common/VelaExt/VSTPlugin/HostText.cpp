/*
 * Copies text into a host buffer through a bounded length scan, so text without a NUL within
 * maxLength is never read past it.
 */
#include "VelaExt/VSTPlugin/HostText.h"

#include <cstring>

namespace VelaExt::VSTPlugin
{
void CopyHostText(char* destination, char const* text, int maxLength)
{
    if (destination == nullptr)
        return;
    std::size_t const length =
        text != nullptr && maxLength > 0 ? strnlen(text, static_cast<std::size_t>(maxLength)) : 0;
    if (length > 0)
        std::memcpy(destination, text, length);
    destination[length] = '\0';
}
}
