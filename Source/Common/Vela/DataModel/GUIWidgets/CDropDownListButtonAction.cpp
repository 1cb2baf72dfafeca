/*
 * Lets the user pick a parameter's step from a pop-up menu. Execute writes each step's text
 * through a private value, opens the menu and returns; OnMenuClosed later writes the choice. The
 * capture begun in Execute is ended there, on the failure path too.
 */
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

CDropDownListButtonAction::~CDropDownListButtonAction()
{
    if (m_Menu != nullptr)
        m_Menu->Cancel();
}

void CDropDownListButtonAction::Execute()
{
    GUI::IWidget* const host = m_Widget != nullptr ? m_Widget->GetHostWidget() : nullptr;
    if (host == nullptr || (m_Menu != nullptr && m_Menu->IsOpen()))
        return;
    int const count = m_Control.GetZoomedStepsCount();
    if (count <= 0 || count > kMaxItemsCount)
        return;
    auto const menu = std::make_shared<GUI::CPopupMenu>();
    // The description is copied before any value is set, so the texts follow the parameter's own
    // while the parameter itself stays untouched.
    m_Value.GetWritableInfo().CopyFrom(m_Control.GetParamInfo());
    double const last = count - 1;
    for (int index = 0; index < count; ++index)
    {
        m_Value.SetValue(m_Control.PositionToValue(index == 0 ? 0.0 : index / last));
        auto item = std::make_unique<Objects::CAction>(nullptr, false);
        item->GetWritableInfo().SetName(m_TextViewer.GetValue());
        menu->AddAction(item.release(), true);
    }
    // Adding 0.5 rounds to the nearest step: position 0.74 of 5 steps gives 3.46, so item 3 is
    // ticked.
    menu->SetItemChecked(static_cast<int>(m_Control.GetPosition() * last + 0.5), true);
    m_Control.BeginCapture();
    Core::C2DSize const size = m_Widget->GetSize();
    Core::C2DPoint centre = m_Widget->GetPositionInWindow();
    centre += Core::C2DVector(size.GetWidth() / 2, size.GetHeight() / 2);
    GUI::ConvertWidgetPointToScreen(*host, centre);
    m_Menu = menu;
    // The destructor cancels an open menu, whose callback then still finds this action.
    if (!GUI::CPopupMenu::ShowAsync(menu, host, centre, [this, count](int chosen) { OnMenuClosed(chosen, count); }))
        OnMenuClosed(-1, count);
}

void CDropDownListButtonAction::OnMenuClosed(int chosen, int count)
{
    m_Menu.reset();
    // A single step is position 0; its quotient would be 0 / 0.
    if (chosen >= 0)
        m_Control.SetPosition(count > 1 ? chosen / double(count - 1) : 0.0);
    m_Control.EndCapture();
}
}
