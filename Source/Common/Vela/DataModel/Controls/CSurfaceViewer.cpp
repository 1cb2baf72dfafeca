/*
 * Shows a surface through three axis configurations, each following one axis description of the
 * connected surface. A lookup turns screen positions into x and y values, evaluates the surface
 * there and maps the result back through the z axis.
 */
#include "Vela/DataModel/Controls/CSurfaceViewer.h"

namespace Vela::DataModel::Controls
{
CSurfaceViewer::CSurfaceViewer(CConstSurfaceObject& surface)
    : m_Surface(&surface)
    , m_XAxisConfig(surface.GetInfo().GetXAxisInfo())
    , m_YAxisConfig(surface.GetInfo().GetYAxisInfo())
    , m_ZAxisConfig(surface.GetInfo().GetZAxisInfo())
{
    // The axes are watched once here, since Connect changes what they describe but never replaces
    // them.
    WatchAxis(m_XAxisConfig);
    WatchAxis(m_YAxisConfig);
    WatchAxis(m_ZAxisConfig);
    Connect(surface);
}

bool CSurfaceViewer::IsCaptured() const
{
    return m_Surface->IsCaptured();
}

CParamViewerConfig& CSurfaceViewer::GetXAxisConfig()
{
    return m_XAxisConfig;
}

IParamViewerConfig& CSurfaceViewer::GetXAxisConfigBase()
{
    return m_XAxisConfig;
}

CParamViewerConfig& CSurfaceViewer::GetYAxisConfig()
{
    return m_YAxisConfig;
}

IParamViewerConfig& CSurfaceViewer::GetYAxisConfigBase()
{
    return m_YAxisConfig;
}

CParamViewerConfig& CSurfaceViewer::GetZAxisConfig()
{
    return m_ZAxisConfig;
}

IParamViewerConfig& CSurfaceViewer::GetZAxisConfigBase()
{
    return m_ZAxisConfig;
}

double CSurfaceViewer::GetSurfacePosition(double xPosition, double yPosition, bool clamp) const
{
    // Positions pass through zoom, direction and response to become values, snapped to what each
    // axis parameter can hold, so nearby positions may give the same height.
    double const x = m_XAxisConfig.PositionToValue(xPosition);
    double const y = m_YAxisConfig.PositionToValue(yPosition);
    return m_ZAxisConfig.ValueToPosition(m_Surface->GetValue().Evaluate(x, y), clamp);
}

void CSurfaceViewer::ResetStepsCounts()
{
    m_XAxisConfig.ResetStepsCount();
    m_YAxisConfig.ResetStepsCount();
    m_ZAxisConfig.ResetStepsCount();
}

CConstSurfaceObject& CSurfaceViewer::GetSurface()
{
    return *m_Surface;
}

void CSurfaceViewer::Connect(CConstSurfaceObject& surface)
{
    // Set before the axes notify, so a synchronous handler already reads the new surface. The y
    // and z axes still follow the old descriptions during the x notification, so those must live
    // until this returns.
    m_Surface = &surface;
    WatchObject(surface, surface);
    m_XAxisConfig.SetParamInfo(surface.GetInfo().GetXAxisInfo());
    m_YAxisConfig.SetParamInfo(surface.GetInfo().GetYAxisInfo());
    m_ZAxisConfig.SetParamInfo(surface.GetInfo().GetZAxisInfo());
}
}
