/*
 * Words the error for a failed object lookup and sends it to the dictionary's log, or does nothing
 * without a log.
 */
#include "Vela/AppEngine/FindModelObject.h"

#include <string>

namespace Vela::AppEngine
{
void ReportModelObjectNotFound(ISkinDynamicObjectsDictionary& dictionary, char const* identifier, char const* kindWord)
{
    Core::IMessageLog* const log = dictionary.GetMessageLog();
    if (log == nullptr)
        return;
    // A std::string must not be built from null, so a null identifier becomes empty text.
    std::string text = identifier != nullptr ? identifier : "";
    if (kindWord == nullptr)
        text += ": Unknown identifier (object does not exist).";
    else
        text += std::string(": Unknown ") + kindWord + " identifier (wrong object type).";
    log->AddMessage(Core::IMessageLog::kError, text.c_str(), 0);
}
}
