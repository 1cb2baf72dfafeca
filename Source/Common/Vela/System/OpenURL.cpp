#include "Vela/System/OpenURL.h"

#include "Platform/System/Processes.h"
#include "Vela/System/FileSystem.h"

#include <cctype>

namespace Vela::System
{
namespace
{
// Schemes are compared without case, as addresses allow; the prefix is lower case.
bool StartsWithNoCase(char const* text, char const* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix)
    {
        if (std::tolower(static_cast<unsigned char>(*text)) != *prefix)
            return false;
    }
    return true;
}

bool HasWebScheme(char const* text)
{
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

// An absolute path never starts with '-', so the opener cannot take it for an option.
bool IsExistingAbsolutePath(char const* text)
{
    return text[0] == '/' && FileExists(text);
}
}

bool OpenURL(char const* text)
{
    if (text == nullptr || (!HasWebScheme(text) && !IsExistingAbsolutePath(text)))
        return false;
    return Platform::System::SpawnDetached("xdg-open", text);
}
}
