/*
 * Draws a thumb picture whose place is worked out anew from two parameter positions, the drawer's
 * size and the margins whenever it is needed. The subscriptions made in the constructor drive it:
 * a move or resize goes to OnThumbMoved, which repaints the old and the new rectangle, while a
 * state change repaints without moving anything. GetThumbPosition is shared by drawing, hit
 * testing and invalidation, so the three agree on where the thumb lies.
 */
#include "Vela/DataModel/GUIWidgets/CImageJoystickGraphics.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/Graphics/ISimple2DRegion.h"

namespace Vela::DataModel::GUIWidgets
{
CImageJoystickGraphics::CImageJoystickGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state,
                                               Controls::IParamViewer& x, Controls::IParamViewer& y)
    : m_State(state)
    , m_X(x)
    , m_Y(y)
{
    m_Subscriptions.emplace_back(&m_X.GetPositionChangedEventProvider(), &m_MoveCommand);
    m_Subscriptions.emplace_back(&m_Y.GetPositionChangedEventProvider(), &m_MoveCommand);
    // A resize moves the thumb too, because the travel is derived from the size.
    m_Subscriptions.emplace_back(&GetSizeChangedEvent(), &m_MoveCommand);
    m_Subscriptions.emplace_back(&m_State.GetValueChangedEventProvider(), &m_RedrawCommand);
    // OnThumbMoved needs a starting place to repaint on the first move.
    m_LastThumbPosition = GetThumbPosition();
}

void CImageJoystickGraphics::SetThumbImage(int state, Graphics::ISharedImage const& image,
                                           Graphics::ISharedBitmap const* mask)
{
    m_Thumbs.SetImage(state, image, mask);
}

void CImageJoystickGraphics::SetThumbAlphaImage(int state, Graphics::ISharedImage const& image,
                                                Graphics::ISharedBitmap const* mask, unsigned char opacity)
{
    m_Thumbs.SetAlphaImage(state, image, mask, opacity);
}

void CImageJoystickGraphics::SetMargin(int& margin, int pixels)
{
    if (pixels == margin)
        return;
    margin = pixels;
    // Listeners already read the new margin here, since it is stored before they are told.
    m_MarginsChangedEvent.Notify();
    Invalidate();
    // The next move must repaint where the thumb is now drawn, not where it was before.
    m_LastThumbPosition = GetThumbPosition();
}

Core::C2DSize CImageJoystickGraphics::GetThumbSize() const
{
    return m_Thumbs.GetElementSize(PushableWidget::kNormal);
}

Core::C2DPoint CImageJoystickGraphics::GetThumbPosition() const
{
    // With width 100, margin 10, a thumb 21 wide and X at 0.5, the travel is 80 and x is 10 - 10 +
    // 40 = 40.
    Core::C2DSize const thumb = GetThumbSize();
    double const travelX = GetTravelWidth();
    double const travelY = GetTravelHeight();
    // The thumb's centre (its halves rounded toward zero) sits on the point of the values.
    int const x = m_HMargin - thumb.GetWidth() / 2 + static_cast<int>(travelX * m_X.GetPosition() + 0.5);
    // Pixel rows grow downwards, so 1 - Y puts the value 1 at the top margin.
    int const y = m_VMargin - thumb.GetHeight() / 2 + static_cast<int>(travelY * (1.0 - m_Y.GetPosition()) + 0.5);
    return {x, y};
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
    Core::C2DRectangle const thumb(GetThumbPosition(), GetThumbSize());
    Core::C2DRectangle const area = region != nullptr ? region->GetIntersectionBounds(thumb) : thumb;
    if (area.GetWidth() <= 0 || area.GetHeight() <= 0)
        return;
    Core::C2DRectangle source = area;
    // The source counts from the picture's corner: a thumb at x 40 clipped to start at 45 is read
    // from column 5.
    source.Offset(Core::C2DVector(-thumb.GetX(), -thumb.GetY()));
    m_Thumbs.DrawElement(m_State.GetValue(), surface, source, area.GetPosition());
}

bool CImageJoystickGraphics::HitTest(Core::C2DPoint point)
{
    return m_Thumbs.HitTestElement(m_State.GetValue(), point, GetThumbPosition(), Graphics::kImageHitThreshold);
}

void CImageJoystickGraphics::OnThumbMoved()
{
    Core::C2DPoint const position = GetThumbPosition();
    // The old rectangle has to be repainted as well, or the thumb would leave its picture behind.
    InvalidateRect({m_LastThumbPosition, GetThumbSize()});
    InvalidateRect({position, GetThumbSize()});
    m_LastThumbPosition = position;
}
}
