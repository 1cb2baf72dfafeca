#include "Vela/DataModel/GUIWidgets/CDropDownListButtonAction.h"

#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"
#include "Vela/GUI/MacOSX/OSXWidgetUtils.h"

#include <memory>

namespace Vela::DataModel::GUIWidgets
{
CDropDownListButtonAction::CDropDownListButtonAction(Controls::CParamObject& param)
    : m_Control(param)
    , m_TextViewer(m_Value)
{
}

void CDropDownListButtonAction::Execute()
{
    GUI::IWidget* const host = m_Widget != nullptr ? m_Widget->GetHostWidget() : nullptr;
    if (host == nullptr)
        return;
    int const count = m_Control.GetZoomedStepsCount();
    if (count <= 0 || count > kMaxItemsCount)
        return;
    GUI::CPopupMenu menu;
    m_Value.GetWritableInfo().CopyFrom(m_Control.GetParamInfo());
    double const last = count - 1;
    for (int index = 0; index < count; ++index)
    {
        m_Value.SetValue(m_Control.PositionToValue(index == 0 ? 0.0 : index / last));
        auto item = std::make_unique<Objects::CAction>(nullptr, false);
        item->GetWritableInfo().SetName(m_TextViewer.GetValue());
        menu.AddAction(item.release(), true);
    }
    menu.SetItemChecked(static_cast<int>(m_Control.GetPosition() * last + 0.5), true);
    m_Control.BeginCapture();
    Core::C2DSize const size = m_Widget->GetSize();
    Core::C2DPoint centre = m_Widget->GetPositionInWindow();
    centre += Core::C2DVector(size.GetWidth() / 2, size.GetHeight() / 2);
    GUI::ConvertWidgetPointToScreen(*host, centre);
    int const chosen = menu.Popup(host, centre);
    // A single step is position 0; its quotient would be 0 / 0.
    if (chosen >= 0)
        m_Control.SetPosition(count > 1 ? chosen / last : 0.0);
    m_Control.EndCapture();
}
}
