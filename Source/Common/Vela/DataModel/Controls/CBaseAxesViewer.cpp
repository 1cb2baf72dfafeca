#include "Vela/DataModel/Controls/CBaseAxesViewer.h"

namespace Vela::DataModel::Controls
{
Core::IEventProvider& CBaseAxesViewer::GetViewChangedEventProvider()
{
    return m_ViewChanged;
}

Core::IEventProvider& CBaseAxesViewer::GetConfigChangedEventProvider()
{
    return m_ConfigChanged;
}

Core::IEventProvider& CBaseAxesViewer::GetZoomChangedEventProvider()
{
    return m_ZoomChanged;
}

Core::IEventProvider& CBaseAxesViewer::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CBaseAxesViewer::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

void CBaseAxesViewer::Update()
{
    m_ViewChanged.Notify();
}

void CBaseAxesViewer::WatchAxis(CParamViewerConfig& config)
{
    config.GetConfigChangedEventProvider().AddCommand(&m_ConfigListener);
    config.GetZoomChangedEventProvider().AddCommand(&m_ZoomListener);
}

void CBaseAxesViewer::UnwatchAxis(CParamViewerConfig& config)
{
    config.GetConfigChangedEventProvider().RemoveCommand(&m_ConfigListener);
    config.GetZoomChangedEventProvider().RemoveCommand(&m_ZoomListener);
}

void CBaseAxesViewer::WatchObject(Core::IValueChangedEventProvider& value, Core::IConstCapture& capture)
{
    value.GetValueChangedEventProvider().AddCommand(&m_ValueListener);
    capture.GetBeginCaptureEventProvider().AddCommand(&m_BeginListener);
    capture.GetEndCaptureEventProvider().AddCommand(&m_EndListener);
}

void CBaseAxesViewer::UnwatchObject(Core::IValueChangedEventProvider& value, Core::IConstCapture& capture)
{
    value.GetValueChangedEventProvider().RemoveCommand(&m_ValueListener);
    capture.GetBeginCaptureEventProvider().RemoveCommand(&m_BeginListener);
    capture.GetEndCaptureEventProvider().RemoveCommand(&m_EndListener);
}

void CBaseAxesViewer::NotifyConfigChanged()
{
    m_ConfigChanged.Notify();
    m_ViewChanged.Notify();
}
}
