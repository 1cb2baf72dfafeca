/*
 * Keeps a formatted text in step with a replaceable parameter. Changes of the value, of the
 * description and of the formatter's settings lead to Update, which formats anew and notifies when
 * the result differs from the cached text. The parameter's begin and end of capture are passed on
 * through the viewer's own providers, while the captured state is read from the parameter itself.
 */
#include "Vela/DataModel/Controls/CBaseParamTextViewer.h"

#include "Vela/DataModel/Objects/EParamType.h"

#include <utility>

namespace Vela::DataModel::Controls
{
CBaseParamTextViewer::CBaseParamTextViewer(CConstParamObject& param)
    : m_Formatter("%.1f", false, "{text_value} {unit}")
    , m_Param(&param)
{
    ConnectParam(param);
    int const type = param.GetInfo().GetType();
    if (type == Objects::kParamTypeBoolean || type == Objects::kParamTypeInteger || type == Objects::kParamTypeTwoState)
        m_Formatter.SetNumberFormat("%.0f");
    m_FormatterSubscription.Subscribe(&m_Formatter.GetChangedEventProvider(), &m_ValueListener);
}

Core::IEventProvider& CBaseParamTextViewer::GetValueChangedEventProvider()
{
    return m_TextChanged;
}

char const* CBaseParamTextViewer::GetValue() const
{
    return m_Text;
}

CConstParamObject& CBaseParamTextViewer::GetParam()
{
    return *m_Param;
}

Core::IEventProvider& CBaseParamTextViewer::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CBaseParamTextViewer::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

bool CBaseParamTextViewer::IsCaptured() const
{
    return m_Param->IsCaptured();
}

void CBaseParamTextViewer::Update()
{
    char* text = nullptr;
    m_Formatter.ValueToText(m_Param->GetValue(), text);
    Core::CCharString formatted(text, true);
    // Equal texts end here: with "%.1f", a move from 0.51 to 0.52 gives "0.5" twice and notifies
    // nobody.
    if (formatted == m_Text)
        return;
    m_Text = std::move(formatted);
    m_TextChanged.Notify();
}

Objects::CParamDataToText& CBaseParamTextViewer::GetFormatter()
{
    return m_Formatter;
}

void CBaseParamTextViewer::ConnectParam(CConstParamObject& param)
{
    // Set before Subscribe and Update, which both work on m_Param.
    m_Param = &param;
    Subscribe();
    // The formatter announces the copy, which formats the text once its listener is in.
    m_Formatter.SetParamInfo(param.GetInfo());
    Update();
}

void CBaseParamTextViewer::SetText(char const* text)
{
    // The next Update compares against this text, so a typed text that differs from the formatted
    // value is replaced and the replacement announced.
    m_Text = text;
}

void CBaseParamTextViewer::NotifyTextChanged()
{
    m_TextChanged.Notify();
}

void CBaseParamTextViewer::OnParamInfoChanged()
{
    // The formatter works on a copy of the description, which has to be renewed before the value
    // is formatted.
    m_Formatter.SetParamInfo(m_Param->GetInfo());
    Update();
}

void CBaseParamTextViewer::Subscribe()
{
    // Dropping the old subscriptions first keeps the previous parameter from driving this text.
    m_ParamSubscriptions.clear();
    m_ParamSubscriptions.emplace_back(&m_Param->GetValueChangedEventProvider(), &m_ValueListener);
    m_ParamSubscriptions.emplace_back(&m_Param->GetBeginCaptureEventProvider(), &m_BeginListener);
    m_ParamSubscriptions.emplace_back(&m_Param->GetEndCaptureEventProvider(), &m_EndListener);
    m_ParamSubscriptions.emplace_back(&m_Param->GetInfo().GetInfoChangedEventProvider(), &m_InfoListener);
}
}
