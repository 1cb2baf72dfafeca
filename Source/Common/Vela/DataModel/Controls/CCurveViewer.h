#pragma once

#include "Vela/Core/TIConnect.h"
#include "Vela/DataModel/Controls/CBaseAxesViewer.h"
#include "Vela/DataModel/Controls/ICurveViewer.h"

namespace Vela::DataModel::Controls
{
// The curve viewer that curve graphs, grids, rulers and curve views own. The curve is
// borrowed and must outlive the viewer or be replaced first.
// Thread: GUI.
class CCurveViewer : public CBaseAxesViewer, public virtual ICurveViewer, public Core::TIConnect<CConstCurveObject>
{
public:
    explicit CCurveViewer(CConstCurveObject& curve);

    bool IsCaptured() const override;
    void SetVertical(bool vertical) override;
    bool IsVertical() const override;
    CParamViewerConfig& GetXAxisConfig() override;
    IParamViewerConfig& GetXAxisConfigBase() override;
    CParamViewerConfig& GetYAxisConfig() override;
    IParamViewerConfig& GetYAxisConfigBase() override;
    CConstCurveObject& GetCurve() override;
    double GetCurvePosition(double xPosition, bool clamp) const override;
    void ResetStepsCounts() override;
    // Moves the subscriptions and points both axes at the new curve's axis descriptions:
    // config-changed and view-changed once per axis.
    void Connect(CConstCurveObject& curve) override;

private:
    CConstCurveObject* m_Curve;
    CParamViewerConfig m_XAxisConfig;
    CParamViewerConfig m_YAxisConfig;
    bool m_Vertical = false;
};
}
