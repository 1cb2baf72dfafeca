/*
 * Keeps the colours and sampling settings of a colour map and reports when its zoomed extent may
 * have changed. Size and zoom changes run one command, which fires one event without values;
 * listeners then ask for the extra pixels, worked out on each call from the current size and zoom.
 */
#include "Vela/DataModel/GUIWidgets/CColorMapDrawerBase.h"

#include "Vela/DataModel/Controls/IAxesViewer.h"
#include "Vela/DataModel/Controls/IParamViewerConfig.h"

#include <cmath>

namespace Vela::DataModel::GUIWidgets
{
CColorMapDrawerBase::CColorMapDrawerBase(Controls::IAxesViewer& viewer, Controls::IParamViewerConfig const& xAxis,
                                         Controls::IParamViewerConfig const& yAxis)
    : m_Viewer(viewer)
    , m_XAxis(xAxis)
    , m_YAxis(yAxis)
{
    m_Subscriptions.emplace_back(&GetSizeChangedEvent(), &m_ExtraPixelsCommand);
    m_Subscriptions.emplace_back(&m_Viewer.GetZoomChangedEventProvider(), &m_ExtraPixelsCommand);
}

bool CColorMapDrawerBase::HitTest(Core::C2DPoint)
{
    return true;
}

bool CColorMapDrawerBase::IsTransparent()
{
    return false;
}

void CColorMapDrawerBase::SetLowColor(unsigned char red, unsigned char green, unsigned char blue)
{
    m_ColorRange.SetStartColor(red, green, blue);
}

void CColorMapDrawerBase::SetHighColor(unsigned char red, unsigned char green, unsigned char blue)
{
    m_ColorRange.SetEndColor(red, green, blue);
}

void CColorMapDrawerBase::SetSampleRate(float sampleRate)
{
    if (!std::isnan(sampleRate))
        m_SampleRate = sampleRate;
}

void CColorMapDrawerBase::SetAntiAlias(bool antiAlias)
{
    m_AntiAlias = antiAlias;
}

double CColorMapDrawerBase::GetXExtraPixels() const
{
    // Nothing extends beyond the drawer at zoom 1; a width of 200 at zoom 2.5 gives 300 extra
    // pixels.
    return GetSize().GetWidth() * (m_XAxis.GetZoom() - 1.0);
}

double CColorMapDrawerBase::GetYExtraPixels() const
{
    return GetSize().GetHeight() * (m_YAxis.GetZoom() - 1.0);
}

void CColorMapDrawerBase::NotifyExtraPixelsChanged()
{
    // Fires without comparing old and new values, so a change of height alone also reaches
    // listeners interested in the width.
    m_ExtraPixelsChangedEvent.Notify();
}
}
