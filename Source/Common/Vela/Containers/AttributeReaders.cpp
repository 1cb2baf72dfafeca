/*
 * Turns attribute texts into numbers, colours and paths, keeping nothing between calls. The number
 * and colour readers parse into a local and fall back to the caller's default when the parser
 * reports 0. The two path readers share JoinedPath and DetachText but judge differently: one walks
 * the raw value before joining it and leaves its dots in the result, the other resolves the joined
 * path first and then tests where it ended.
 */
#include "Vela/Containers/AttributeReaders.h"

#include "Vela/Core/CCharString.h"
#include "Vela/Graphics/CRGBColor.h"
#include "Vela/System/CFilePath.h"

#include <cstring>

namespace Vela::Containers
{
namespace
{
Vela::System::CFilePath JoinedPath(char const* basePath, char const* value)
{
    Vela::System::CFilePath path(basePath);
    path.Append(value);
    path.Normalize();
    return path;
}

// An empty path still gives a text, so null from the path readers means only absent or refused.
// Both branches must yield new[] memory, because the caller frees either with delete[].
char* DetachText(Vela::System::CFilePath& path)
{
    char* const text = path.Detach();
    return text != nullptr ? text : Vela::Core::CCharString("").Duplicate();
}

// Whether the resolved path is the folder or lies below it; never for a null or empty
// folder.
bool LiesIn(Vela::System::CFilePath const& path, char const* folder)
{
    if (folder == nullptr || folder[0] == '\0')
        return false;
    // The folder gets the same normalising and resolving as the path, since the two are compared
    // as text. A folder that cannot be resolved admits nothing.
    Vela::System::CFilePath resolvedFolder(folder);
    resolvedFolder.Normalize();
    if (!resolvedFolder.ResolveDotComponents())
        return false;
    // Works on a copy, so the caller's path keeps its full text for the result or for refusedPath.
    Vela::System::CFilePath relative(path.GetString());
    return Vela::Core::CCharString::AreEqual(path.GetString(), resolvedFolder.GetString()) ||
           relative.MakeRelativeTo(resolvedFolder.GetString());
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Whether walking the relative path's components from a folder ever leaves it. A
// leading separator counts for nothing: the value is joined below the base anyway.
bool ClimbsAboveStart(char const* relative)
{
    int depth = 0;
    char const* component = relative;
    while (*component != '\0')
    {
        if (IsSeparator(*component))
        {
            ++component;
            continue;
        }
        char const* end = component;
        while (*end != '\0' && !IsSeparator(*end))
            ++end;
        std::size_t const length = static_cast<std::size_t>(end - component);
        // Only exactly two dots climb; "..." or "..a" counts as an ordinary name.
        if (length == 2 && component[0] == '.' && component[1] == '.')
        {
            if (--depth < 0)
                return true;
        }
        else if (length != 1 || component[0] != '.')
        {
            ++depth;
        }
        component = end;
    }
    return false;
}
}

int GetAttributeAsInt(IConstNamedAttributes const& attributes, char const* name, int defaultValue)
{
    int value = 0;
    // The test is on the parser's result, not on the value, so a parsed 0 is told apart from a
    // text without a number.
    if (Vela::Core::CCharString::ParseInt(attributes.GetValue(name), value, 10) == 0)
        return defaultValue;
    return value;
}

double GetAttributeAsDouble(IConstNamedAttributes const& attributes, char const* name, double defaultValue)
{
    double value = 0.0;
    if (Vela::Core::CCharString::ParseDouble(attributes.GetValue(name), value) == 0)
        return defaultValue;
    return value;
}

float GetAttributeAsFloat(IConstNamedAttributes const& attributes, char const* name, float defaultValue)
{
    double value = 0.0;
    if (Vela::Core::CCharString::ParseDouble(attributes.GetValue(name), value) == 0)
        return defaultValue;
    return static_cast<float>(value);
}

bool AttributeEquals(IConstNamedAttributes const& attributes, char const* name, char const* text)
{
    char const* const value = attributes.GetValue(name);
    // A null text equals nothing, not even an absent attribute.
    return value != nullptr && text != nullptr && std::strcmp(value, text) == 0;
}

Vela::Graphics::CRGBColor GetAttributeAsColor(IConstNamedAttributes const& attributes, char const* name,
                                              Vela::Graphics::CRGBColor const& defaultValue)
{
    char const* const value = attributes.GetValue(name);
    char const* const hash = value != nullptr ? std::strchr(value, '#') : nullptr;
    int rgb = 0;
    if (hash == nullptr || Vela::Core::CCharString::ParseInt(hash + 1, rgb, 16) == 0)
        return defaultValue;
    // Unsigned, so the shifts are plain bit moves. The masks cut what lies above each byte:
    // "#1FF8000" shifted by 16 is 0x1FF, which leaves red at 255.
    unsigned const bits = static_cast<unsigned>(rgb);
    return Vela::Graphics::CRGBColor(static_cast<unsigned char>((bits >> 16) & 0xFF),
                                     static_cast<unsigned char>((bits >> 8) & 0xFF),
                                     static_cast<unsigned char>(bits & 0xFF));
}

char* GetAttributeAsPath(IConstNamedAttributes const& attributes, char const* name, char const* basePath)
{
    char const* const value = attributes.GetValue(name);
    // Tested on the raw value, because once joined, the climb could no longer be told from the
    // base folder's own components.
    if (value == nullptr || ClimbsAboveStart(value))
        return nullptr;
    Vela::System::CFilePath path = JoinedPath(basePath, value);
    return DetachText(path);
}

char* GetAttributeAsPath(IConstNamedAttributes const& attributes, char const* name, char const* basePath,
                         char const* otherAllowedFolder, Vela::Core::CCharString& refusedPath)
{
    // Emptied first, so that a text from an earlier call does not pass for a refusal on the
    // returns below.
    refusedPath.Assign("", false);
    char const* const value = attributes.GetValue(name);
    if (value == nullptr)
        return nullptr;
    // The climb is not judged beforehand, because it may end in the other folder: with base
    // "/skins/a" and other folder "/skins/shared", "../shared/x.png" resolves to
    // "/skins/shared/x.png" and is taken, while "../b/x.png" is refused.
    Vela::System::CFilePath path = JoinedPath(basePath, value);
    bool const resolved = path.ResolveDotComponents();
    // Without a base the value stays relative, below the folder it is read from.
    bool const inBase =
        basePath == nullptr || basePath[0] == '\0' ? path.GetString()[0] != '/' : LiesIn(path, basePath);
    // A path that did not resolve is refused wherever it seems to lie, since leftover dots would
    // make the folder comparison meaningless.
    if (resolved && (inBase || LiesIn(path, otherAllowedFolder)))
        return DetachText(path);
    refusedPath.Assign(path.GetString(), false);
    return nullptr;
}
}
