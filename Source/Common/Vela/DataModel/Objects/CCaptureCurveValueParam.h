#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/CCaptureValueParamBase.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/Math/IFunction.h"

namespace Vela::DataModel::Objects
{
// The value of a curve at the value of an x parameter, as a read-only parameter described by
// the curve's y axis. Computed at each read, never stored. The skin model makes one per
// CURVE_VALUE_PARAM element and sets its sources in its link pass; neither is owned.
// Thread: the thread that owns the model; sources notify on it. No lock.
class CCaptureCurveValueParam : public CCaptureValueParamBase
{
public:
    using CCurve = TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>;
    using CParam = TIConstCaptureObject<double, IConstParamInfo>;

    // Either source may be null.
    CCaptureCurveValueParam(CCurve* curve, CParam* x);

    // The curve, then x.
    void Disconnect() override;
    // The curve's function at x; the description's default while a source is missing.
    double GetValue() const override;

    // Copies the curve's y axis into the description, then follows its changes.
    void SetCurve(CCurve* curve);
    void SetXParam(CParam* x);

private:
    void OnCurveInfoChanged();

    CCurve* m_Curve = nullptr;
    CParam* m_X = nullptr;
    Core::TCommand<CCaptureCurveValueParam> m_InfoListener{&CCaptureCurveValueParam::OnCurveInfoChanged, this};
    Core::CSubscription m_InfoSubscription;
};
}
