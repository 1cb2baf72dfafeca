/*
 * Extends the template converter with placeholders filled from a private copy of a parameter's
 * description. The base class walks the template and calls AppendPlaceholder here for each one it
 * finds, while reading text back asks the description's converter first.
 */
#include "Vela/DataModel/Objects/CParamDataToText.h"

#include "Vela/DataModel/Objects/ParseParamValueText.h"

namespace Vela::DataModel::Objects
{
CParamDataToText::CParamDataToText(char const* numberFormat, bool useMetricPrefix, char const* textTemplate)
    : CParamValueToText(numberFormat, useMetricPrefix, textTemplate)
{
}

void CParamDataToText::SetParamInfo(IConstParamInfo const& info)
{
    // The copy holds its own clones of the converter and the mapper, so info need not outlive this
    // call.
    m_ParamInfo.CopyFrom(info);
    NotifyChanged();
}

IConstParamInfo const& CParamDataToText::GetParamInfo() const
{
    return m_ParamInfo;
}

bool CParamDataToText::TextToValue(char const* text, double& value) const
{
    if (m_ParamInfo.GetValueToText()->TextToValue(text, value))
        return true;
    return ParseParamValueText(text, value, m_ParamInfo.GetType());
}

IParamValueToText* CParamDataToText::Clone() const
{
    // The copy constructor is deleted, so the clone gets three settings through the constructor
    // and the other three through setters; their notifications reach nobody, as the new object has
    // no listeners yet.
    auto* const clone = new CParamDataToText(GetNumberFormat(), GetUseMetricPrefix(), GetTemplate());
    clone->SetSignificantDigits(GetSignificantDigits());
    clone->SetRemoveTrailingZeros(GetRemoveTrailingZeros());
    clone->SetSpaceBeforePrefix(GetSpaceBeforePrefix());
    return clone;
}

bool CParamDataToText::AppendPlaceholder(char const* placeholder, int length, double value,
                                         Core::CCharString& output) const
{
    // The base version is not called, so "{value}" is handled here again. The value, minimum,
    // maximum and default share this converter's number format and prefix settings.
    if (IsPlaceholder(placeholder, length, "{value}"))
        FormatNumber(value, output);
    else if (IsPlaceholder(placeholder, length, "{min}"))
        FormatNumber(m_ParamInfo.GetMin(), output);
    else if (IsPlaceholder(placeholder, length, "{max}"))
        FormatNumber(m_ParamInfo.GetMax(), output);
    else if (IsPlaceholder(placeholder, length, "{default}"))
        FormatNumber(m_ParamInfo.GetDefault(), output);
    else if (IsPlaceholder(placeholder, length, "{unit}"))
        output.Append(m_ParamInfo.GetUnit(), false);
    else if (IsPlaceholder(placeholder, length, "{comment}"))
        output.Append(m_ParamInfo.GetComment(), false);
    else if (IsPlaceholder(placeholder, length, "{name}"))
        output.Append(m_ParamInfo.GetName(), false);
    else if (IsPlaceholder(placeholder, length, "{text_value}"))
    {
        // This text comes from the parameter's own converter, so the number format and rounding
        // set here do not affect it. The returned array belongs to the caller and is freed after
        // the append.
        char* text = nullptr;
        m_ParamInfo.GetValueToText()->ValueToText(value, text);
        output.Append(text, false);
        delete[] text;
    }
    else
        return false;
    return true;
}
}
