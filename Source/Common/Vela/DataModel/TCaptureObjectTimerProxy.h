#pragma once

#include "Vela/Core/CAutoLock.h"
#include "Vela/DataModel/CCaptureTimerProxyBase.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"
#include "Vela/DataModel/TCaptureObjectSource.h"
#include "Vela/DataModel/TICaptureObjectTimerProxy.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IFunction.h"

#include <atomic>
#include <type_traits>

namespace Vela::DataModel
{
// The timer proxy of a curve, string, surface or custom property: it holds its own copy of
// the source's value, taken at each tick that finds a change pending (see
// CCaptureTimerProxyBase for the tick), so the source may replace or delete its value at any
// time. The source is a capture object or a capture-object factory; like the timer provider
// it is borrowed and must outlive the proxy.
// Value: char const* or Object const& (see TOwnedValueTraits); Info: the description.
// Thread: source side any (the audio thread included); publication on the timer thread.
template <class Value, class Info>
class TConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<Value, Info>>,
                                      public CCaptureTimerProxyBase
{
public:
    // Subscribes to the source, copies its value and capture state and registers a 50 ms
    // timer, last.
    // Thread: any.
    TConstCaptureObjectTimerProxy(TIConstCaptureObject<Value, Info>& source, System::ITimerProvider* timerProvider)
        : TConstCaptureObjectTimerProxy(CSource(source), timerProvider)
    {
    }

    TConstCaptureObjectTimerProxy(TIConstCaptureObjectFactory<Value, Info>& source,
                                  System::ITimerProvider* timerProvider)
        : TConstCaptureObjectTimerProxy(CSource(source), timerProvider)
    {
    }

    // Removes the timer, waiting for a running tick, and releases the copy.
    // Thread: any, but never from one of the proxy's own listeners.
    ~TConstCaptureObjectTimerProxy() override
    {
        StopTimer();
        CTraits::Release(m_Held.load());
    }

    // The held copy, valid until the next published update or SetValue: the proxy's
    // listeners read it safely, since they run under the proxy's lock.
    // Thread: any.
    Value GetValue() const override
    {
        if constexpr (std::is_pointer_v<Value>)
            return m_Held.load(std::memory_order_acquire);
        else
            return *m_Held.load(std::memory_order_acquire);
    }

    // The source's description: the proxy has none of its own.
    IConstObjectInfo const& GetObjectInfo() const override { return m_Source.GetObjectInfo(); }

    Info const& GetInfo() const override { return m_Source.GetInfo(); }

    TConstCaptureObjectTimerProxy(TConstCaptureObjectTimerProxy const&) = delete;
    TConstCaptureObjectTimerProxy& operator=(TConstCaptureObjectTimerProxy const&) = delete;

protected:
    using CTraits = Core::TOwnedValueTraits<Value>;
    using CSource = TConstCaptureObjectSource<Value, Info>;

    // Holds the copy in place of the current one (a text only when it differs); a null copy
    // of an object, from a factory that holds nothing, keeps the last value.
    // Thread: under the proxy's lock.
    void Hold(typename CTraits::Copy copy)
    {
        typename CTraits::Held const held = m_Held.load(std::memory_order_relaxed);
        if constexpr (std::is_pointer_v<Value>)
        {
            if (CTraits::AreSameText(held, copy))
            {
                CTraits::Release(copy);
                return;
            }
        }
        else if (copy == nullptr)
        {
            return;
        }
        m_Held.store(copy, std::memory_order_release);
        CTraits::Release(held);
    }

private:
    TConstCaptureObjectTimerProxy(CSource const& source, System::ITimerProvider* timerProvider)
        : CCaptureTimerProxyBase(source.GetEvents(), source.GetCapture(), timerProvider)
        , m_Source(source)
        // Copied after the base subscribed: a change that races the copy is pending, never lost.
        , m_Held(source.CreateCopy())
    {
        StartTimer();
    }

    void TakeSourceValue() override { Hold(m_Source.CreateCopy()); }

    CSource const m_Source;
    std::atomic<typename CTraits::Held> m_Held;
};

// The writable timer proxy: values and gestures set on it pass straight to the source and
// are published at once, on the caller's thread, also while paused; the source's echo of an
// edit is not published again. Destroying it does not end a gesture on the source.
// Thread: edits on any thread (they take the proxy's lock); the rest as the read-only proxy.
template <class Value, class Info>
class TCaptureObjectTimerProxy
    : public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<Value, Info>, TICaptureObject<Value, Info>>,
      public TConstCaptureObjectTimerProxy<Value, Info>
{
public:
    // The target is the source too; borrowed, like the timer provider.
    // Thread: any.
    TCaptureObjectTimerProxy(TICaptureObject<Value, Info>& target, System::ITimerProvider* timerProvider)
        : TConstCaptureObjectTimerProxy<Value, Info>(target, timerProvider)
        , m_Target(target)
    {
    }

    TCaptureObjectTimerProxy(TICaptureObjectFactory<Value, Info>& target, System::ITimerProvider* timerProvider)
        : TConstCaptureObjectTimerProxy<Value, Info>(target, timerProvider)
        , m_Target(target)
    {
    }

    // Holds a copy, passes it to the target and notifies once, equal value or not. The
    // proxy's own GetValue may be passed.
    // Thread: any. Takes the proxy's lock, waiting for it; notifies under it.
    void SetValue(Value value) override
    {
        Core::CAutoLock const lock(&this->GetLock());
        this->Hold(CTraits::MakeCopy(value));
        // The held copy, not value: value may be the copy just released.
        m_Target.SetValue(this->GetValue());
        // The target's own notification of this edit raised the flag: it is no news.
        this->TakeChangePending();
        this->NotifyValueChanged();
    }

    // Publish the gesture at once, when it changes, and pass it to the target.
    // Thread: the thread that owns the proxy's listeners.
    void BeginCapture() override
    {
        bool const wasCaptured = this->ExchangePublishedCaptured(true);
        m_Target.BeginCapture();
        if (!wasCaptured)
            this->NotifyBeginCapture();
    }

    void EndCapture() override
    {
        bool const wasCaptured = this->ExchangePublishedCaptured(false);
        m_Target.EndCapture();
        if (wasCaptured)
            this->NotifyEndCapture();
    }

private:
    using CTraits = Core::TOwnedValueTraits<Value>;

    TCaptureObjectSource<Value, Info> const m_Target;
};

extern template class TConstCaptureObjectTimerProxy<Math::IFunction const&, Objects::IConstCurveInfo>;
extern template class TConstCaptureObjectTimerProxy<char const*, Objects::IConstStringInfo>;
extern template class TConstCaptureObjectTimerProxy<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>;
extern template class TConstCaptureObjectTimerProxy<Objects::IDynamicPropertyValue const&,
                                                    Objects::IConstCustomPropertyInfo>;
extern template class TCaptureObjectTimerProxy<Math::IFunction const&, Objects::IConstCurveInfo>;
extern template class TCaptureObjectTimerProxy<char const*, Objects::IConstStringInfo>;
extern template class TCaptureObjectTimerProxy<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>;
extern template class TCaptureObjectTimerProxy<Objects::IDynamicPropertyValue const&,
                                               Objects::IConstCustomPropertyInfo>;
}
