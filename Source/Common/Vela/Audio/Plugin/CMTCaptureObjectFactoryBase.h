#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/ILock.h"
#include "Vela/System/CMTEventProvider.h"

#include <atomic>

namespace Vela::Audio::Plugin
{
// What the factories that carry a filter's non-numeric values between threads share whatever
// their value: the object lock they answer to (owned elsewhere), the pending flag, the edit
// gesture and the value-changed event.
// Thread: any, as each operation says.
class CMTCaptureObjectFactoryBase : public virtual Core::ICapture, public virtual Core::ILock
{
public:
    CMTCaptureObjectFactoryBase() = default;
    ~CMTCaptureObjectFactoryBase() override = default;

    // Events and their listeners belong to one factory: lists never copy their factories.
    CMTCaptureObjectFactoryBase(CMTCaptureObjectFactoryBase const&) = delete;
    CMTCaptureObjectFactoryBase& operator=(CMTCaptureObjectFactoryBase const&) = delete;

    // Thread: any. Without an object lock these do nothing.
    void Lock() override;
    void Unlock() override;

    // Thread: any. Notify only when the gesture state changes.
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;

    // Thread: host, while the engine builds the factory and before it is shared. Not owned;
    // null takes no lock.
    void SetLock(Core::ILock* lock);

    // Thread: any; no lock.
    bool IsPending() const;
    // Thread: audio or any. Takes the object lock, which the audio side may already hold
    // (the lock is re-entrant).
    void ClearPending();
    // Thread: any, holding no lock of this factory, so listeners may call CreateValue.
    void NotifyValueChanged();

protected:
    // Thread: any. Null when the factory takes no lock.
    Core::ILock* GetObjectLock() const;
    Core::IEventProvider& GetValueChangedEvent();
    // Thread: any, holding the object lock.
    void MarkPending();

private:
    Core::ILock* m_Lock = nullptr;
    System::CMTEventProvider m_ValueChanged;
    System::CMTEventProvider m_BeginCapture;
    System::CMTEventProvider m_EndCapture;
    // Atomics: the captured flag has no lock, and the pending flag is read without one.
    std::atomic<bool> m_Captured{false};
    std::atomic<bool> m_Pending{true};
};
}
