#pragma once

#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TArgCommandWrapper.h"
#include "Vela/DataModel/CCaptureMTProxyBase.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/DataModel/TICaptureObjectProxy.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IFunction.h"
#include "Vela/System/CCriticalSection.h"

#include <memory>

namespace Vela::DataModel
{
// The multi-thread proxy of a value that is an object (a curve, a surface, a custom
// property), read-only: it publishes clones of the source's value, never compared. The
// source side clones every change and keeps only the latest pending clone, so one update is
// posted per publication however fast the source changes (see CCaptureMTProxyBase for the
// two modes).
// Object: the value's interface, with a Clone that returns a new Object; Info: the kind's
// description.
// Thread: as CCaptureMTProxyBase; the pending lock guards the pending clone only.
template <class Object, class Info>
class TConstObjectMTProxy : public virtual TIConstCaptureObjectProxy<TIConstCaptureObject<Object const&, Info>>,
                            public CCaptureMTProxyBase
{
public:
    using CSource = TIConstCaptureObject<Object const&, Info>;

    // Connects on the source thread and waits: the proxy holds a clone of the source's value
    // and its capture state from the start. A null proxy invoker selects pull mode.
    // Thread: proxy.
    TConstObjectMTProxy(CSource* source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
        : CCaptureMTProxyBase(*source, *source, proxyInvoker, sourceInvoker)
        , m_Source(source)
    {
        Connect();
    }

    // Disconnects on the source thread and waits, then frees the clones; updates still
    // queued do nothing.
    // Thread: proxy, or any thread but the source thread.
    ~TConstObjectMTProxy() override { Disconnect(); }

    // The published clone, valid until the next publication; in pull mode a pending clone is
    // published, and notified, first.
    // Thread: proxy.
    Object const& GetValue() const override
    {
        PullValue();
        return *m_Published;
    }

    // The source's description, read on the calling thread: the proxy has none of its own.
    IConstObjectInfo const& GetObjectInfo() const override { return m_Source->GetObjectInfo(); }

    Info const& GetInfo() const override { return m_Source->GetInfo(); }

protected:
    // Publishes a clone of a value written through the proxy, which may be the published
    // clone itself; returns the new published clone.
    // Thread: proxy.
    Object const& PublishClone(Object const& value)
    {
        std::unique_ptr<Object const> clone(value.Clone());
        m_Published.swap(clone);
        return *m_Published;
    }

private:
    void CopySourceValue() override { m_Published.reset(m_Source->GetValue().Clone()); }

    bool TakeSourceValue() override
    {
        // Cloned outside the lock, and the replaced clone freed after it: the lock only
        // exchanges pointers.
        std::unique_ptr<Object const> clone(m_Source->GetValue().Clone());
        Core::CAutoLock const lock(&m_PendingLock);
        bool const wasPending = m_Pending != nullptr;
        m_Pending.swap(clone);
        return !wasPending;
    }

    bool PublishPendingValue() override
    {
        std::unique_ptr<Object const> pending;
        {
            Core::CAutoLock const lock(&m_PendingLock);
            pending.swap(m_Pending);
        }
        if (pending == nullptr)
            return false;
        m_Published.swap(pending);
        return true;
    }

    CSource* m_Source;
    System::CCriticalSection m_PendingLock{Platform::Locks::ELock::CaptureProxies};
    std::unique_ptr<Object const> m_Published;
    // Null while no change waits.
    std::unique_ptr<Object const> m_Pending;
};

// The writable proxy of a curve, a surface or a custom property: a write publishes a clone
// at once without notifying and passes the value to the source on the source thread; the
// source's change then comes back and its publication notifies.
// Thread: as the read-only proxy; writes and gestures on the proxy thread, which waits for
// the source thread holding no proxy lock.
template <class Object, class Info>
class TObjectMTProxy : public virtual TICaptureObjectProxy<TIConstCaptureObject<Object const&, Info>,
                                                           TICaptureObject<Object const&, Info>>,
                       public TConstObjectMTProxy<Object, Info>
{
public:
    using CTarget = TICaptureObject<Object const&, Info>;

    // The target is the source too.
    // Thread: proxy.
    TObjectMTProxy(CTarget* target, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
        : TConstObjectMTProxy<Object, Info>(target, proxyInvoker, sourceInvoker)
        , m_Target(target)
    {
    }

    // The proxy's own GetValue may be passed: the source is given the new published clone,
    // which lives on while the proxy thread waits.
    // Thread: proxy.
    void SetValue(Object const& value) override
    {
        Object const& published = this->PublishClone(value);
        using CSetValue = Core::TArgCommand<Core::TIValue<Object const&>, Object const&>;
        this->InvokeOnSource(new Core::TArgCommandWrapper<CSetValue>(
            CSetValue(&Core::TIValue<Object const&>::SetValue, m_Target), &published, false));
    }

    void BeginCapture() override { this->ForwardBeginCapture(*m_Target); }

    void EndCapture() override { this->ForwardEndCapture(*m_Target); }

private:
    CTarget* m_Target;
};

using CConstCurveMTProxy = TConstObjectMTProxy<Math::IFunction, Objects::IConstCurveInfo>;
using CCurveMTProxy = TObjectMTProxy<Math::IFunction, Objects::IConstCurveInfo>;
using CConstSurfaceMTProxy = TConstObjectMTProxy<Math::IBinaryFunction, Objects::IConstSurfaceInfo>;
using CSurfaceMTProxy = TObjectMTProxy<Math::IBinaryFunction, Objects::IConstSurfaceInfo>;
using CConstCustomPropertyMTProxy =
    TConstObjectMTProxy<Objects::IDynamicPropertyValue, Objects::IConstCustomPropertyInfo>;
using CCustomPropertyMTProxy = TObjectMTProxy<Objects::IDynamicPropertyValue, Objects::IConstCustomPropertyInfo>;

extern template class TConstObjectMTProxy<Math::IFunction, Objects::IConstCurveInfo>;
extern template class TObjectMTProxy<Math::IFunction, Objects::IConstCurveInfo>;
extern template class TConstObjectMTProxy<Math::IBinaryFunction, Objects::IConstSurfaceInfo>;
extern template class TObjectMTProxy<Math::IBinaryFunction, Objects::IConstSurfaceInfo>;
extern template class TConstObjectMTProxy<Objects::IDynamicPropertyValue, Objects::IConstCustomPropertyInfo>;
extern template class TObjectMTProxy<Objects::IDynamicPropertyValue, Objects::IConstCustomPropertyInfo>;
}
