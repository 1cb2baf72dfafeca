#include "Vela/DataModel/Objects/CCaptureCustomProperty.h"

namespace Vela::DataModel::Objects
{
CCaptureCustomProperty::CCaptureCustomProperty()
    : CConstCaptureCustomProperty(nullptr, true)
{
}

void CCaptureCustomProperty::SetValue(IDynamicPropertyValue const& value)
{
    // Cloned before the held value is released, since it may be the one passed.
    SetHeldValue(value.Clone(), true);
    NotifyValueChanged();
}

void CCaptureCustomProperty::BeginCapture()
{
    GetCapture().BeginCapture();
}

void CCaptureCustomProperty::EndCapture()
{
    GetCapture().EndCapture();
}
}
