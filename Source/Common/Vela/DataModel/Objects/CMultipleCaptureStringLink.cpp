/*
 * Rebuilds one joined text from the sources whenever the link updates, and SetSeparator triggers
 * the same rebuild once a different separator is stored.
 */
#include "Vela/DataModel/Objects/CMultipleCaptureStringLink.h"

namespace Vela::DataModel
{
template class TMultipleCaptureObjectLink<TIConstCaptureObject<char const*, Objects::IConstStringInfo>,
                                          TICaptureObject<char const*, Objects::IConstStringInfo>>;
}

namespace Vela::DataModel::Objects
{
void CMultipleCaptureStringLink::SetSeparator(char const* separator)
{
    if (m_Separator == separator)
        return;
    m_Separator = separator;
    Refresh();
}

char const* CMultipleCaptureStringLink::GetSeparator() const
{
    return m_Separator;
}

void CMultipleCaptureStringLink::Update(CSource*)
{
    Core::CCharString text;
    bool first = true;
    for (CItem const& item : GetSources())
    {
        // The flag, not an empty text, marks the first item, so an empty first source still gets a
        // separator after it: "" and "B" with "-" give "-B".
        if (!first)
            text.Append(m_Separator, false);
        text.Append(item.source->GetValue(), false);
        first = false;
    }
    for (CTarget* target : GetTargets())
        target->SetValue(text);
}
}
