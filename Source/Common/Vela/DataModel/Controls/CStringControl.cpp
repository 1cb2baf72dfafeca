/*
 * Writes text and gestures to a string object through its own writable pointer, while the base
 * class is bound to the same object; Connect must move both together, or edits would reach the
 * previous string.
 */
#include "Vela/DataModel/Controls/CStringControl.h"

namespace Vela::DataModel::Controls
{
CStringControl::CStringControl(CStringObject& string)
    : CBaseStringViewer(string)
    , m_WritableString(&string)
{
}

void CStringControl::SetValue(char const* text)
{
    m_WritableString->SetValue(text);
}

void CStringControl::BeginCapture()
{
    if (IsCaptured())
        return;
    GetGesture().BeginCapture();
    m_WritableString->BeginCapture();
}

void CStringControl::EndCapture()
{
    if (!IsCaptured())
        return;
    GetGesture().EndCapture();
    m_WritableString->EndCapture();
}

void CStringControl::Connect(CStringObject& string)
{
    m_WritableString = &string;
    ConnectString(string);
}
}
