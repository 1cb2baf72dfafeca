#pragma once

#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/ILock.h"
#include "Vela/Core/TValueFactory.h"
#include "Vela/DataModel/TICaptureObjectFactory.h"
#include "Vela/System/CMTEventProvider.h"

#include <atomic>

namespace Vela::Audio::Plugin
{
// Holds one of a filter's output values (a text, curve, surface or custom property) for the
// threads that show it: the engine attaches the filter's own object under the object lock,
// readers copy it under the same lock, and changes are announced with no lock held.
// Value: char const* or Object const&; Info: the kind's description interface; CInfo: its
// class, default-constructible and assignable from an Info.
// Thread: any, as each operation says.
template <class Value, class Info, class CInfo>
class TMTCaptureObjectFactory : public virtual DataModel::TICaptureObjectFactory<Value, Info>,
                                public virtual Core::ILock
{
public:
    using CCopy = typename Core::TIConstValueFactory<Value>::CCopy;

    TMTCaptureObjectFactory() = default;
    ~TMTCaptureObjectFactory() override = default;

    Core::IEventProvider& GetValueChangedEventProvider() override
    {
        return m_ValueChanged;
    }

    // Thread: any. Takes the object lock. Null while nothing is held, and for a null text.
    CCopy CreateValue() const override
    {
        Core::CAutoLock const lock(m_Lock);
        return m_Holder.CreateValue();
    }

    Info const& GetInfo() const override
    {
        return m_Info;
    }

    DataModel::IConstObjectInfo const& GetObjectInfo() const override
    {
        return m_Info;
    }

    // Thread: any. Without an object lock these do nothing.
    void Lock() override
    {
        if (m_Lock != nullptr)
            m_Lock->Lock();
    }

    void Unlock() override
    {
        if (m_Lock != nullptr)
            m_Lock->Unlock();
    }

    // Thread: any. Stores a copy under the object lock, then notifies with no lock held. Every
    // call marks the value pending and notifies, an unchanged text included.
    void SetValue(Value value) override
    {
        {
            Core::CAutoLock const lock(m_Lock);
            m_Holder.SetValue(value);
            m_Pending.store(true, std::memory_order_release);
        }
        NotifyValueChanged();
    }

    // Thread: any. Notify only when the gesture state changes.
    void BeginCapture() override
    {
        bool expected = false;
        if (m_Captured.compare_exchange_strong(expected, true))
            m_BeginCapture.Notify();
    }

    void EndCapture() override
    {
        bool expected = true;
        if (m_Captured.compare_exchange_strong(expected, false))
            m_EndCapture.Notify();
    }

    bool IsCaptured() const override
    {
        return m_Captured.load(std::memory_order_acquire);
    }

    Core::IEventProvider& GetBeginCaptureEventProvider() override
    {
        return m_BeginCapture;
    }

    Core::IEventProvider& GetEndCaptureEventProvider() override
    {
        return m_EndCapture;
    }

    // Thread: the owner, before the factory is shared. Not owned; null takes no lock.
    void SetLock(Core::ILock* lock)
    {
        m_Lock = lock;
    }

    // Thread: the owner, who holds the object lock. Refers to a value that the caller owns and
    // keeps alive as long as the factory may read it; a value this factory owned is released.
    void AttachValue(Value value)
    {
        m_Holder.Attach(value);
        m_Pending.store(true, std::memory_order_release);
    }

    // Thread: any; no lock.
    bool IsPending() const
    {
        return m_Pending.load(std::memory_order_acquire);
    }

    // Thread: any. Takes the object lock.
    void ClearPending()
    {
        Core::CAutoLock const lock(m_Lock);
        m_Pending.store(false, std::memory_order_release);
    }

    // Thread: any, holding no lock of this factory, so listeners may call CreateValue.
    void NotifyValueChanged()
    {
        m_ValueChanged.Notify();
    }

    // Thread: the owner. Takes the description of the filter's value (name, comment and the
    // kind's content).
    void SetInfo(Info const& info)
    {
        m_Info = info;
    }

    // Events and their listeners belong to one factory: lists never copy their factories.
    TMTCaptureObjectFactory(TMTCaptureObjectFactory const&) = delete;
    TMTCaptureObjectFactory& operator=(TMTCaptureObjectFactory const&) = delete;

private:
    // Its own provider has no listener: the factory announces through its locked events.
    Core::TValueFactory<Value, Core::CEventProvider> m_Holder;
    Core::ILock* m_Lock = nullptr;
    CInfo m_Info;
    System::CMTEventProvider m_ValueChanged;
    System::CMTEventProvider m_BeginCapture;
    System::CMTEventProvider m_EndCapture;
    // Atomics: the captured flag has no lock, and the pending flag is read without one.
    std::atomic<bool> m_Captured{false};
    std::atomic<bool> m_Pending{true};
};
}
