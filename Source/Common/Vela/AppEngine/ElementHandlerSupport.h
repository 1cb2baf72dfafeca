#pragma once

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/Core/Containers/INamedAttributes.h"
#include "Vela/Core/TArgReturnCommand.h"

#include <memory>

// What the model factory's element-handler classes share: registering a member handler on the
// factory's parser and reading an element's own identifier.
// Thread: the one that runs the factory's passes; no lock.
namespace Vela::AppEngine
{
// Registers handlers.*handler as the open-element handler of tag; the handlers outlive the
// registration. Handlers: any class with such a member.
template <class Handlers>
void RegisterElementHandler(CSkinModelFactory& factory, char const* tag,
                            bool (Handlers::*handler)(Containers::IConstNamedAttributes const&), Handlers& handlers)
{
    factory.GetParser().RegisterOpenElementHandler(
        tag, std::make_unique<Core::TArgReturnCommand<Handlers, bool, Containers::IConstNamedAttributes const&>>(
                 handler, &handlers));
}

// The element's "id", or null after logging the message as an error when it is absent or
// empty.
char const* ReadElementIdentifier(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                                  char const* message);
// Logs the text as an error in the factory's report.
void LogElementError(CSkinModelFactory& factory, char const* text);
}
