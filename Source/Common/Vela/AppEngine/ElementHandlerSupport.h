#pragma once

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/Core/Containers/INamedAttributes.h"
#include "Vela/Core/TArgReturnCommand.h"
#include "Vela/Core/TReturnCommand.h"

#include <memory>

// What the element-handler classes of the model factory and the skin UI builder share:
// registering a member handler on a parser and reading an element's own identifier.
// Thread: the one that runs the factory's passes; no lock.
namespace Vela::AppEngine
{
// Registers handlers.*handler as the open-element handler of tag on the parser; the handlers
// outlive the registration. Handlers: any class with such a member.
template <class Handlers>
void AddElementHandler(CSkinParser& parser, char const* tag,
                       bool (Handlers::*handler)(Containers::IConstNamedAttributes const&), Handlers& handlers)
{
    parser.RegisterOpenElementHandler(
        tag, std::make_unique<Core::TArgReturnCommand<Handlers, bool, Containers::IConstNamedAttributes const&>>(
                 handler, &handlers));
}

// The same for the close-element handler of tag.
template <class Handlers>
void AddCloseElementHandler(CSkinParser& parser, char const* tag, bool (Handlers::*handler)(), Handlers& handlers)
{
    parser.RegisterCloseElementHandler(tag, std::make_unique<Core::TReturnCommand<Handlers, bool>>(handler, &handlers));
}

// AddElementHandler on the factory's parser.
template <class Handlers>
void RegisterElementHandler(CSkinModelFactory& factory, char const* tag,
                            bool (Handlers::*handler)(Containers::IConstNamedAttributes const&), Handlers& handlers)
{
    AddElementHandler(factory.GetParser(), tag, handler, handlers);
}

// The element's "id", or null after logging the message as an error when it is absent or
// empty.
char const* ReadElementIdentifier(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                                  char const* message);
// Logs the text as an error in the factory's report.
void LogElementError(CSkinModelFactory& factory, char const* text);
}
