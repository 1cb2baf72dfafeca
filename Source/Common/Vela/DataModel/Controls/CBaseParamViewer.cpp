#include "Vela/DataModel/Controls/CBaseParamViewer.h"

namespace Vela::DataModel::Controls
{
CBaseParamViewer::CBaseParamViewer(CConstParamObject& param)
    : CParamViewerConfig(param.GetInfo())
    , m_Param(&param)
{
    GetConfigChangedEventProvider().AddCommand(&m_ConfigListener);
    ConnectParam(param);
}

CBaseParamViewer::~CBaseParamViewer()
{
    Unsubscribe();
    GetConfigChangedEventProvider().RemoveCommand(&m_ConfigListener);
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
    Unsubscribe();
    m_Param = &param;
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
    m_Param->GetValueChangedEventProvider().AddCommand(&m_ValueListener);
    m_Param->GetBeginCaptureEventProvider().AddCommand(&m_BeginListener);
    m_Param->GetEndCaptureEventProvider().AddCommand(&m_EndListener);
}

void CBaseParamViewer::Unsubscribe()
{
    m_Param->GetValueChangedEventProvider().RemoveCommand(&m_ValueListener);
    m_Param->GetBeginCaptureEventProvider().RemoveCommand(&m_BeginListener);
    m_Param->GetEndCaptureEventProvider().RemoveCommand(&m_EndListener);
}
}
