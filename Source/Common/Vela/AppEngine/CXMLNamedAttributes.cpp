#include "Vela/AppEngine/CXMLNamedAttributes.h"

#include "Vela/Core/CCharString.h"

#include <type_traits>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>

namespace Vela::AppEngine
{
static_assert(std::is_same_v<XMLCh, char16_t>, "the header promises the parser's UTF-16 characters");

// The parser's own local-code-page transcoding follows the process locale on Linux and
// loses non-ASCII text under "C". TranscodeToStr frees its buffer through the parser's
// memory manager.
bool XMLTextToUTF8(char16_t const* text, Vela::Core::CCharString& out)
{
    if (text == nullptr || xercesc::XMLPlatformUtils::fgTransService == nullptr)
        return false;
    try
    {
        xercesc::TranscodeToStr const utf8(text, "UTF-8");
        out = reinterpret_cast<char const*>(utf8.str());
        return utf8.str() != nullptr;
    }
    catch (xercesc::XMLException const&)
    {
        // A lone surrogate half cannot become UTF-8.
        return false;
    }
}

bool CXMLNamedAttributes::SetFromXMLAttributes(char16_t const* name, char16_t const* value)
{
    if (name == nullptr || name[0] == u'\0' || xercesc::XMLPlatformUtils::fgTransService == nullptr)
        return false;
    Vela::Core::CCharString utf8Name;
    if (!XMLTextToUTF8(name, utf8Name) || utf8Name.GetLength() == 0)
        return false;
    Vela::Core::CCharString utf8Value;
    if (value != nullptr && !XMLTextToUTF8(value, utf8Value))
        utf8Value = "";
    SetValue(utf8Name.GetString(), utf8Value.GetString());
    return true;
}
}
