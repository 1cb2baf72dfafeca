#pragma once

#include "Vela/Core/CCapture.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"

namespace Vela::DataModel::Objects
{
// The value of a parameter that the model, the GUI or a dialog owns. The value always lies in
// the description's range: SetValue clamps (NaN becomes the maximum, and so does everything
// when the minimum exceeds the maximum), and a change of the description clamps again.
// Thread: one thread at a time (the thread that owns the model); listeners run on it.
class CCaptureParam : public virtual TICaptureObject<double, IConstParamInfo>
{
public:
    // A real parameter with range and default 0, value 0, not captured.
    CCaptureParam();
    // Listeners still subscribed are not told.
    ~CCaptureParam() override = default;

    Core::IEventProvider& GetValueChangedEventProvider() override;
    double GetValue() const override;
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstParamInfo const& GetInfo() const override;
    // Notifies value-changed only when the clamped value differs (NaN never does), then
    // value-set after every call. Ignores the capture state; does not snap to the type.
    void SetValue(double value) override;
    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;

    // For listeners that must see every SetValue, changed or not.
    Core::IEventProvider& GetValueSetEventProvider();
    // For the owner to configure the description; each change clamps the value again,
    // notifying value-changed only (never value-set).
    CParamInfo& GetWritableInfo();

    CCaptureParam(CCaptureParam const&) = delete;
    CCaptureParam& operator=(CCaptureParam const&) = delete;

private:
    void OnInfoChanged();
    double Clamp(double value) const;

    CParamInfo m_Info;
    Core::TCommand<CCaptureParam> m_InfoListener;
    Core::CSubscription m_InfoSubscription;
    double m_Value = 0.0;
    Core::CEventProvider m_ValueChanged;
    Core::CCapture m_Capture;
    Core::CEventProvider m_ValueSet;
};
}
