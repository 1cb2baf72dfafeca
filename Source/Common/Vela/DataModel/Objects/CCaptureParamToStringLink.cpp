/*
 * Writes a parameter's value into a string object as formatted text. The source's description
 * flows into the converter, whose changed event leads to Update; Update reads the value afresh and
 * needs both ends.
 */
#include "Vela/DataModel/Objects/CCaptureParamToStringLink.h"

#include "Vela/Core/CCharString.h"

namespace Vela::DataModel
{
template class TBaseCaptureObjectLink<TIConstCaptureObject<double, Objects::IConstParamInfo>,
                                      TICaptureObject<char const*, Objects::IConstStringInfo>>;
}

namespace Vela::DataModel::Objects
{
CCaptureParamToStringLink::CCaptureParamToStringLink(CSource* source, CTarget* target)
    : TBaseCaptureObjectLink(source, target)
    , m_Converter("%.1f", false, "{text_value} {unit}")
{
    // Subscribed before the description is loaded below, so that a change event this raises in the
    // converter is already heard.
    m_ConverterSubscription.Subscribe(&m_Converter.GetChangedEventProvider(), &m_ConverterCommand);
    // The base connected the source without this class's hook: follow its description now.
    if (GetSource() != nullptr)
        OnSourceChanged();
}

CParamDataToText& CCaptureParamToStringLink::GetConverter()
{
    return m_Converter;
}

void CCaptureParamToStringLink::Update()
{
    if (GetSource() == nullptr || GetTarget() == nullptr)
        return;
    char* text = nullptr;
    m_Converter.ValueToText(GetSource()->GetValue(), text);
    // Holds the converter's text until SetValue has returned.
    Core::CCharString const owned(text, true);
    GetTarget()->SetValue(owned);
}

void CCaptureParamToStringLink::OnSourceChanging()
{
    // Dropped while the old source is still the current one, so its later description changes no
    // longer reach the converter.
    m_SourceInfoSubscription.Reset();
    OnSourceInfoChanged();
}

void CCaptureParamToStringLink::OnSourceChanged()
{
    if (GetSource() != nullptr)
        m_SourceInfoSubscription.Subscribe(&GetSource()->GetInfo().GetInfoChangedEventProvider(), &m_SourceInfoCommand);
    OnSourceInfoChanged();
}

void CCaptureParamToStringLink::OnSourceInfoChanged()
{
    // Without a source the converter falls back to a default description instead of keeping the
    // former source's.
    if (GetSource() != nullptr)
        m_Converter.SetParamInfo(GetSource()->GetInfo());
    else
        m_Converter.SetParamInfo(CParamInfo());
}

void CCaptureParamToStringLink::OnConverterChanged()
{
    if (!IsTriggerOnModify())
        Update();
}
}
