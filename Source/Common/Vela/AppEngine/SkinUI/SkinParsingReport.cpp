#include "Vela/AppEngine/SkinUI/SkinParsingReport.h"

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/IWidget.h"

namespace Vela::AppEngine
{
namespace
{
// The GUI's modal boxes, shown over the parent's view.
class CGUIBoxes final : public ISkinReportBoxes
{
public:
    void ShowErrorMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title) override
    {
        Vela::GUI::ShowErrorMessageBox(GetView(parent), message, title);
    }
    void ShowWarningMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title) override
    {
        Vela::GUI::ShowWarningMessageBox(GetView(parent), message, title);
    }
    void ShowInformationMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title) override
    {
        Vela::GUI::ShowInformationMessageBox(GetView(parent), message, title);
    }

private:
    static Platform::ObjC::Object* GetView(Vela::GUI::IWidget const* parent)
    {
        return parent != nullptr ? parent->GetNativeView() : nullptr;
    }
};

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
        if (prefix == nullptr)
            continue;
        text.Append("\n- ", false);
        text.Append(prefix, false);
        text.Append(record.text, false);
    }
    return text;
}
}

ISkinReportBoxes& GetSkinReportBoxes()
{
    static CGUIBoxes s_Boxes;
    return s_Boxes;
}

void ShowSkinParsingReport(Vela::CoreUtilities::CMemMessageLog& log, Vela::GUI::IWidget* parent,
                           bool const showWarnings, bool const showInformation)
{
    ShowSkinParsingReport(log, parent, showWarnings, showInformation, GetSkinReportBoxes());
}

void ShowSkinParsingReport(Vela::CoreUtilities::CMemMessageLog& log, Vela::GUI::IWidget* parent,
                           bool const showWarnings, bool const showInformation, ISkinReportBoxes& boxes)
{
    using Vela::Core::IMessageLog;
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
    if (showWarnings && log.GetMessagesCountByType(IMessageLog::kWarning) > 0)
    {
        Vela::Core::CCharString const text = ListRecords(
            log, "There were warnings while parsing the skin:",
            [&](unsigned type) { return type == IMessageLog::kWarning ? warningPrefix : informationPrefix; });
        boxes.ShowWarningMessageBox(parent, text.GetString(), "Skin Parsing Warning");
        return;
    }
    log.AddMessage(IMessageLog::kInformation, "Skin parsing successful", 0);
    if (!showInformation)
        return;
    Vela::Core::CCharString const text =
        ListRecords(log, "Information logged during skin parsing:",
                    [](unsigned type) { return type == IMessageLog::kInformation ? "" : nullptr; });
    boxes.ShowInformationMessageBox(parent, text.GetString(), "Skin Parsing Info");
}
}
