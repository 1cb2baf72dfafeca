/*
 * Shows a replaceable curve through two axis configurations, one for each direction. Changes of
 * either axis or of the curve arrive through the base class's listeners. Reads of the curve, its
 * value and its captured state go to the connected object directly.
 */
#include "Vela/DataModel/Controls/CCurveViewer.h"

namespace Vela::DataModel::Controls
{
CCurveViewer::CCurveViewer(CConstCurveObject& curve)
    : m_Curve(&curve)
    , m_XAxisConfig(curve.GetInfo().GetXAxisInfo())
    , m_YAxisConfig(curve.GetInfo().GetYAxisInfo())
{
    // Watched once, here: Connect keeps both configuration objects and changes just the
    // descriptions they view.
    WatchAxis(m_XAxisConfig);
    WatchAxis(m_YAxisConfig);
    Connect(curve);
}

bool CCurveViewer::IsCaptured() const
{
    return m_Curve->IsCaptured();
}

void CCurveViewer::SetVertical(bool vertical)
{
    if (vertical == m_Vertical)
        return;
    m_Vertical = vertical;
    NotifyConfigChanged();
}

bool CCurveViewer::IsVertical() const
{
    return m_Vertical;
}

CParamViewerConfig& CCurveViewer::GetXAxisConfig()
{
    return m_XAxisConfig;
}

IParamViewerConfig& CCurveViewer::GetXAxisConfigBase()
{
    return m_XAxisConfig;
}

CParamViewerConfig& CCurveViewer::GetYAxisConfig()
{
    return m_YAxisConfig;
}

IParamViewerConfig& CCurveViewer::GetYAxisConfigBase()
{
    return m_YAxisConfig;
}

CConstCurveObject& CCurveViewer::GetCurve()
{
    return *m_Curve;
}

double CCurveViewer::GetCurvePosition(double xPosition, bool clamp) const
{
    // The position becomes an x value, the curve gives y for it, and the y axis turns that into a
    // position; both axes' zoom, steps and direction thus take part.
    double const x = m_XAxisConfig.PositionToValue(xPosition);
    return m_YAxisConfig.ValueToPosition(m_Curve->GetValue().Evaluate(x), clamp);
}

void CCurveViewer::ResetStepsCounts()
{
    m_XAxisConfig.ResetStepsCount();
    m_YAxisConfig.ResetStepsCount();
}

void CCurveViewer::Connect(CConstCurveObject& curve)
{
    // Set first, since the SetParamInfo calls below notify listeners that may read the curve.
    m_Curve = &curve;
    WatchObject(curve, curve);
    m_XAxisConfig.SetParamInfo(curve.GetInfo().GetXAxisInfo());
    m_YAxisConfig.SetParamInfo(curve.GetInfo().GetYAxisInfo());
}
}
