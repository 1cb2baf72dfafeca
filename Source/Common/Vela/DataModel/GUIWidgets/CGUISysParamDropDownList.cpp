/*
 * Maps between the parameter's position and the item index: a position change runs Invalidate,
 * which selects the item, and a chosen item reaches WriteItem within the gesture begun before it.
 */
#include "Vela/DataModel/GUIWidgets/CGUISysParamDropDownList.h"

namespace Vela::DataModel::GUIWidgets
{
CGUISysParamDropDownList::CGUISysParamDropDownList(Controls::CParamObject& param)
    : m_Control(param)
{
    m_InvalidateSubscription.Subscribe(&m_Control.GetPositionChangedEventProvider(), &m_InvalidateCommand);
}

void CGUISysParamDropDownList::Invalidate()
{
    int const count = GetItemsCount();
    // Halves round up: with 4 items, position 0.5 gives 3 × 0.5 + 0.5 = 2, the third item.
    if (count > 0)
        SelectItem(static_cast<int>((count - 1) * m_Control.GetPosition() + 0.5));
    CDropDownListWidgetBase::Invalidate();
}

void CGUISysParamDropDownList::WriteItem(int index)
{
    int const count = GetItemsCount();
    // A single item stands for the start of the range: index / (count - 1) would be 0 / 0.
    if (count == 1)
        m_Control.SetPosition(0.0);
    else if (count > 1)
        m_Control.SetPosition(static_cast<double>(index) / static_cast<double>(count - 1));
    m_Control.EndCapture();
}
}
