#include "Vela/DataModel/Objects/CCaptureCurve.h"

namespace Vela::DataModel::Objects
{
CCaptureCurve::CCaptureCurve()
    : CConstCaptureCurve(nullptr, true)
{
}

void CCaptureCurve::SetValue(Math::IFunction const& function)
{
    // Cloned before the held function is released, since it may be the one passed.
    SetFunction(function.Clone(), true);
    NotifyValueChanged();
}

void CCaptureCurve::BeginCapture()
{
    GetCapture().BeginCapture();
}

void CCaptureCurve::EndCapture()
{
    GetCapture().EndCapture();
}
}
