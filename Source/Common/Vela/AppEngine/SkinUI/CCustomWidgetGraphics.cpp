/*
 * Passes drawing, hit tests and sizes on to whatever graphics the custom widget returns at that
 * moment: each call asks the widget again and keeps no pointer to them.
 */
#include "Vela/AppEngine/SkinUI/CCustomWidgetGraphics.h"

#include "Vela/AppEngine/SkinUI/ICustomWidget.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <algorithm>

namespace Vela::AppEngine
{
CCustomWidgetGraphics::CCustomWidgetGraphics(ICustomWidget* widget)
    : m_Widget(widget)
{
}

CCustomWidgetGraphics::~CCustomWidgetGraphics() = default;

ICustomWidgetGraphics* CCustomWidgetGraphics::GetCustomGraphics() const
{
    return m_Widget != nullptr ? m_Widget->GetGraphics() : nullptr;
}

void CCustomWidgetGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    if (ICustomWidgetGraphics* const graphics = GetCustomGraphics())
        graphics->Draw(surface.GetNativeContext());
}

bool CCustomWidgetGraphics::HitTest(Core::C2DPoint point)
{
    ICustomWidgetGraphics* const graphics = GetCustomGraphics();
    return graphics != nullptr && graphics->HitTest(point.GetX(), point.GetY());
}

bool CCustomWidgetGraphics::IsTransparent()
{
    ICustomWidgetGraphics* const graphics = GetCustomGraphics();
    return graphics == nullptr || graphics->IsTransparent();
}

void CCustomWidgetGraphics::SetSize(Core::C2DSize size)
{
    if (ICustomWidgetGraphics* const graphics = GetCustomGraphics())
    {
        // A size of (-1, 20) reaches the graphics as width 0 and height 20.
        graphics->SetWidth(std::max(size.GetWidth(), 0));
        graphics->SetHeight(std::max(size.GetHeight(), 0));
    }
    // The base gets the size as it came in, and after the graphics, so they already have both
    // sides when it acts on a change.
    C2DGraphicsBase::SetSize(size);
}
}
