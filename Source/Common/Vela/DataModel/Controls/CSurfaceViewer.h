#pragma once

#include "Vela/Core/TIConnect.h"
#include "Vela/DataModel/Controls/CBaseAxesViewer.h"
#include "Vela/DataModel/Controls/ISurfaceViewer.h"

namespace Vela::DataModel::Controls
{
// The surface viewer that surface colour maps and 3D surface views own. The surface is
// borrowed and must outlive the viewer or be replaced first.
// Thread: GUI.
class CSurfaceViewer : public CBaseAxesViewer,
                       public virtual ISurfaceViewer,
                       public Core::TIConnect<CConstSurfaceObject>
{
public:
    explicit CSurfaceViewer(CConstSurfaceObject& surface);

    bool IsCaptured() const override;
    CParamViewerConfig& GetXAxisConfig() override;
    IParamViewerConfig& GetXAxisConfigBase() override;
    CParamViewerConfig& GetYAxisConfig() override;
    IParamViewerConfig& GetYAxisConfigBase() override;
    CParamViewerConfig& GetZAxisConfig() override;
    IParamViewerConfig& GetZAxisConfigBase() override;
    double GetSurfacePosition(double xPosition, double yPosition, bool clamp) const override;
    void ResetStepsCounts() override;
    CConstSurfaceObject& GetSurface() override;
    // Moves the subscriptions and points the three axes at the new surface's axis
    // descriptions: config-changed and view-changed once per axis.
    void Connect(CConstSurfaceObject& surface) override;

private:
    CConstSurfaceObject* m_Surface;
    CParamViewerConfig m_XAxisConfig;
    CParamViewerConfig m_YAxisConfig;
    CParamViewerConfig m_ZAxisConfig;
};
}
