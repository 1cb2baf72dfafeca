/*
 * Lets typed text set a parameter: the text is stored, read through the formatter, limited to the
 * range and written, after which the formatted value takes its place.
 */
#include "Vela/DataModel/Controls/CParamTextControl.h"

#include "Vela/Core/CCharString.h"
#include "Vela/DataModel/Objects/ParseParamValueText.h"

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
    if (Read(entered, value))
    {
        Objects::IConstParamInfo const& info = m_WritableParam->GetInfo();
        // With a maximum of 100, a typed 250 writes 100.
        if (value < info.GetMin())
            value = info.GetMin();
        else if (value > info.GetMax())
            value = info.GetMax();
        m_WritableParam->SetValue(value);
    }
    NotifyTextChanged();
    // Needed although a write may already have run Update: refused text, or a write that leaves
    // the value as it was, need not bring a value event, and the typed text would stay.
    Update();
}

bool CParamTextControl::Reads(char const* text)
{
    double value = 0.0;
    return Read(text, value);
}

bool CParamTextControl::Read(char const* text, double& value)
{
    // The second test sees what the formatter's reading alone does not settle, namely what follows
    // the number.
    return GetFormatter().TextToValue(text, value) &&
           Objects::IsWholeParamValueText(text, m_WritableParam->GetInfo().GetUnit());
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
