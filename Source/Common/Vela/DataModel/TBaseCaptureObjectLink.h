#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/CCaptureLinkSwitches.h"
#include "Vela/DataModel/TICaptureObject.h"

#include <vector>

namespace Vela::DataModel
{
// Keeps one target capture object in step with one source, in one direction: it follows the
// source's value and edit gestures and writes the target, never the other way. Born
// disabled, unpaused and unconnected. Neither end is owned or watched: whoever destroys one
// first disconnects the link or sets that end to null.
// Thread: one thread at a time, the one that changes the source; handlers run on it.
//
// Source: a TIConstCaptureObject<Value, Info>; Target: the TICaptureObject of the same
//         Value and Info.
template <class Source, class Target>
class TBaseCaptureObjectLink : public CCaptureLinkSwitches
{
public:
    // Unsubscribes from the source without ending a capture begun on the target, then
    // disables without notifying anyone but the enable-changed listeners.
    ~TBaseCaptureObjectLink() override
    {
        ForgetTarget();
        SetSource(nullptr);
        RunEnablingCore(false);
    }

    // On: begins the target's capture when the source is captured and refreshes the target
    // unless triggered on modify. Off: ends a capture the link began.
    void SetEnabled(bool enabled) override
    {
        if (enabled == IsEnabled())
            return;
        RunEnablingCore(enabled);
        NotifyEnableChanged();
    }

    // The target is forgotten first, so a capture the link began on it stays. The enabled
    // flag is kept.
    void Disconnect() override
    {
        ForgetTarget();
        SetSource(nullptr);
    }

    // Moves the subscriptions to the new source; an enabled link is disabled and enabled
    // again around the change (two enable-changed notifications).
    void SetSource(Source* source)
    {
        bool const enabled = IsEnabled();
        SetEnabled(false);
        m_SourceSubscriptions.clear();
        OnSourceChanging();
        m_Source = source;
        if (m_Source != nullptr)
        {
            m_SourceSubscriptions.emplace_back(&m_Source->GetValueChangedEventProvider(), &m_ValueChangedCommand);
            m_SourceSubscriptions.emplace_back(&m_Source->GetBeginCaptureEventProvider(), &m_BeginCaptureCommand);
            m_SourceSubscriptions.emplace_back(&m_Source->GetEndCaptureEventProvider(), &m_EndCaptureCommand);
        }
        OnSourceChanged();
        SetEnabled(enabled);
    }

    // Refreshes the new target unless triggered on modify. A capture the link began on the
    // previous target is not ended.
    void SetTarget(Target* target)
    {
        OnTargetChanging();
        m_Target = target;
        OnTargetChanged();
        if (m_Target != nullptr && !m_TriggerOnModify)
            OnSourceValueChanged();
    }

    // With true the link writes only in answer to a source change; set before connecting.
    void SetTriggerOnModify(bool triggerOnModify) { m_TriggerOnModify = triggerOnModify; }

    bool IsTriggerOnModify() const { return m_TriggerOnModify; }

    Source* GetSource() const { return m_Source; }

    Target* GetTarget() const { return m_Target; }

    TBaseCaptureObjectLink(TBaseCaptureObjectLink const&) = delete;
    TBaseCaptureObjectLink& operator=(TBaseCaptureObjectLink const&) = delete;

protected:
    // Either end may be null. The derived class's hooks do not run for these first steps.
    TBaseCaptureObjectLink(Source* source, Target* target)
    {
        SetSource(source);
        m_Target = target;
    }

    // Pushes the source's value into the target.
    virtual void Update() = 0;
    // The link became enabled while it has a source.
    virtual void OnConnected() {}
    // The link became disabled while it has a source.
    virtual void OnDisconnected() {}
    virtual void OnSourceChanging() {}
    virtual void OnSourceChanged() {}
    virtual void OnTargetChanging() {}
    virtual void OnTargetChanged() {}

    // Resuming re-runs the enabling quietly: a forwarded capture is ended and begun again and
    // the target refreshed.
    void OnResume() override
    {
        RunEnablingCore(false);
        RunEnablingCore(true);
    }

    virtual void OnSourceBeginCapture()
    {
        if (!IsEnabled() || IsPaused() || m_Target == nullptr)
            return;
        m_TargetCapturedByLink = true;
        m_Target->BeginCapture();
    }

    virtual void OnSourceValueChanged()
    {
        if (IsEnabled() && !IsPaused())
            Update();
    }

    virtual void OnSourceEndCapture()
    {
        if (!IsEnabled() || IsPaused() || m_Target == nullptr)
            return;
        m_TargetCapturedByLink = false;
        m_Target->EndCapture();
    }

    // Whether the link began a gesture on the target that it has not ended yet; links that end
    // the target's gesture later than the source's keep it up to date themselves.
    bool IsTargetCapturedByLink() const { return m_TargetCapturedByLink; }
    void SetTargetCapturedByLink(bool captured) { m_TargetCapturedByLink = captured; }

private:
    // The handlers it runs already see the new state.
    void RunEnablingCore(bool enabled)
    {
        if (m_Source == nullptr)
        {
            SetEnabledFlag(enabled);
            return;
        }
        if (!enabled)
        {
            SetEnabledFlag(false);
            if (m_TargetCapturedByLink)
            {
                m_TargetCapturedByLink = false;
                if (m_Target != nullptr)
                    m_Target->EndCapture();
            }
            OnDisconnected();
            return;
        }
        SetEnabledFlag(true);
        if (m_Source->IsCaptured())
            OnSourceBeginCapture();
        OnConnected();
        if (!m_TriggerOnModify)
            OnSourceValueChanged();
    }

    void ForgetTarget()
    {
        OnTargetChanging();
        m_Target = nullptr;
        OnTargetChanged();
    }

    Source* m_Source = nullptr;
    Target* m_Target = nullptr;
    bool m_TriggerOnModify = false;
    bool m_TargetCapturedByLink = false;
    Core::TCommand<TBaseCaptureObjectLink> m_ValueChangedCommand{&TBaseCaptureObjectLink::OnSourceValueChanged, this};
    Core::TCommand<TBaseCaptureObjectLink> m_BeginCaptureCommand{&TBaseCaptureObjectLink::OnSourceBeginCapture, this};
    Core::TCommand<TBaseCaptureObjectLink> m_EndCaptureCommand{&TBaseCaptureObjectLink::OnSourceEndCapture, this};
    std::vector<Core::CSubscription> m_SourceSubscriptions;
};
}
