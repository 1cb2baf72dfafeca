#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/CCaptureValueParamBase.h"
#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/Math/IBinaryFunction.h"

namespace Vela::DataModel::Objects
{
// The value of a surface at the values of an x and a y parameter, as a read-only parameter
// described by the surface's z axis. Computed at each read, never stored. The skin model
// makes one per SURFACE_VALUE_PARAM element and sets its sources in its link pass; none is
// owned.
// Thread: the thread that owns the model; sources notify on it. No lock.
class CCaptureSurfaceValueParam : public CCaptureValueParamBase
{
public:
    using CSurface = TIConstCaptureObject<Math::IBinaryFunction const&, IConstSurfaceInfo>;
    using CParam = TIConstCaptureObject<double, IConstParamInfo>;

    // Any source may be null.
    CCaptureSurfaceValueParam(CSurface* surface, CParam* x, CParam* y);

    // The surface, then x, then y.
    void Disconnect() override;
    // The surface's function at (x, y), y read first; the description's default while a
    // source is missing.
    double GetValue() const override;

    // Copies the surface's z axis into the description, then follows its changes.
    void SetSurface(CSurface* surface);
    void SetXParam(CParam* x);
    void SetYParam(CParam* y);

private:
    void OnSurfaceInfoChanged();

    CSurface* m_Surface = nullptr;
    CParam* m_X = nullptr;
    CParam* m_Y = nullptr;
    Core::TCommand<CCaptureSurfaceValueParam> m_InfoListener{&CCaptureSurfaceValueParam::OnSurfaceInfoChanged, this};
    Core::CSubscription m_InfoSubscription;
};
}
