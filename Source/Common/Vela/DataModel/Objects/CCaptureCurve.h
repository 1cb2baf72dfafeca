#pragma once

#include "Vela/DataModel/Objects/CConstCaptureCurve.h"

namespace Vela::DataModel::Objects
{
// A writable curve value: it starts as an owned identity function and holds a clone of every
// function set.
// Thread: one thread at a time (the thread that owns the model).
class CCaptureCurve : public CConstCaptureCurve, public virtual TICaptureObject<Math::IFunction const&, IConstCurveInfo>
{
public:
    CCaptureCurve();

    // Holds a clone and notifies, on every call: functions are not compared. The object's own
    // GetValue may be passed.
    void SetValue(Math::IFunction const& function) override;
    void BeginCapture() override;
    void EndCapture() override;
};
}
