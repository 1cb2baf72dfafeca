#pragma once

#include "Vela/DataModel/Objects/CConstCaptureSurface.h"

namespace Vela::DataModel::Objects
{
// A writable surface value: it starts as an owned average function and holds a clone of every
// function set.
// Thread: one thread at a time (the thread that owns the model).
class CCaptureSurface : public CConstCaptureSurface,
                        public virtual TICaptureObject<Math::IBinaryFunction const&, IConstSurfaceInfo>
{
public:
    CCaptureSurface();

    // Holds a clone and notifies, on every call: functions are not compared. The object's own
    // GetValue may be passed.
    void SetValue(Math::IBinaryFunction const& function) override;
    void BeginCapture() override;
    void EndCapture() override;
};
}
