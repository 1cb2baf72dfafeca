/*
 * Shows each report in a message box holder of its own, so that a new report does not replace one
 * still open. Holders of closed boxes are dropped only when the next report arrives.
 */
#include "Vela/AppEngine/SkinUI/CSkinReportBoxes.h"

#include "Vela/GUI/IWidget.h"

namespace Vela::AppEngine
{
namespace
{
Platform::ObjC::Object* GetView(Vela::GUI::IWidget const* parent)
{
    return parent != nullptr ? parent->GetNativeView() : nullptr;
}
}

void CSkinReportBoxes::ShowErrorMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title)
{
    TakeHolder().BeginError(GetView(parent), message, title);
}

void CSkinReportBoxes::ShowWarningMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title)
{
    TakeHolder().BeginWarning(GetView(parent), message, title);
}

void CSkinReportBoxes::ShowInformationMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title)
{
    TakeHolder().BeginInformation(GetView(parent), message, title);
}

GUI::COwnedMessageBox& CSkinReportBoxes::TakeHolder()
{
    // Only closed boxes are removed, and removing from a list leaves the references to the other
    // holders valid.
    m_Boxes.remove_if([](GUI::COwnedMessageBox const& box) { return !box.IsOpen(); });
    return m_Boxes.emplace_back();
}
}
