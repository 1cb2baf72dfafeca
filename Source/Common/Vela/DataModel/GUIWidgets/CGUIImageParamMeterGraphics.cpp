#include "Vela/DataModel/GUIWidgets/CGUIImageParamMeterGraphics.h"

#include "Vela/DataModel/Controls/IParamViewer.h"

#include <algorithm>

namespace Vela::DataModel::GUIWidgets
{
CGUIImageParamMeterGraphics::CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer,
                                                         Core::TIConstValue<InactiveWidget::EStateValue>& state)
    : m_Viewer(viewer)
    , m_State(state)
{
    m_Strips.GetCatalog().SetCount(kStripCount);
    m_Strips.SetFrameCount(m_FrameCount);
    m_Viewer.GetPositionChangedEventProvider().AddCommand(&m_UpdateCommand);
    m_State.GetValueChangedEventProvider().AddCommand(&m_UpdateCommand);
    m_Strips.GetRedrawEvent().AddCommand(&m_RedrawForwarder);
    UpdateFrame();
}

CGUIImageParamMeterGraphics::~CGUIImageParamMeterGraphics()
{
    m_Viewer.GetPositionChangedEventProvider().RemoveCommand(&m_UpdateCommand);
    m_State.GetValueChangedEventProvider().RemoveCommand(&m_UpdateCommand);
    m_Strips.GetRedrawEvent().RemoveCommand(&m_RedrawForwarder);
}

void CGUIImageParamMeterGraphics::SetImagesCount(int count)
{
    // Only the two strips are ever drawn: a catalog sized by the count would ask a skin's
    // large count for memory it never uses.
    m_Strips.GetCatalog().SetCount(kStripCount);
    m_Viewer.SetStepsCount(count);
    m_FrameCount = std::max(count, 1);
    m_Strips.SetFrameCount(count);
    UpdateFrame();
}

void CGUIImageParamMeterGraphics::SetImageOrientation(int orientation)
{
    m_Strips.SetVertical(orientation != 0);
}

void CGUIImageParamMeterGraphics::SetImage(int state, Graphics::ISharedImage const& image,
                                           Graphics::ISharedBitmap const* mask)
{
    if (state >= 0 && state < kStripCount)
        m_Strips.GetCatalog().SetImage(state, image, mask);
}

void CGUIImageParamMeterGraphics::SetAlphaImage(int state, Graphics::ISharedImage const& image,
                                                Graphics::ISharedBitmap const* mask, unsigned char opacity)
{
    if (state >= 0 && state < kStripCount)
        m_Strips.GetCatalog().SetAlphaImage(state, image, mask, opacity);
}

void CGUIImageParamMeterGraphics::FitSizeToImages()
{
    m_Strips.FitSizeToImages();
    SetSize(m_Strips.GetSize());
}

void CGUIImageParamMeterGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
    m_Strips.Draw(surface, region);
}

bool CGUIImageParamMeterGraphics::HitTest(Core::C2DPoint point)
{
    return m_Strips.HitTest(point);
}

bool CGUIImageParamMeterGraphics::IsTransparent()
{
    return m_Strips.IsTransparent();
}

void CGUIImageParamMeterGraphics::SetSize(Core::C2DSize size)
{
    C2DGraphicsBase::SetSize(size);
    m_Strips.SetSize(size);
}

void CGUIImageParamMeterGraphics::UpdateFrame()
{
    double const frame = (m_FrameCount - 1) * m_Viewer.GetPosition() + 0.5;
    m_Strips.SetCurrentFrame(static_cast<int>(frame));
    m_Strips.SetCurrentImage(m_State.GetValue());
}
}
