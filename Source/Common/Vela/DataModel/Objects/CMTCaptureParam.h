#pragma once

#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/System/CMTEventProvider.h"

#include <atomic>

namespace Vela::DataModel::Objects
{
// A parameter value written on one thread (the engine's processing path) and read and
// subscribed to from others: its events are locked providers, the value and the captured flag
// are atomics. SetValue clamps like CCaptureParam but sends no value-set event, and a change of
// the description does not move the value until the next SetValue.
// Copyable and assignable (description and value; listeners stay), so that collections that
// copy their elements when they grow can hold it; set the description up before other threads
// use the object.
// Thread: any; one writer at a time. Subscribing waits for a running notification.
class CMTCaptureParam : public virtual TICaptureObject<double, IConstParamInfo>
{
public:
    // A real parameter with range and default 0, value 0, not captured.
    CMTCaptureParam();
    CMTCaptureParam(CMTCaptureParam const& other);
    CMTCaptureParam& operator=(CMTCaptureParam const& other);
    ~CMTCaptureParam() override = default;

    Core::IEventProvider& GetValueChangedEventProvider() override;
    // Thread: any. Lock-free.
    double GetValue() const override;
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstParamInfo const& GetInfo() const override;
    // Notifies only when the clamped value differs (NaN never does); listeners run on the
    // writer's thread under the value-changed provider's lock.
    // Thread: the writer. Takes the value-changed provider's lock, waiting for it.
    void SetValue(double value) override;
    // Thread: any. Takes that capture provider's lock, waiting for it.
    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;

    // For the owner to configure the description, before other threads use the object.
    CParamInfo& GetWritableInfo();

private:
    CParamInfo m_Info;
    std::atomic<double> m_Value{0.0};
    std::atomic<bool> m_Captured{false};
    System::CMTEventProvider m_ValueChanged;
    System::CMTEventProvider m_BeginCapture;
    System::CMTEventProvider m_EndCapture;
};
}
