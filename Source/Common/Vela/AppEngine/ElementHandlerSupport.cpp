/*
 * Gives element handlers their common attribute reads and error reports. The functions keep no
 * state; those that can fail log through LogElementError and return null, which the caller turns
 * into its own failure.
 */
#include "Vela/AppEngine/ElementHandlerSupport.h"

#include "Vela/Containers/AttributeReaders.h"

#include <string>

namespace Vela::AppEngine
{
bool HasElementIdentifier(Containers::IConstNamedAttributes const& attributes)
{
    char const* const identifier = attributes.GetValue("id");
    return identifier != nullptr && *identifier != '\0';
}

char const* ReadElementIdentifier(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                                  char const* message)
{
    char const* const identifier = attributes.GetValue("id");
    if (identifier != nullptr && *identifier != '\0')
        return identifier;
    // A null message means the caller wants the failure without a report.
    if (message != nullptr)
        LogElementError(factory, message);
    return nullptr;
}

void LogElementError(CSkinModelFactory& factory, char const* text)
{
    factory.LogMessage(Core::IMessageLog::kError, text);
}

bool IsTriggeredOnModify(Containers::IConstNamedAttributes const& attributes)
{
    return Containers::AttributeEquals(attributes, "trigger_condition", "modify");
}

char const* ReadAttributeText(Containers::IConstNamedAttributes const& attributes, char const* name,
                              char const* fallback)
{
    char const* const text = attributes.GetValue(name);
    // Only an absent attribute gets the fallback; one that is present but empty gives "".
    return text != nullptr ? text : fallback;
}

std::string Prefixed(char const* prefix, char const* name)
{
    // A null prefix and "param_id" give "param_id"; the name itself must not be null.
    return std::string(prefix != nullptr ? prefix : "") + name;
}

System::ITimerProvider* RequireTimerProvider(CSkinModelFactory& factory, char const* object)
{
    System::ITimerProvider* const timerProvider = factory.GetModel().GetTimerProvider();
    // The joined text is a temporary that lives until the logging call returns.
    if (timerProvider == nullptr)
        LogElementError(factory,
                        (std::string("Cannot create ") + object + ", the model has no timer provider.").c_str());
    return timerProvider;
}
}
