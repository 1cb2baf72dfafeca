/*
 * Evaluates a surface at two parameters' current values on every read. Each setter stores its
 * source and registers it with the base under a fixed slot; the surface also supplies the
 * description.
 */
#include "Vela/DataModel/Objects/CCaptureSurfaceValueParam.h"

namespace Vela::DataModel::Objects
{
namespace
{
// Slot numbers for WatchSource; the last entry is their count, 3, which sizes the base.
enum ESource
{
    kSurface,
    kX,
    kY,
    kSourceCount
};
}

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(CSurface* surface, CParam* x, CParam* y)
    : CCaptureValueParamBase(kSourceCount)
{
    SetSurface(surface);
    SetXParam(x);
    SetYParam(y);
}

void CCaptureSurfaceValueParam::Disconnect()
{
    SetSurface(nullptr);
    SetXParam(nullptr);
    SetYParam(nullptr);
}

double CCaptureSurfaceValueParam::GetValue() const
{
    if (m_Surface == nullptr || m_X == nullptr || m_Y == nullptr)
        return GetInfo().GetDefault();
    double const y = m_Y->GetValue();
    double const x = m_X->GetValue();
    return m_Surface->GetValue().Evaluate(x, y);
}

void CCaptureSurfaceValueParam::SetSurface(CSurface* surface)
{
    // Reset before the pointer changes, because OnSurfaceInfoChanged dereferences m_Surface
    // unchecked and must not run once it is null.
    m_InfoSubscription.Reset();
    m_Surface = surface;
    WatchSource(kSurface, surface);
    // A null surface leaves the last copied description, so GetValue then returns that one's
    // default.
    if (m_Surface != nullptr)
    {
        OnSurfaceInfoChanged();
        m_InfoSubscription.Subscribe(&m_Surface->GetInfo().GetInfoChangedEventProvider(), &m_InfoListener);
    }
}

void CCaptureSurfaceValueParam::SetXParam(CParam* x)
{
    m_X = x;
    WatchSource(kX, x);
}

void CCaptureSurfaceValueParam::SetYParam(CParam* y)
{
    m_Y = y;
    WatchSource(kY, y);
}

void CCaptureSurfaceValueParam::OnSurfaceInfoChanged()
{
    GetWritableInfo().CopyFrom(m_Surface->GetInfo().GetZAxisInfo());
}
}
