#pragma once

#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TArgCommandWrapper.h"
#include "Vela/DataModel/CCaptureMTProxyBase.h"
#include "Vela/DataModel/CMTProxyParamValues.h"
#include "Vela/DataModel/CMTProxyTextValues.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/DataModel/TICaptureObjectProxy.h"

#include <type_traits>

namespace Vela::DataModel
{
// The multi-thread proxy of a plain value, a parameter or a string, read-only: it keeps its
// own published copy of the source's value and publishes a differing change on the proxy
// thread (see CCaptureMTProxyBase for the two modes).
// Value: double or char const*; Info: the kind's description; Values: the published and
// pending storage of the kind (CMTProxyParamValues or CMTProxyTextValues), with Reset,
// StorePending, PublishPending, Publish and GetPublished.
// Thread: as CCaptureMTProxyBase.
template <class Value, class Info, class Values>
class TConstCaptureValueMTProxy : public virtual TIConstCaptureObjectProxy<TIConstCaptureObject<Value, Info>>,
                                  public CCaptureMTProxyBase
{
public:
    using CSource = TIConstCaptureObject<Value, Info>;

    // Connects on the source thread and waits: the proxy answers the source's value and
    // capture state from the start. A null proxy invoker selects pull mode.
    // Thread: proxy.
    TConstCaptureValueMTProxy(CSource* source, System::IThreadInvoker* proxyInvoker,
                              System::IThreadInvoker* sourceInvoker)
        : CCaptureMTProxyBase(*source, *source, proxyInvoker, sourceInvoker)
        , m_Source(source)
    {
        Connect();
    }

    // Disconnects on the source thread and waits; updates still queued do nothing.
    // Thread: proxy, or any thread but the source thread.
    ~TConstCaptureValueMTProxy() override { Disconnect(); }

    // The published value (a text is never null and lives until the next publication); in
    // pull mode a pending change is published, and notified, first.
    // Thread: proxy.
    Value GetValue() const override
    {
        PullValue();
        return m_Values.GetPublished();
    }

    // The source's description, read on the calling thread: the proxy has none of its own.
    IConstObjectInfo const& GetObjectInfo() const override { return m_Source->GetObjectInfo(); }

    Info const& GetInfo() const override { return m_Source->GetInfo(); }

protected:
    Values& GetValues() { return m_Values; }

private:
    void CopySourceValue() override { m_Values.Reset(m_Source->GetValue()); }

    bool TakeSourceValue() override { return m_Values.StorePending(m_Source->GetValue()); }

    bool PublishPendingValue() override { return m_Values.PublishPending(); }

    CSource* m_Source;
    Values m_Values;
};

// The writable proxy of a parameter or a string: a write is published and notified at once
// when it differs, then passed to the source on the source thread; a value that the source
// changes on the way (a clamped parameter) comes back as a second change.
// Thread: as the read-only proxy; writes and gestures on the proxy thread, which waits for
// the source thread holding no proxy lock.
template <class Value, class Info, class Values>
class TCaptureValueMTProxy
    : public virtual TICaptureObjectProxy<TIConstCaptureObject<Value, Info>, TICaptureObject<Value, Info>>,
      public TConstCaptureValueMTProxy<Value, Info, Values>
{
public:
    using CTarget = TICaptureObject<Value, Info>;

    // The target is the source too.
    // Thread: proxy.
    TCaptureValueMTProxy(CTarget* target, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
        : TConstCaptureValueMTProxy<Value, Info, Values>(target, proxyInvoker, sourceInvoker)
        , m_Target(target)
    {
    }

    // The proxy's own GetValue may be passed.
    // Thread: proxy. Takes the pending lock of a string briefly, never while it waits.
    void SetValue(Value value) override
    {
        bool const changed = this->GetValues().Publish(value);
        // A text is passed as the published copy: the caller's pointer may have lain inside
        // the text that Publish just replaced.
        Value forwarded = value;
        if constexpr (std::is_pointer_v<Value>)
            forwarded = this->GetValues().GetPublished();
        using CSetValue = Core::TArgCommand<Core::TIValue<Value>, Value>;
        this->InvokeOnSource(new Core::TArgCommandWrapper<CSetValue>(
            CSetValue(&Core::TIValue<Value>::SetValue, m_Target), forwarded, false));
        if (changed)
            this->NotifyValueChanged();
    }

    void BeginCapture() override { this->ForwardBeginCapture(*m_Target); }

    void EndCapture() override { this->ForwardEndCapture(*m_Target); }

private:
    CTarget* m_Target;
};

using CConstParamMTProxy = TConstCaptureValueMTProxy<double, Objects::IConstParamInfo, CMTProxyParamValues>;
using CParamMTProxy = TCaptureValueMTProxy<double, Objects::IConstParamInfo, CMTProxyParamValues>;
using CConstStringMTProxy = TConstCaptureValueMTProxy<char const*, Objects::IConstStringInfo, CMTProxyTextValues>;
using CStringMTProxy = TCaptureValueMTProxy<char const*, Objects::IConstStringInfo, CMTProxyTextValues>;

extern template class TConstCaptureValueMTProxy<double, Objects::IConstParamInfo, CMTProxyParamValues>;
extern template class TCaptureValueMTProxy<double, Objects::IConstParamInfo, CMTProxyParamValues>;
extern template class TConstCaptureValueMTProxy<char const*, Objects::IConstStringInfo, CMTProxyTextValues>;
extern template class TCaptureValueMTProxy<char const*, Objects::IConstStringInfo, CMTProxyTextValues>;
}
