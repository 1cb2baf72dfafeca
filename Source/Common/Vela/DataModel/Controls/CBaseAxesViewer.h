#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/ICapture.h"
#include "Vela/Core/IUpdate.h"
#include "Vela/Core/IValueChangedEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/DataModel/Controls/IAxesViewer.h"

#include <vector>

namespace Vela::DataModel::Controls
{
// The events of the curve and surface viewers and the listeners that feed them from the
// shown object and the axis configurations. The derived viewer subscribes them; the
// subscriptions end with the viewer, or with the object or configuration that goes first.
// Thread: GUI.
class CBaseAxesViewer : public virtual IAxesViewer, public Core::IUpdate
{
public:
    Core::IEventProvider& GetViewChangedEventProvider() override;
    Core::IEventProvider& GetConfigChangedEventProvider() override;
    Core::IEventProvider& GetZoomChangedEventProvider() override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    // Notifies view-changed; the object's value changes run it.
    void Update() override;

protected:
    CBaseAxesViewer() = default;

    void WatchAxis(CParamViewerConfig& config);
    // Watches value and capture instead of the object watched so far.
    void WatchObject(Core::IValueChangedEventProvider& value, Core::IConstCapture& capture);
    // config-changed, then view-changed.
    void NotifyConfigChanged();

private:
    Core::CEventProvider m_ViewChanged;
    Core::CEventProvider m_BeginCapture;
    Core::CEventProvider m_EndCapture;
    Core::CEventProvider m_ConfigChanged;
    Core::CEventProvider m_ZoomChanged;
    Core::TCommand<CBaseAxesViewer> m_ValueListener{&CBaseAxesViewer::Update, this};
    Core::TCommand<Core::CEventProvider> m_BeginListener{&Core::CEventProvider::OnNotify, &m_BeginCapture};
    Core::TCommand<Core::CEventProvider> m_EndListener{&Core::CEventProvider::OnNotify, &m_EndCapture};
    Core::TCommand<CBaseAxesViewer> m_ConfigListener{&CBaseAxesViewer::NotifyConfigChanged, this};
    Core::TCommand<Core::CEventProvider> m_ZoomListener{&Core::CEventProvider::OnNotify, &m_ZoomChanged};
    std::vector<Core::CSubscription> m_AxisSubscriptions;
    Core::CSubscription m_ValueSubscription;
    Core::CSubscription m_BeginSubscription;
    Core::CSubscription m_EndSubscription;
};
}
