#pragma once

#include "Vela/Core/CCapture.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IUpdate.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/DataModel/Controls/IParamViewer.h"

#include <vector>

namespace Vela::DataModel::Controls
{
// The common part of the parameter viewer and control: the configuration on the connected
// parameter's description, the cached position and the mirror of the parameter's capture.
// The parameter is borrowed and must outlive the viewer or be replaced first.
// Thread: GUI; notifications from the parameter and the configuration run in the caller.
class CBaseParamViewer : public CParamViewerConfig, public virtual IParamViewer, public Core::IUpdate
{
public:
    Core::IEventProvider& GetPositionChangedEventProvider() override;
    CConstParamObject& GetParam() override;
    double GetPosition() const override;
    Core::IConstCapture& GetParamCapture() override;
    // Recomputes the position from the parameter's value.
    void Update() override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;

protected:
    explicit CBaseParamViewer(CConstParamObject& param);

    // Moves every subscription to the parameter and views its description; the capture
    // mirror keeps its state.
    void ConnectParam(CConstParamObject& param);
    // The widget's own gesture, for the control.
    Core::CCapture& GetGesture();

private:
    void UpdatePosition();
    // Follows m_Param instead of the param followed so far.
    void Subscribe();

    double m_Position = 0.0;
    Core::CCapture m_Gesture;
    Core::CCapture m_ParamCapture;
    CConstParamObject* m_Param;
    Core::CEventProvider m_PositionChanged;
    Core::TCommand<CBaseParamViewer> m_ValueListener{&CBaseParamViewer::Update, this};
    Core::TCommand<Core::CCapture> m_BeginListener{&Core::CCapture::BeginCapture, &m_ParamCapture};
    Core::TCommand<Core::CCapture> m_EndListener{&Core::CCapture::EndCapture, &m_ParamCapture};
    Core::TCommand<CBaseParamViewer> m_ConfigListener{&CBaseParamViewer::UpdatePosition, this};
    Core::CSubscription m_ConfigSubscription;
    std::vector<Core::CSubscription> m_ParamSubscriptions;
};
}
