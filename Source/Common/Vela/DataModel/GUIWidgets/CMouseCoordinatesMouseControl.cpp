#include "Vela/DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/Graphics/IConst2DSize.h"

namespace Vela::DataModel::GUIWidgets
{
CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* next,
                                                             Graphics::IConst2DSize const& sizeSource,
                                                             Controls::IParamControl& x, Controls::IParamControl& y)
    : CMouseTarget(next)
    , m_SizeSource(sizeSource)
    , m_X(x)
    , m_Y(y)
{
}

CMouseCoordinatesMouseControl::~CMouseCoordinatesMouseControl() = default;

void CMouseCoordinatesMouseControl::OnMouseMove(GUI::IMouseEvent const& event)
{
    Core::C2DSize const size = m_SizeSource.GetSize();
    int const width = size.GetWidth();
    int const height = size.GetHeight();
    Core::C2DPoint const point = event.GetPosition();
    if (point.GetX() >= 0 && point.GetY() >= 0 && point.GetX() < width && point.GetY() < height)
    {
        if (width > 1)
            m_X.SetPosition(static_cast<double>(point.GetX()) / (width - 1));
        if (height > 1)
            m_Y.SetPosition(static_cast<double>(height - 1 - point.GetY()) / (height - 1));
    }
    CMouseTarget::OnMouseMove(event);
}
}
