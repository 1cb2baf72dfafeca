/*
 * Shows one image out of a catalog, using the pushable state's value as the index. Drawing, hit
 * testing and transparency are left to m_Images; a state change selects another image there, and
 * its redraw event is passed on through m_RedrawRelay.
 */
#include "Vela/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_State(state)
{
    // The catalog gets its slots first, since the images are set and selected by state index.
    m_Images.GetCatalog().SetCount(kStateCount);
    m_StateSubscription.Subscribe(&m_State.GetValueChangedEventProvider(), &m_StateCommand);
    m_RedrawSubscription.Subscribe(&m_Images.GetRedrawEvent(), &m_RedrawRelay);
    // The subscription reports later changes only, so the state held now is applied by hand.
    m_Images.SetCurrentImage(m_State.GetValue());
}

void CPushableImageWidgetGraphics::SetImage(int state, Graphics::ISharedImage const& image,
                                            Graphics::ISharedBitmap const* mask)
{
    m_Images.GetCatalog().SetImage(state, image, mask);
}

void CPushableImageWidgetGraphics::SetAlphaImage(int state, Graphics::ISharedImage const& image,
                                                 Graphics::ISharedBitmap const* mask, unsigned char opacity)
{
    m_Images.GetCatalog().SetAlphaImage(state, image, mask, opacity);
}

void CPushableImageWidgetGraphics::FitSizeToImages()
{
    m_Images.FitSizeToImages();
    // This drawer has a size of its own, which the image setters leave alone, so call this once
    // the images are in place.
    SetSize(m_Images.GetSize());
}

void CPushableImageWidgetGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
    m_Images.Draw(surface, region);
}

bool CPushableImageWidgetGraphics::HitTest(Core::C2DPoint point)
{
    return m_Images.HitTest(point);
}

bool CPushableImageWidgetGraphics::IsTransparent()
{
    return m_Images.IsTransparent();
}

void CPushableImageWidgetGraphics::OnStateChanged()
{
    m_Images.SetCurrentImage(m_State.GetValue());
}
}
