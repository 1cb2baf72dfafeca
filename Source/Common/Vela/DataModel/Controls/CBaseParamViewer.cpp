/*
 * Caches the clamped position of a replaceable parameter and notifies when it moves. Both a new
 * value and a changed configuration end in UpdatePosition, so zooming or reversing can move the
 * position while the value rests. Two captures are kept apart: m_Gesture is the widget's,
 * m_ParamCapture follows the parameter's begin and end events.
 */
#include "Vela/DataModel/Controls/CBaseParamViewer.h"

namespace Vela::DataModel::Controls
{
CBaseParamViewer::CBaseParamViewer(CConstParamObject& param)
    : CParamViewerConfig(param.GetInfo())
    , m_Param(&param)
{
    // The viewer listens to its own configuration; the base constructor's notification has passed
    // by now, so ConnectParam supplies the first position.
    m_ConfigSubscription.Subscribe(&GetConfigChangedEventProvider(), &m_ConfigListener);
    ConnectParam(param);
}

Core::IEventProvider& CBaseParamViewer::GetPositionChangedEventProvider()
{
    return m_PositionChanged;
}

CConstParamObject& CBaseParamViewer::GetParam()
{
    return *m_Param;
}

double CBaseParamViewer::GetPosition() const
{
    return m_Position;
}

Core::IConstCapture& CBaseParamViewer::GetParamCapture()
{
    return m_ParamCapture;
}

void CBaseParamViewer::Update()
{
    UpdatePosition();
}

Core::IEventProvider& CBaseParamViewer::GetBeginCaptureEventProvider()
{
    return m_Gesture.GetBeginCaptureEventProvider();
}

Core::IEventProvider& CBaseParamViewer::GetEndCaptureEventProvider()
{
    return m_Gesture.GetEndCaptureEventProvider();
}

bool CBaseParamViewer::IsCaptured() const
{
    return m_Gesture.IsCaptured();
}

void CBaseParamViewer::ConnectParam(CConstParamObject& param)
{
    m_Param = &param;
    // m_Param is already the new parameter here, because SetParamInfo notifies config-changed and
    // thereby runs UpdatePosition, which reads its value. The call after it then usually finds
    // nothing left to change.
    Subscribe();
    SetParamInfo(param.GetInfo());
    UpdatePosition();
}

Core::CCapture& CBaseParamViewer::GetGesture()
{
    return m_Gesture;
}

void CBaseParamViewer::UpdatePosition()
{
    double const position = ValueToPosition(m_Param->GetValue(), true);
    if (position < m_Position || position > m_Position)
    {
        m_Position = position;
        m_PositionChanged.Notify();
    }
}

void CBaseParamViewer::Subscribe()
{
    m_ParamSubscriptions.clear();
    m_ParamSubscriptions.emplace_back(&m_Param->GetValueChangedEventProvider(), &m_ValueListener);
    m_ParamSubscriptions.emplace_back(&m_Param->GetBeginCaptureEventProvider(), &m_BeginListener);
    m_ParamSubscriptions.emplace_back(&m_Param->GetEndCaptureEventProvider(), &m_EndListener);
}
}
