/*
 * Holds one function of two variables with its description, change event and capture, and exposes
 * them read-only. Replacing the function and announcing it are separate calls for a derived class,
 * SetFunction first, so that listeners reading GetValue find the new surface.
 */
#include "Vela/DataModel/Objects/CConstCaptureSurface.h"

#include "Vela/Math/TBinaryFunction.h"

namespace Vela::DataModel::Objects
{
CConstCaptureSurface::CConstCaptureSurface(Math::IBinaryFunction const* function, bool owned)
    : m_Function(function, owned)
{
    // With no function given, the surface is the average: x = 0.2 and y = 0.6 give 0.4. The clone
    // is this object's own to delete, unlike the shared instance it comes from.
    if (function == nullptr)
        m_Function.Set(Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::GetInstance()->Clone(), true);
}

Core::IEventProvider& CConstCaptureSurface::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

Math::IBinaryFunction const& CConstCaptureSurface::GetValue() const
{
    return *m_Function.GetPointer();
}

IConstObjectInfo const& CConstCaptureSurface::GetObjectInfo() const
{
    return m_Info;
}

IConstSurfaceInfo const& CConstCaptureSurface::GetInfo() const
{
    return m_Info;
}

Core::IEventProvider& CConstCaptureSurface::GetBeginCaptureEventProvider()
{
    return m_Capture.GetBeginCaptureEventProvider();
}

Core::IEventProvider& CConstCaptureSurface::GetEndCaptureEventProvider()
{
    return m_Capture.GetEndCaptureEventProvider();
}

bool CConstCaptureSurface::IsCaptured() const
{
    return m_Capture.IsCaptured();
}

CSurfaceInfo& CConstCaptureSurface::GetWritableInfo()
{
    return m_Info;
}

// A reference obtained earlier from GetValue may dangle after this call. The new function must not
// be null, because GetValue dereferences it.
void CConstCaptureSurface::SetFunction(Math::IBinaryFunction const* function, bool owned)
{
    m_Function.Set(function, owned);
}

void CConstCaptureSurface::NotifyValueChanged()
{
    m_ValueChanged.Notify();
}

Core::CCapture& CConstCaptureSurface::GetCapture()
{
    return m_Capture;
}
}
