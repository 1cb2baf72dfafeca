#include "Vela/DataModel/Objects/CParamTextEnumValueBuilderString.h"

#include "Vela/Core/SaturatedInt.h"

namespace Vela::DataModel::Objects
{
CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo& description)
    : m_EnumToText("", 0)
    , m_Description(&description)
{
}

void CParamTextEnumValueBuilderString::StoreValue(char const* text)
{
    CCaptureString::StoreValue(text);
    // A model file's minimum may be anything: NaN gives 0 and huge values saturate.
    m_EnumToText.SetItems(GetValue(), Core::TruncateToInt(m_Description->GetMin() + 0.5));
    m_Description->SetValueToText(&m_EnumToText, false);
}
}
