#include "Vela/DataModel/GUIWidgets/CParamKnobGraphics.h"

#include "Vela/DataModel/Controls/IParamViewer.h"

#include <algorithm>

namespace Vela::DataModel::GUIWidgets
{
CParamKnobGraphics::CParamKnobGraphics(Controls::IParamViewer& viewer,
                                       Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_Viewer(viewer)
    , m_State(state)
{
    m_Strips.GetCatalog().SetCount(kStripCount);
    m_Viewer.GetPositionChangedEventProvider().AddCommand(&m_UpdateCommand);
    m_State.GetValueChangedEventProvider().AddCommand(&m_UpdateCommand);
    m_Strips.GetRedrawEvent().AddCommand(&m_RedrawForwarder);
    UpdateFrame();
}

CParamKnobGraphics::~CParamKnobGraphics()
{
    m_Viewer.GetPositionChangedEventProvider().RemoveCommand(&m_UpdateCommand);
    m_State.GetValueChangedEventProvider().RemoveCommand(&m_UpdateCommand);
    m_Strips.GetRedrawEvent().RemoveCommand(&m_RedrawForwarder);
}

void CParamKnobGraphics::SetImagesCount(int count)
{
    m_Strips.GetCatalog().SetCount(kStripCount);
    m_Viewer.SetStepsCount(count);
    m_FrameCount = std::max(count, 1);
    m_Strips.SetFrameCount(count);
    // The position may not move with the new count while the frame that shows it does.
    UpdateFrame();
}

void CParamKnobGraphics::SetImageOrientation(int orientation)
{
    m_Strips.SetVertical(orientation != 0);
}

void CParamKnobGraphics::SetImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask)
{
    if (state >= 0 && state < kStripCount)
        m_Strips.GetCatalog().SetImage(state, image, mask);
}

void CParamKnobGraphics::SetAlphaImage(int state, Graphics::ISharedImage const& image,
                                       Graphics::ISharedBitmap const* mask, unsigned char opacity)
{
    if (state >= 0 && state < kStripCount)
        m_Strips.GetCatalog().SetAlphaImage(state, image, mask, opacity);
}

void CParamKnobGraphics::FitSizeToImages()
{
    m_Strips.FitSizeToImages();
    SetSize(m_Strips.GetSize());
}

void CParamKnobGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
    m_Strips.Draw(surface, region);
}

bool CParamKnobGraphics::HitTest(Core::C2DPoint point)
{
    return m_Strips.HitTest(point);
}

bool CParamKnobGraphics::IsTransparent()
{
    return m_Strips.IsTransparent();
}

void CParamKnobGraphics::SetSize(Core::C2DSize size)
{
    m_Strips.SetSize(size);
    C2DGraphicsBase::SetSize(size);
}

void CParamKnobGraphics::UpdateFrame()
{
    double const frame = (m_FrameCount - 1) * m_Viewer.GetPosition() + 0.5;
    m_Strips.SetCurrentFrame(static_cast<int>(frame));
    m_Strips.SetCurrentImage(m_State.GetValue());
}
}
