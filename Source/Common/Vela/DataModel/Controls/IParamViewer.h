#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/IEnable.h"
#include "Vela/DataModel/Controls/IParamViewerConfig.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"

namespace Vela::DataModel::Controls
{
using CConstParamObject = TIConstCaptureObject<double, Objects::IConstParamInfo>;
using CParamObject = TICaptureObject<double, Objects::IConstParamInfo>;

// What a meter or an image display reads: one parameter's value as a position in [0, 1],
// through its own viewer configuration. Its capture side is the widget's own gesture; the
// parameter's capture state, whoever began it, is mirrored by GetParamCapture.
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig
{
public:
    virtual CConstParamObject& GetParam() = 0;
    virtual double GetPosition() const = 0;
    virtual Core::IConstCapture& GetParamCapture() = 0;
    // Notified exactly when the position changed.
    virtual Core::IEventProvider& GetPositionChangedEventProvider() = 0;
};

// What a knob, slider, button or switch edits with: the viewer plus position and default
// writes (ignored while disabled), the widget's gesture and a fine mode with more positions.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable
{
public:
    // Limited to [0, 1] (NaN gives 0), turned into a value and written.
    virtual void SetPosition(double position) = 0;
    virtual void ResetToDefault() = 0;
    virtual void SetFineMode(bool on) = 0;
    virtual bool IsFineMode() const = 0;
    // Below 1 is stored as 1.
    virtual void SetFineModeFactor(int factor) = 0;
    virtual int GetFineModeFactor() const = 0;
    CParamObject& GetParam() override = 0;
    // How many steps a page key moves, against one for an arrow key.
    virtual double GetPageStepFactor() const = 0;
};
}
