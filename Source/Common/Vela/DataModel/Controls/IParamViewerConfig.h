#pragma once

#include "Vela/Core/IEventProvider.h"
#include "Vela/DataModel/IReverse.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/Math/IFunction.h"

namespace Vela::DataModel::Controls
{
// How one numeric parameter is laid out along one screen dimension (a knob's angle, a
// slider's length, one axis of a graph): the conversion between its value and a position in
// [0, 1] through a zoom window, discrete positions, direction, response curve and scale.
class IParamViewerConfig : public virtual IReverse
{
public:
    virtual Objects::IConstParamInfo const& GetParamInfo() const = 0;
    // A response code of the response curves; unknown codes are linear.
    virtual void SetResponse(int responseCode) = 0;
    // Borrowed: the caller keeps both alive while they are in use, and the second must be the
    // inverse of the first on [0, 1]. A null function maps as the identity.
    virtual void SetResponseFunctions(Math::IFunction const* response, Math::IFunction const* inverse) = 0;
    virtual void SetLogarithmic(bool logarithmic) = 0;
    virtual void SetUsePositionMapper(bool use) = 0;
    // NaN is ignored; below 1 is stored as 1.
    virtual void SetZoom(double zoom) = 0;
    virtual double GetZoom() const = 0;
    // 0 shows the start of the range, 1 its end; not limited.
    virtual void SetZoomOffset(double offset) = 0;
    virtual double GetZoomOffset() const = 0;
    virtual void SetZoomQuantized(bool quantized) = 0;
    virtual bool IsZoomQuantized() const = 0;
    virtual void SetZoomQuantizationBase(int base) = 0;
    // -1: no maximum.
    virtual void SetMaxQuantizedZoom(int maximum) = 0;
    // -1 is continuous; 0 is stored as 1 and every negative count as -1, and a parameter that
    // is not real never gets more positions than its natural count.
    virtual void SetStepsCount(int count) = 0;
    virtual int GetStepsCount() const = 0;
    // The positions over the whole range once the quantised zoom multiplies them.
    virtual int GetZoomedStepsCount() const = 0;
    // The positions inside the visible window.
    virtual double GetZoomedStepsCountReal() const = 0;
    // Back to the parameter's natural count.
    virtual void ResetStepsCount() = 0;
    virtual double GetDefaultPosition(bool clamp) const = 0;
    // The low and high ends of the screen, whatever the direction.
    virtual double GetStartPosition(bool clamp) const = 0;
    virtual double GetEndPosition(bool clamp) const = 0;
    // With clamp the position is limited to [0, 1], NaN giving 0.
    virtual double ValueToPosition(double value, bool clamp) const = 0;
    // Snapped to what the parameter's type can hold.
    virtual double PositionToValue(double position) const = 0;
    // Notified after any option or the viewed description changed.
    virtual Core::IEventProvider& GetConfigChangedEventProvider() = 0;
    virtual Core::IEventProvider& GetZoomChangedEventProvider() = 0;
    virtual Core::IEventProvider& GetZoomOffsetChangedEventProvider() = 0;
    // Notified after another description was set.
    virtual Core::IEventProvider& GetParamInfoChangedEventProvider() = 0;
};
}
