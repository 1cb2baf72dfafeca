#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::Graphics
{
class CRGBColor;
}

// Typed reads of attribute values, as skin element handlers take them: an absent
// attribute, or a value that does not start with what the reader expects, gives the
// caller's default.
namespace Vela::Containers
{
// The leading decimal integer of the value: "12px" gives 12, "px" the default.
int GetAttributeAsInt(IConstNamedAttributes const& attributes, char const* name, int defaultValue);
// The leading number of the value, in the classic "C" locale whatever the host set.
double GetAttributeAsDouble(IConstNamedAttributes const& attributes, char const* name, double defaultValue);
float GetAttributeAsFloat(IConstNamedAttributes const& attributes, char const* name, float defaultValue);
// False when absent; otherwise whether the value equals the text byte for byte.
bool AttributeEquals(IConstNamedAttributes const& attributes, char const* name, char const* text);
// The hexadecimal number after the '#' of "#RRGGBB": "#FF8000" gives (255, 128, 0).
// There is no short form: "#FFF" is 0x000FFF, (0, 15, 255). Bits above the red byte
// are dropped. The default when there is no '#' or no digit after it.
Vela::Graphics::CRGBColor GetAttributeAsColor(IConstNamedAttributes const& attributes, char const* name,
                                              Vela::Graphics::CRGBColor const& defaultValue);
// The value joined to the base folder as a path and normalised ('\' becomes '/',
// doubled separators collapse), as a new[] text that the caller frees with delete[].
// Null when absent, and when the value climbs above the base folder ("../x"): skin
// files name files inside their own folder only.
char* GetAttributeAsPath(IConstNamedAttributes const& attributes, char const* name, char const* basePath);
// As above with "." and ".." resolved in the result, which must lie in the base folder
// or in otherAllowedFolder (null or empty: none). A value that leaves both is refused:
// null, as for an absent attribute, with its resolved path in refusedPath, which is
// emptied otherwise.
char* GetAttributeAsPath(IConstNamedAttributes const& attributes, char const* name, char const* basePath,
                         char const* otherAllowedFolder, Vela::Core::CCharString& refusedPath);
}
