#pragma once

#include "Vela/Core/CCapture.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/DataModel/Objects/CCurveInfo.h"
#include "Vela/DataModel/TICaptureObject.h"

namespace Vela::DataModel::Objects
{
// A curve value, read-only: a function of x with its description and capture state. Objects
// that compute their curve derive from it, pass a function they own themselves (owned clear)
// and announce its changes with NotifyValueChanged.
// Thread: one thread at a time (the thread that owns the model).
class CConstCaptureCurve : public virtual TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>
{
public:
    // A null function gives an owned identity function; otherwise the object deletes the
    // function only when owned.
    explicit CConstCaptureCurve(Math::IFunction const* function, bool owned);
    ~CConstCaptureCurve() override = default;

    Core::IEventProvider& GetValueChangedEventProvider() override;
    // Valid until the function is replaced.
    Math::IFunction const& GetValue() const override;
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstCurveInfo const& GetInfo() const override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;

    // For the owner to configure the description.
    CCurveInfo& GetWritableInfo();

    CConstCaptureCurve(CConstCaptureCurve const&) = delete;
    CConstCaptureCurve& operator=(CConstCaptureCurve const&) = delete;

protected:
    // Holds the function, deleting the previous one when it was owned and is not the new one.
    void SetFunction(Math::IFunction const* function, bool owned);
    void NotifyValueChanged();
    Core::CCapture& GetCapture();

private:
    CCurveInfo m_Info;
    Core::TOwnershipWithClone<Math::IFunction const> m_Function;
    Core::CEventProvider m_ValueChanged;
    Core::CCapture m_Capture;
};
}
