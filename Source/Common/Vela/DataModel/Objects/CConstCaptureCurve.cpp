/*
 * Holds one function with its description and capture state, and hands out references to them. A
 * derived class replaces the function with SetFunction and then calls NotifyValueChanged; the
 * first call alone leaves value listeners uninformed.
 */
#include "Vela/DataModel/Objects/CConstCaptureCurve.h"

#include "Vela/Math/TFunction.h"

namespace Vela::DataModel::Objects
{
CConstCaptureCurve::CConstCaptureCurve(Math::IFunction const* function, bool owned)
    : m_Function(function, owned)
{
    // The shared identity instance is cloned so that this object has one of its own to delete,
    // whatever owned says. GetValue relies on this step, as it dereferences the pointer directly.
    if (function == nullptr)
        m_Function.Set(Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance()->Clone(), true);
}

Core::IEventProvider& CConstCaptureCurve::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

Math::IFunction const& CConstCaptureCurve::GetValue() const
{
    return *m_Function.GetPointer();
}

IConstObjectInfo const& CConstCaptureCurve::GetObjectInfo() const
{
    return m_Info;
}

IConstCurveInfo const& CConstCaptureCurve::GetInfo() const
{
    return m_Info;
}

Core::IEventProvider& CConstCaptureCurve::GetBeginCaptureEventProvider()
{
    return m_Capture.GetBeginCaptureEventProvider();
}

Core::IEventProvider& CConstCaptureCurve::GetEndCaptureEventProvider()
{
    return m_Capture.GetEndCaptureEventProvider();
}

bool CConstCaptureCurve::IsCaptured() const
{
    return m_Capture.IsCaptured();
}

CCurveInfo& CConstCaptureCurve::GetWritableInfo()
{
    return m_Info;
}

// The function must not be null here: the identity fallback belongs to the constructor.
void CConstCaptureCurve::SetFunction(Math::IFunction const* function, bool owned)
{
    m_Function.Set(function, owned);
}

void CConstCaptureCurve::NotifyValueChanged()
{
    m_ValueChanged.Notify();
}

Core::CCapture& CConstCaptureCurve::GetCapture()
{
    return m_Capture;
}
}
