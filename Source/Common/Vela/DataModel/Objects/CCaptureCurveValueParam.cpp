/*
 * Computes its value on demand from a curve and an x parameter, both watched, and mirrors the
 * curve's y axis as its own description.
 */
#include "Vela/DataModel/Objects/CCaptureCurveValueParam.h"

namespace Vela::DataModel::Objects
{
namespace
{
enum ESource
{
    kCurve,
    kX,
    kSourceCount
};
}

CCaptureCurveValueParam::CCaptureCurveValueParam(CCurve* curve, CParam* x)
    : CCaptureValueParamBase(kSourceCount)
{
    SetCurve(curve);
    SetXParam(x);
}

void CCaptureCurveValueParam::Disconnect()
{
    SetCurve(nullptr);
    SetXParam(nullptr);
}

double CCaptureCurveValueParam::GetValue() const
{
    if (m_Curve == nullptr || m_X == nullptr)
        return GetInfo().GetDefault();
    return m_Curve->GetValue().Evaluate(m_X->GetValue());
}

void CCaptureCurveValueParam::SetCurve(CCurve* curve)
{
    // The old curve's description is let go before the pointer changes. With a null curve nothing
    // is copied or subscribed, so the last description stays and supplies the default that
    // GetValue returns.
    m_InfoSubscription.Reset();
    m_Curve = curve;
    WatchSource(kCurve, curve);
    if (m_Curve != nullptr)
    {
        OnCurveInfoChanged();
        m_InfoSubscription.Subscribe(&m_Curve->GetInfo().GetInfoChangedEventProvider(), &m_InfoListener);
    }
}

void CCaptureCurveValueParam::SetXParam(CParam* x)
{
    m_X = x;
    WatchSource(kX, x);
}

void CCaptureCurveValueParam::OnCurveInfoChanged()
{
    GetWritableInfo().CopyFrom(m_Curve->GetInfo().GetYAxisInfo());
}
}
