#include "Vela/AppEngine/ElementHandlerSupport.h"

namespace Vela::AppEngine
{
char const* ReadElementIdentifier(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                                  char const* message)
{
    char const* const identifier = attributes.GetValue("id");
    if (identifier != nullptr && *identifier != '\0')
        return identifier;
    LogElementError(factory, message);
    return nullptr;
}

void LogElementError(CSkinModelFactory& factory, char const* text)
{
    factory.LogMessage(Core::IMessageLog::kError, text);
}
}
