#include "Vela/DataModel/CCaptureMTProxyBase.h"

#include "Vela/Core/CAutoLock.h"

namespace Vela::DataModel
{
// The proxy that posts reach while it lives, null from the start of its destruction. A post
// runs its routine under the guard's lock, so the proxy's end waits for a running one.
class CCaptureMTProxyBase::CPostGuard
{
public:
    explicit CPostGuard(CCaptureMTProxyBase* proxy)
        : m_Proxy(proxy)
    {
    }

    void Run(CRoutine routine)
    {
        Core::CAutoLock const lock(&m_Lock);
        if (m_Proxy != nullptr)
            (m_Proxy->*routine)();
    }

    void Revoke()
    {
        Core::CAutoLock const lock(&m_Lock);
        m_Proxy = nullptr;
    }

private:
    System::CCriticalSection m_Lock{Platform::Locks::ELock::CaptureProxies};
    CCaptureMTProxyBase* m_Proxy;
};

// One posted update or capture change. The invoker owns it, so one that never runs is freed
// with the invoker's queue, and it keeps the guard alive until then.
class CCaptureMTProxyBase::CPostedCall : public Core::ICommand
{
public:
    CPostedCall(std::shared_ptr<CPostGuard> guard, CRoutine routine)
        : m_Guard(std::move(guard))
        , m_Routine(routine)
    {
    }

    void Execute() override { m_Guard->Run(m_Routine); }

private:
    std::shared_ptr<CPostGuard> m_Guard;
    CRoutine m_Routine;
};

CCaptureMTProxyBase::CCaptureMTProxyBase(Core::IValueChangedEventProvider& sourceValue,
                                         Core::IConstCapture& sourceCapture, System::IThreadInvoker* proxyInvoker,
                                         System::IThreadInvoker* sourceInvoker)
    : m_ProxyInvoker(proxyInvoker)
    , m_SourceInvoker(sourceInvoker)
    , m_SourceValue(sourceValue)
    , m_SourceCapture(sourceCapture)
    , m_ValueListener(&CCaptureMTProxyBase::OnSourceValueChanged, this)
    , m_BeginCaptureListener(&CCaptureMTProxyBase::OnSourceBeginCapture, this)
    , m_EndCaptureListener(&CCaptureMTProxyBase::OnSourceEndCapture, this)
    , m_PostGuard(std::make_shared<CPostGuard>(this))
{
}

CCaptureMTProxyBase::~CCaptureMTProxyBase() = default;

Core::IEventProvider& CCaptureMTProxyBase::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

Core::IEventProvider& CCaptureMTProxyBase::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CCaptureMTProxyBase::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

bool CCaptureMTProxyBase::IsCaptured() const
{
    if (m_ProxyInvoker == nullptr)
    {
        // Proxies are never const objects: a read in pull mode is what publishes.
        const_cast<CCaptureMTProxyBase*>(this)->ApplyCaptureState();
    }
    return m_PublishedCaptured.load();
}

void CCaptureMTProxyBase::UpdateValue()
{
    Core::CAutoLock const lock(&m_UpdateLock);
    if (m_UpdateEnabled && PublishPendingValue())
        m_ValueChanged.Notify();
}

void CCaptureMTProxyBase::SetUpdateEnabled(bool enabled)
{
    Core::CAutoLock const lock(&m_UpdateLock);
    m_UpdateEnabled = enabled;
}

void CCaptureMTProxyBase::Connect()
{
    InvokeOnSource(new Core::TCommand<CCaptureMTProxyBase>(&CCaptureMTProxyBase::ConnectToSource, this));
}

void CCaptureMTProxyBase::Disconnect()
{
    m_PostGuard->Revoke();
    InvokeOnSource(new Core::TCommand<CCaptureMTProxyBase>(&CCaptureMTProxyBase::DisconnectFromSource, this));
}

void CCaptureMTProxyBase::InvokeOnSource(Core::ICommand* command)
{
    std::unique_ptr<Core::ICommand> const owned(command);
    // An invoker that refuses (a loop that does not run, which reports the broken rule) runs
    // nothing on the source's thread, so the command runs here: the proxy never stays hooked
    // to a source it has left, and always holds a value.
    if (!m_SourceInvoker->Invoke(command, false))
        command->Execute();
}

void CCaptureMTProxyBase::PullValue() const
{
    if (m_ProxyInvoker == nullptr)
        const_cast<CCaptureMTProxyBase*>(this)->UpdateValue();
}

void CCaptureMTProxyBase::NotifyValueChanged()
{
    m_ValueChanged.Notify();
}

void CCaptureMTProxyBase::ForwardBeginCapture(Core::ICapture& target)
{
    bool const wasCaptured = m_PublishedCaptured.exchange(true);
    InvokeOnSource(new Core::TCommand<Core::ICapture>(&Core::ICapture::BeginCapture, &target));
    if (!wasCaptured)
        m_BeginCapture.Notify();
}

void CCaptureMTProxyBase::ForwardEndCapture(Core::ICapture& target)
{
    bool const wasCaptured = m_PublishedCaptured.exchange(false);
    InvokeOnSource(new Core::TCommand<Core::ICapture>(&Core::ICapture::EndCapture, &target));
    if (wasCaptured)
        m_EndCapture.Notify();
}

void CCaptureMTProxyBase::ConnectToSource()
{
    m_SourceCapture.GetBeginCaptureEventProvider().AddCommand(&m_BeginCaptureListener);
    m_SourceCapture.GetEndCaptureEventProvider().AddCommand(&m_EndCaptureListener);
    m_SourceValue.GetValueChangedEventProvider().AddCommand(&m_ValueListener);
    CopySourceValue();
    bool const captured = m_SourceCapture.IsCaptured();
    m_PendingCaptured.store(captured);
    m_PublishedCaptured.store(captured);
}

// Paired by hand, not held as subscription objects: both run on the source's thread through the
// invoker, while the proxy is destroyed on its own thread, where an object's ending would touch
// the source's events.
void CCaptureMTProxyBase::DisconnectFromSource()
{
    m_SourceCapture.GetBeginCaptureEventProvider().RemoveCommand(&m_BeginCaptureListener);
    m_SourceCapture.GetEndCaptureEventProvider().RemoveCommand(&m_EndCaptureListener);
    m_SourceValue.GetValueChangedEventProvider().RemoveCommand(&m_ValueListener);
}

void CCaptureMTProxyBase::OnSourceValueChanged()
{
    if (TakeSourceValue())
        PostToProxy(&CCaptureMTProxyBase::UpdateValue);
}

void CCaptureMTProxyBase::OnSourceBeginCapture()
{
    OnSourceCaptureChanged(true);
}

void CCaptureMTProxyBase::OnSourceEndCapture()
{
    OnSourceCaptureChanged(false);
}

void CCaptureMTProxyBase::OnSourceCaptureChanged(bool captured)
{
    m_PendingCaptured.store(captured);
    if (m_PublishedCaptured.load() != captured)
        PostToProxy(&CCaptureMTProxyBase::ApplyCaptureState);
}

void CCaptureMTProxyBase::ApplyCaptureState()
{
    bool const captured = m_PendingCaptured.load();
    if (m_PublishedCaptured.exchange(captured) == captured)
        return;
    if (captured)
        m_BeginCapture.Notify();
    else
        m_EndCapture.Notify();
}

void CCaptureMTProxyBase::PostToProxy(CRoutine routine)
{
    if (m_ProxyInvoker != nullptr)
        m_ProxyInvoker->Post(new CPostedCall(m_PostGuard, routine), true);
}
}
