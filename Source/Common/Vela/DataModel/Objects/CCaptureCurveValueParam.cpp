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

CCaptureCurveValueParam::~CCaptureCurveValueParam()
{
    Disconnect();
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
    if (m_Curve != nullptr)
        m_Curve->GetInfo().GetInfoChangedEventProvider().RemoveCommand(&m_InfoListener);
    m_Curve = curve;
    WatchSource(kCurve, curve);
    if (m_Curve != nullptr)
    {
        OnCurveInfoChanged();
        m_Curve->GetInfo().GetInfoChangedEventProvider().AddCommand(&m_InfoListener);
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
