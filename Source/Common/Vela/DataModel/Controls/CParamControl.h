#pragma once

#include "Vela/Core/CEnable.h"
#include "Vela/Core/TIConnect.h"
#include "Vela/DataModel/Controls/CBaseParamViewer.h"

namespace Vela::DataModel::Controls
{
// The parameter control of knobs, sliders, buttons, switches and text edits; their widget
// owns it. Begin and end of its gesture reach the parameter once each, enabled or not, but for
// a begin during a gesture that another party cut, which begins the rest anew; a control
// destroyed or reconnected during its gesture does not end the parameter's capture.
// Thread: GUI.
class CParamControl : public CBaseParamViewer, public virtual IParamControl, public Core::TIConnect<CParamObject>
{
public:
    explicit CParamControl(CParamObject& param);

    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnableChangedEventProvider() override;
    void Connect(CParamObject& param) override;
    void BeginCapture() override;
    void SetPosition(double position) override;
    void ResetToDefault() override;
    void EndCapture() override;
    CParamObject& GetParam() override;
    double GetPageStepFactor() const override;
    // On multiplies the intervals by the factor, or reverts when the parameter's natural count
    // cannot hold that many; off divides them again without notifying config-changed, so the
    // position waits for the next change. A continuous configuration is left as it is.
    void SetFineMode(bool on) override;
    bool IsFineMode() const override;
    void SetFineModeFactor(int factor) override;
    int GetFineModeFactor() const override;

private:
    // Whether another party ended the parameter's gesture that the control's under way began (a
    // state loaded during a drag): a begin then begins the rest anew on the parameter.
    bool IsCaptureCut() const;

    static constexpr double kPageStepFactor = 5.0;

    Core::CEnable m_Enable;
    CParamObject* m_WritableParam;
    int m_FineModeFactor = 10;
    bool m_FineMode = false;
};
}
