#include "Vela/DataModel/Objects/CCaptureString.h"

#include <cstring>

namespace Vela::DataModel::Objects
{
CCaptureString::CCaptureString()
    : CConstCaptureString(nullptr)
{
}

void CCaptureString::SetValue(char const* text)
{
    // The stored text, not a derived class's GetValue: a class whose StoreValue keeps nothing
    // is told every differing text again.
    if (std::strcmp(CConstCaptureString::GetValue(), text != nullptr ? text : "") == 0)
        return;
    StoreValue(text);
    NotifyValueChanged();
}

void CCaptureString::BeginCapture()
{
    GetCapture().BeginCapture();
}

void CCaptureString::EndCapture()
{
    GetCapture().EndCapture();
}

void CCaptureString::StoreValue(char const* text)
{
    AssignText(text);
}
}
