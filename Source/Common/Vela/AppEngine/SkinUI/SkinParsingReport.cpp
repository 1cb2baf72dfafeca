/*
 * Turns the log of a skin load into at most one message box, picked by the most serious type of
 * record found that the caller's switches let through. Each switch becomes a prefix, null when
 * off, and the listing leaves out records whose prefix is null. The log is only read, except when
 * neither the error nor the warning box applies: then a success line is added to it.
 */
#include "Vela/AppEngine/SkinUI/SkinParsingReport.h"

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Core/IMessageLog.h"

namespace Vela::AppEngine
{
namespace
{
// The introduction, then "\n- ", the prefix and the text of every record that prefixOf
// gives a prefix for (null: not listed).
template <class PrefixOf>
Vela::Core::CCharString ListRecords(Vela::CoreUtilities::CMemMessageLog const& log, char const* introduction,
                                    PrefixOf prefixOf)
{
    Vela::Core::CCharString text(introduction);
    Vela::CoreUtilities::CMemMessageLog::CMessages const& records = log.GetMessages();
    for (int i = 0; i < records.GetCount(); ++i)
    {
        Vela::CoreUtilities::CMemMessageLog::CMessage const& record = records.GetData()[i];
        char const* const prefix = prefixOf(record.type);
        // Null and empty differ here: an empty prefix still lists the record, which the
        // information box relies on.
        if (prefix == nullptr)
            continue;
        text.Append("\n- ", false);
        text.Append(prefix, false);
        text.Append(record.text, false);
    }
    return text;
}
}

void ShowSkinParsingReport(Vela::CoreUtilities::CMemMessageLog& log, Vela::GUI::IWidget* parent,
                           bool const showWarnings, bool const showInformation, ISkinReportBoxes& boxes)
{
    using Vela::Core::IMessageLog;
    // These filter the error box too: with showWarnings false, a log of one error and two warnings
    // lists the error alone.
    char const* const warningPrefix = showWarnings ? "warning: " : nullptr;
    char const* const informationPrefix = showInformation ? "info: " : nullptr;
    if (log.GetMessagesCountByType(IMessageLog::kError) > 0)
    {
        Vela::Core::CCharString const text = ListRecords(log, "There were errors while parsing the skin:",
                                                         [&](unsigned type)
                                                         {
                                                             return type == IMessageLog::kError     ? "error: "
                                                                    : type == IMessageLog::kWarning ? warningPrefix
                                                                                                    : informationPrefix;
                                                         });
        boxes.ShowErrorMessageBox(parent, text.GetString(), "Skin Parsing Error");
        return;
    }
    // Errors have returned above, so the listing below needs no case for them. With showWarnings
    // false, a log holding warnings goes on to the success path.
    if (showWarnings && log.GetMessagesCountByType(IMessageLog::kWarning) > 0)
    {
        Vela::Core::CCharString const text = ListRecords(
            log, "There were warnings while parsing the skin:",
            [&](unsigned type) { return type == IMessageLog::kWarning ? warningPrefix : informationPrefix; });
        boxes.ShowWarningMessageBox(parent, text.GetString(), "Skin Parsing Warning");
        return;
    }
    // Added before the switch is tested, so the log gets it even when no box is shown, and before
    // the listing, so the box can include it.
    log.AddMessage(IMessageLog::kInformation, "Skin parsing successful", 0);
    if (!showInformation)
        return;
    // Warnings that were not asked for can still be in the log here; the null prefix keeps them
    // out of the box.
    Vela::Core::CCharString const text =
        ListRecords(log, "Information logged during skin parsing:",
                    [](unsigned type) { return type == IMessageLog::kInformation ? "" : nullptr; });
    boxes.ShowInformationMessageBox(parent, text.GetString(), "Skin Parsing Info");
}
}
