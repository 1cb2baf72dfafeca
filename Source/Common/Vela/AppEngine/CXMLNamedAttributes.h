#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/CNamedAttributes.h"

namespace Vela::AppEngine
{
// The parser's NUL-terminated UTF-16 text (its XMLCh) as UTF-8 in out, whatever the
// host's locale. False for a null text, one that does not convert (a lone surrogate
// half) or a parser that is not initialised.
bool XMLTextToUTF8(char16_t const* text, Vela::Core::CCharString& out);

// The attributes of one skin or model element as the XML parser reports them, kept
// as UTF-8 texts: the skin parser fills one per element on its callback's stack and
// hands it to the element's handler. Needs the XML parser's platform initialised.
class CXMLNamedAttributes : public Vela::Containers::CNamedAttributes
{
public:
    CXMLNamedAttributes() = default;

    // Sets one attribute from the parser's NUL-terminated UTF-16 name and value (the
    // parser's XMLCh), converted to UTF-8: replaces the value of an existing name,
    // otherwise inserts the pair. A null value is stored as "". False, with nothing
    // stored, for a null or empty name, a name that does not convert or a parser
    // that is not initialised; a value that does not convert is stored as "".
    virtual bool SetFromXMLAttributes(char16_t const* name, char16_t const* value);
};
}
