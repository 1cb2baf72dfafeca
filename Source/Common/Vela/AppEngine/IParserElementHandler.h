#pragma once

namespace Vela::Containers
{
class INamedAttributes;
}

namespace Vela::AppEngine
{
// Where the elements of a skin or model file go, one start and one end at a time: the
// skin parser takes them from the XML reader, and recorded content is replayed into it.
class IParserElementHandler
{
public:
    // The element's start. The attributes may be changed in place (definitions and
    // variables complete them) before a handler sees them. True when it was handled.
    virtual bool OpenElement(char const* tag, Vela::Containers::INamedAttributes& attributes) = 0;
    // The element's end; true when it was handled.
    virtual bool CloseElement(char const* tag) = 0;
    virtual ~IParserElementHandler() = default;
};
}
