#pragma once

#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/DataModel/Controls/IAxesViewer.h"
#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/Math/IBinaryFunction.h"

namespace Vela::DataModel::Controls
{
using CConstSurfaceObject = TIConstCaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>;

// What a surface display draws from: a surface z = f(x, y) with one configuration per axis,
// bound to the surface description's axis descriptions.
class ISurfaceViewer : public virtual IAxesViewer
{
public:
    virtual CParamViewerConfig& GetXAxisConfig() = 0;
    virtual IParamViewerConfig& GetXAxisConfigBase() = 0;
    virtual CParamViewerConfig& GetYAxisConfig() = 0;
    virtual IParamViewerConfig& GetYAxisConfigBase() = 0;
    virtual CParamViewerConfig& GetZAxisConfig() = 0;
    virtual IParamViewerConfig& GetZAxisConfigBase() = 0;
    // The z position of the surface at a pair of x and y positions.
    virtual double GetSurfacePosition(double xPosition, double yPosition, bool clamp) const = 0;
    virtual CConstSurfaceObject& GetSurface() = 0;
};
}
