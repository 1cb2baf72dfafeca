#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/ICapture.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/IValueChangedEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/IProxyValueUpdate.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/IThreadInvoker.h"

#include <atomic>
#include <memory>

namespace Vela::DataModel
{
// What every multi-thread proxy does whatever its value: it mirrors a source that lives on
// another thread (the source thread), touching the source only there through the source
// invoker, and publishes on its own thread (the proxy thread). With a proxy invoker the
// source side posts each change to the proxy thread (push mode); without one a change waits
// until the next read of the value or of the capture state (pull mode). A derived proxy
// calls Connect last in its constructor and Disconnect first in its destructor, so the
// source thread never meets a half-built or half-destroyed proxy. The source and both
// invokers are borrowed and must outlive the proxy; the source thread never waits for the
// proxy thread while it runs the proxy's commands.
// Thread: construction, destruction and every operation on the proxy thread; the listeners on
// the source thread. Locks in order: the post guard, the update lock, the pending lock.
class CCaptureMTProxyBase : public virtual Core::IValueChangedEventProvider,
                            public virtual Core::IConstCapture,
                            public virtual IProxyValueUpdate
{
public:
    // The proxy's own providers; their listeners run on the proxy thread (in pull mode on the
    // thread that reads the proxy).
    Core::IEventProvider& GetValueChangedEventProvider() override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    // The published capture state; in pull mode a pending change of it is published first.
    // Thread: proxy.
    bool IsCaptured() const override;
    // Publishes the pending value, when updates are enabled and it differs from the published
    // one, and notifies the value-changed provider under the update lock. A nested call from
    // a listener finds nothing to publish.
    // Thread: proxy. Takes the update lock, then the pending lock.
    void UpdateValue() override;
    // Gates UpdateValue only: enabling publishes nothing by itself.
    // Thread: proxy. Takes the update lock.
    void SetUpdateEnabled(bool enabled) override;

    CCaptureMTProxyBase(CCaptureMTProxyBase const&) = delete;
    CCaptureMTProxyBase& operator=(CCaptureMTProxyBase const&) = delete;

protected:
    // Null proxy invoker: pull mode. The source invoker must not be null.
    CCaptureMTProxyBase(Core::IValueChangedEventProvider& sourceValue, Core::IConstCapture& sourceCapture,
                        System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker);
    ~CCaptureMTProxyBase() override;

    // Subscribes to the source's begin-capture, end-capture and value-changed events, then
    // copies its value and capture state, all on the source thread.
    // Thread: proxy, waiting for the source thread.
    void Connect();
    // Stops the updates still queued in the proxy invoker from reaching the proxy (waiting
    // for one that runs), then unsubscribes on the source thread.
    // Thread: proxy, or any thread but the source thread; waits for the source thread.
    void Disconnect();

    // Runs the command on the source thread and deletes it; returns once it has run. When the
    // source invoker refuses it, the command runs on the calling thread.
    // Thread: proxy; no proxy lock may be held.
    void InvokeOnSource(Core::ICommand* command);
    // In pull mode, publishes a pending value before a read.
    // Thread: proxy.
    void PullValue() const;
    void NotifyValueChanged();
    // Publishes the gesture at once, passes it to the source and waits, then notifies when
    // the published state changed; the source's own echo finds nothing to post.
    // Thread: proxy.
    void ForwardBeginCapture(Core::ICapture& target);
    void ForwardEndCapture(Core::ICapture& target);

    // Sets the published and the pending value to the source's.
    // Thread: source, once, from Connect.
    virtual void CopySourceValue() = 0;
    // Takes the source's value as the pending one; true when an update must be posted.
    // Thread: source, from its value-changed event.
    virtual bool TakeSourceValue() = 0;
    // Publishes the pending value; true when the published value changed.
    // Thread: proxy, under the update lock.
    virtual bool PublishPendingValue() = 0;

private:
    // Shared by the proxy and the updates it posts, so that a post still queued after the
    // proxy's end finds it gone.
    class CPostGuard;
    class CPostedCall;
    using CRoutine = void (CCaptureMTProxyBase::*)();

    // Thread: source.
    void ConnectToSource();
    void DisconnectFromSource();
    void OnSourceValueChanged();
    void OnSourceBeginCapture();
    void OnSourceEndCapture();
    void OnSourceCaptureChanged(bool captured);
    // Publishes the pending capture state and notifies when it changed; takes no lock.
    // Thread: proxy.
    void ApplyCaptureState();
    // Thread: source.
    void PostToProxy(CRoutine routine);

    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_BeginCapture;
    Core::CEventProvider m_EndCapture;
    System::IThreadInvoker* m_ProxyInvoker;
    System::IThreadInvoker* m_SourceInvoker;
    // Published: written on the proxy thread, read by the source side to decide whether to
    // post. Pending: written on the source thread, read by the proxy thread.
    std::atomic<bool> m_PublishedCaptured{false};
    std::atomic<bool> m_PendingCaptured{false};
    Core::IValueChangedEventProvider& m_SourceValue;
    Core::IConstCapture& m_SourceCapture;
    Core::TCommand<CCaptureMTProxyBase> m_ValueListener;
    Core::TCommand<CCaptureMTProxyBase> m_BeginCaptureListener;
    Core::TCommand<CCaptureMTProxyBase> m_EndCaptureListener;
    std::shared_ptr<CPostGuard> m_PostGuard;
    System::CCriticalSection m_UpdateLock{Platform::Locks::ELock::CaptureProxies};
    bool m_UpdateEnabled = true;
};
}
