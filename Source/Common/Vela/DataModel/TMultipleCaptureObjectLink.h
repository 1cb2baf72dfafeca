#pragma once

#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TArgCommandWrapper.h"
#include "Vela/Core/TScopedValue.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/CCaptureLinkSwitches.h"
#include "Vela/DataModel/TICaptureObject.h"

#include <list>
#include <memory>
#include <vector>

namespace Vela::DataModel
{
// Combines several source capture objects into one value written into several targets,
// from sources to targets only, and forwards the sources' edit gestures to the targets. An
// object may be a source and a target at once: the updating flag keeps the write into it
// from starting another update. Sources and targets are neither owned nor watched: whoever
// destroys one first disconnects the link.
// Thread: one thread at a time, the one that changes a source; handlers run on it.
//
// Source: a TIConstCaptureObject<Value, Info>; Target: the TICaptureObject of the same
//         Value and Info.
template <class Source, class Target>
class TMultipleCaptureObjectLink : public CCaptureLinkSwitches
{
public:
    ~TMultipleCaptureObjectLink() override
    {
        SetEnabled(false);
        DropAll();
    }

    // On: begins the targets' captures when any source is captured and refreshes the
    // targets. Off: only the flag; captures and subscriptions stay.
    void SetEnabled(bool enabled) override
    {
        if (enabled == IsEnabled())
            return;
        SetEnabledFlag(enabled);
        if (enabled)
        {
            bool anyCaptured = false;
            for (CItem const& item : m_Sources)
                anyCaptured = item.source->IsCaptured() || anyCaptured;
            if (anyCaptured && !IsPaused())
                BeginTargetCaptures(nullptr);
            if (!m_TriggerOnModify && !IsPaused())
                GuardedUpdate(nullptr);
        }
        NotifyEnableChanged();
    }

    // Forgets every target and source; the enabled and paused flags stay.
    void Disconnect() override
    {
        DropAll();
        OnSourcesCleared();
    }

    // Null is ignored. Refreshes the targets when enabled, unpaused, not triggered on modify.
    void AddSource(Source* source)
    {
        if (source == nullptr)
            return;
        CItem& item = m_Sources.emplace_back();
        item.source = source;
        item.beginCapture = MakeCommand(&TMultipleCaptureObjectLink::OnSourceBeginCapture, source);
        item.endCapture = MakeCommand(&TMultipleCaptureObjectLink::OnSourceEndCapture, source);
        item.valueChanged = MakeCommand(&TMultipleCaptureObjectLink::OnSourceValueChanged, source);
        item.subscriptions.emplace_back(&source->GetBeginCaptureEventProvider(), item.beginCapture.get());
        item.subscriptions.emplace_back(&source->GetEndCaptureEventProvider(), item.endCapture.get());
        item.subscriptions.emplace_back(&source->GetValueChangedEventProvider(), item.valueChanged.get());
        OnSourceAdded();
        if (IsEnabled() && !m_TriggerOnModify && !IsPaused())
            GuardedUpdate(source);
    }

    // Null is ignored. Refreshes the targets under the same conditions as AddSource.
    void AddTarget(Target* target)
    {
        if (target == nullptr)
            return;
        m_Targets.push_back(target);
        if (IsEnabled() && !m_TriggerOnModify && !IsPaused())
            GuardedUpdate(nullptr);
    }

    // Forgets every target, which is not told; the sources and their subscriptions stay, so
    // that targets added later follow them again.
    void RemoveAllTargets() { m_Targets.clear(); }

    // With true the link writes only in answer to a source change; set before connecting.
    void SetTriggerOnModify(bool triggerOnModify) { m_TriggerOnModify = triggerOnModify; }

    TMultipleCaptureObjectLink(TMultipleCaptureObjectLink const&) = delete;
    TMultipleCaptureObjectLink& operator=(TMultipleCaptureObjectLink const&) = delete;

protected:
    // One source with the three listeners it is subscribed with.
    struct CItem
    {
        using CCommand = Core::TArgCommandWrapper<Core::TArgCommand<TMultipleCaptureObjectLink, Source*>>;

        Source* source = nullptr;
        std::unique_ptr<CCommand> beginCapture;
        std::unique_ptr<CCommand> endCapture;
        std::unique_ptr<CCommand> valueChanged;
        std::vector<Core::CSubscription> subscriptions;
    };
    using CItems = std::list<CItem>;
    using CTargets = std::list<Target*>;

    TMultipleCaptureObjectLink() = default;

    // Writes the targets; changed is the source that changed, or null for a refresh.
    virtual void Update(Source* changed) = 0;
    virtual void OnSourceAdded() {}
    virtual void OnSourcesCleared() {}

    // The option setters' refresh: when enabled, not triggered on modify and not already
    // updating.
    void Refresh()
    {
        if (IsEnabled() && !m_TriggerOnModify)
            GuardedUpdate(nullptr);
    }

    CItems const& GetSources() const { return m_Sources; }

    CTargets const& GetTargets() const { return m_Targets; }

    // Whether the target is the given source itself.
    static bool IsSame(Target const* target, Source const* source)
    {
        return target != nullptr && source != nullptr && static_cast<Source const*>(target) == source;
    }

private:
    std::unique_ptr<typename CItem::CCommand> MakeCommand(void (TMultipleCaptureObjectLink::*member)(Source*),
                                                          Source* source)
    {
        return std::make_unique<typename CItem::CCommand>(
            Core::TArgCommand<TMultipleCaptureObjectLink, Source*>(member, this), source, false);
    }

    void GuardedUpdate(Source* changed)
    {
        if (m_Updating)
            return;
        Core::TScopedValue<bool> const updating(m_Updating, true);
        Update(changed);
    }

    void OnSourceValueChanged(Source* source)
    {
        if (!IsPaused() && IsEnabled())
            GuardedUpdate(source);
    }

    void OnSourceBeginCapture(Source* source)
    {
        if (!IsPaused() && IsEnabled())
            BeginTargetCaptures(source);
    }

    // The end of any one source's gesture ends the targets' captures, whoever began them.
    void OnSourceEndCapture(Source* source)
    {
        if (IsPaused() || !IsEnabled() || m_EndingCaptures)
            return;
        Core::TScopedValue<bool> const ending(m_EndingCaptures, true);
        for (Target* target : m_Targets)
        {
            if (!IsSame(target, source) && target->IsCaptured())
                target->EndCapture();
        }
    }

    void BeginTargetCaptures(Source* source)
    {
        if (m_BeginningCaptures)
            return;
        Core::TScopedValue<bool> const beginning(m_BeginningCaptures, true);
        for (Target* target : m_Targets)
        {
            if (!IsSame(target, source) && !target->IsCaptured())
                target->BeginCapture();
        }
    }

    void DropAll()
    {
        m_Targets.clear();
        m_Sources.clear();
    }

    CItems m_Sources;
    CTargets m_Targets;
    bool m_TriggerOnModify = false;
    bool m_Updating = false;
    bool m_BeginningCaptures = false;
    bool m_EndingCaptures = false;
};
}
