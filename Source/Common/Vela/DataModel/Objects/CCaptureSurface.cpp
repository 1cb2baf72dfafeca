#include "Vela/DataModel/Objects/CCaptureSurface.h"

namespace Vela::DataModel::Objects
{
CCaptureSurface::CCaptureSurface()
    : CConstCaptureSurface(nullptr, true)
{
}

void CCaptureSurface::SetValue(Math::IBinaryFunction const& function)
{
    // Cloned before the held function is released, since it may be the one passed.
    SetFunction(function.Clone(), true);
    NotifyValueChanged();
}

void CCaptureSurface::BeginCapture()
{
    GetCapture().BeginCapture();
}

void CCaptureSurface::EndCapture()
{
    GetCapture().EndCapture();
}
}
