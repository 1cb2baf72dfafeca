#pragma once

#include "Vela/AppEngine/SkinUI/SkinParsingReport.h"
#include "Vela/GUI/COwnedMessageBox.h"

#include <list>

namespace Vela::AppEngine
{
// The boxes the product shows for its skin reports: the GUI's message boxes, over the parent's
// view, each returning at once (without a display they write their texts to the standard error
// stream). A report that comes while earlier ones are open shows beside them, as the last
// one's box. The skin window and the builder of later content each own one: the boxes still
// open close as they go.
// Thread: GUI.
class CSkinReportBoxes final : public ISkinReportBoxes
{
public:
    void ShowErrorMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title) override;
    void ShowWarningMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title) override;
    void ShowInformationMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title) override;

private:
    // A holder for one more box; the holders of closed boxes go first.
    GUI::COwnedMessageBox& TakeHolder();

    // A list: the holders stay where they are while their boxes are open.
    std::list<GUI::COwnedMessageBox> m_Boxes;
};
}
