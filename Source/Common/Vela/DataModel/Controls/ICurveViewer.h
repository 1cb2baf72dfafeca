#pragma once

#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/DataModel/Controls/IAxesViewer.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/Math/IFunction.h"

namespace Vela::DataModel::Controls
{
using CConstCurveObject = TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>;

// What a curve display draws from: a curve y = f(x) with one configuration per axis, bound
// to the curve description's axis descriptions.
class ICurveViewer : public virtual IAxesViewer
{
public:
    // Notifies config-changed, then view-changed, when the orientation changes.
    virtual void SetVertical(bool vertical) = 0;
    virtual bool IsVertical() const = 0;
    virtual CParamViewerConfig& GetXAxisConfig() = 0;
    virtual IParamViewerConfig& GetXAxisConfigBase() = 0;
    virtual CParamViewerConfig& GetYAxisConfig() = 0;
    virtual IParamViewerConfig& GetYAxisConfigBase() = 0;
    virtual CConstCurveObject& GetCurve() = 0;
    // The y position of the curve at an x position.
    virtual double GetCurvePosition(double xPosition, bool clamp) const = 0;
};
}
