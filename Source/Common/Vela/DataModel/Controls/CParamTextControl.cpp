#include "Vela/DataModel/Controls/CParamTextControl.h"

#include "Vela/Core/CCharString.h"

namespace Vela::DataModel::Controls
{
CParamTextControl::CParamTextControl(CParamObject& param)
    : CBaseParamTextViewer(param)
    , m_WritableParam(&param)
{
}

void CParamTextControl::Connect(CParamObject& param)
{
    m_WritableParam = &param;
    ConnectParam(param);
}

void CParamTextControl::BeginCapture()
{
    m_WritableParam->BeginCapture();
}

void CParamTextControl::SetValue(char const* text)
{
    // A copy first: the text may be this control's own, which storing it replaces.
    Core::CCharString const entered(text);
    SetText(entered);
    double value = 0.0;
    if (GetFormatter().TextToValue(entered, value))
    {
        Objects::IConstParamInfo const& info = m_WritableParam->GetInfo();
        if (value < info.GetMin())
            value = info.GetMin();
        else if (value > info.GetMax())
            value = info.GetMax();
        m_WritableParam->SetValue(value);
    }
    NotifyTextChanged();
    Update();
}

void CParamTextControl::EndCapture()
{
    m_WritableParam->EndCapture();
}

CParamObject& CParamTextControl::GetParam()
{
    return *m_WritableParam;
}
}
