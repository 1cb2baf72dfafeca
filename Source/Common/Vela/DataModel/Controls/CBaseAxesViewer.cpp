/*
 * Gathers the events of two sources, the axis configurations and the shown object, into providers
 * that stay the same when the object is replaced. A value change becomes view-changed, and a
 * configuration change becomes config-changed followed by view-changed. Capture and zoom events
 * pass straight through.
 */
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
    // Adds to the subscriptions already held, so both axes of a viewer stay watched.
    m_AxisSubscriptions.emplace_back(&config.GetConfigChangedEventProvider(), &m_ConfigListener);
    m_AxisSubscriptions.emplace_back(&config.GetZoomChangedEventProvider(), &m_ZoomListener);
}

void CBaseAxesViewer::WatchObject(Core::IValueChangedEventProvider& value, Core::IConstCapture& capture)
{
    m_ValueSubscription.Subscribe(&value.GetValueChangedEventProvider(), &m_ValueListener);
    m_BeginSubscription.Subscribe(&capture.GetBeginCaptureEventProvider(), &m_BeginListener);
    m_EndSubscription.Subscribe(&capture.GetEndCaptureEventProvider(), &m_EndListener);
}

void CBaseAxesViewer::NotifyConfigChanged()
{
    // View-changed follows because a new configuration moves what is drawn even when the object's
    // value stays the same.
    m_ConfigChanged.Notify();
    m_ViewChanged.Notify();
}
}
