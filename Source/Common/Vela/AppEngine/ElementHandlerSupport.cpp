#include "Vela/AppEngine/ElementHandlerSupport.h"

namespace Vela::AppEngine
{
char const* ReadElementIdentifier(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                                  char const* message)
{
    char const* const identifier = attributes.GetValue("id");
    if (identifier != nullptr && *identifier != '\0')
        return identifier;
    factory.LogMessage(Core::IMessageLog::kError, message);
    return nullptr;
}
}
