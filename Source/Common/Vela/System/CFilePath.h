#pragma once

#include "Vela/Core/CCharString.h"

namespace Vela::System
{
// A file-system path and the text operations on it that presets, skins and dialogs
// use. '/' separates components; Normalize also accepts '\'. Names compare
// case-sensitively, as Linux file systems do. Texts handed out as char* are new
// arrays that the caller frees with delete[] (or hands to a CCharString to adopt).
class CFilePath
{
public:
    // Null gives an empty path.
    explicit CFilePath(char const* path = nullptr);

    // The empty text for an empty path, never null.
    char const* GetString() const { return m_Path.GetString(); }
    // Adopts the new[] array as the path, without copying; null empties the path.
    void SetPath(char* path);
    // Hands the path's own array to the caller and leaves the path empty; null when
    // the path was never set.
    char* Detach();

    // Adds '/' unless the path is empty or already ends with one, then the component
    // unchanged. A null component changes nothing.
    void Append(char const* component);
    // Inserts the text just before the last '.' of the whole path, so "_x" turns
    // "/a/b.txt" into "/a/b_x.txt"; nothing changes without a '.' or for a null text.
    void InsertBeforeExtension(char const* text);
    // Turns every '\' into '/' and collapses runs of '/' into one; a leading and a
    // trailing '/' stay.
    void Normalize();
    // Resolves "." and ".." components lexically (links are not followed) and drops
    // empty ones; a leading '/' stays. False, with no change, when a ".." would climb
    // above the path's start.
    bool ResolveDotComponents();

    // The last component, trailing separators ignored ("a/b/" gives "b"); null when
    // there is none ("/" or the empty path).
    char* GetName() const;
    // GetName cut before its last '.'; the empty text (never null) when there is no
    // name or it starts with its only '.'.
    char* GetNameWithoutExtension() const;
    // From the last '.' of the whole path to the end, the '.' included; the empty text
    // when there is no '.'.
    char* GetExtension() const;
    // Up to and including the last '/'; the empty text when there is none.
    char* GetFolder() const;

    // Prefixes a relative path with the normalised base and one '/'; false, with no
    // change, for a path that already starts with '/'.
    bool MakeAbsolute(char const* baseFolder);
    // Normalises the path; when it then starts with the normalised base followed by
    // '/', only the rest stays and the result is true.
    bool MakeRelativeTo(char const* baseFolder);

private:
    Vela::Core::CCharString m_Path;
};
}
