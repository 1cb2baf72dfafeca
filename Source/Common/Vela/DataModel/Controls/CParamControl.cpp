/*
 * Turns widget input into writes on a parameter: a position is limited, converted by the
 * configuration and written, and the displayed position follows through the parameter's value
 * event. Disabling stops position writes and resets but leaves gestures running. Fine mode works
 * by refining the configuration's step count.
 */
#include "Vela/DataModel/Controls/CParamControl.h"

#include "Vela/Core/ICapture.h"
#include "Vela/Core/SaturatedInt.h"

#include <cstdint>

namespace Vela::DataModel::Controls
{
CParamControl::CParamControl(CParamObject& param)
    : CBaseParamViewer(param)
    , m_WritableParam(&param)
{
}

void CParamControl::SetEnabled(bool enabled)
{
    m_Enable.SetEnabled(enabled);
}

bool CParamControl::IsEnabled() const
{
    return m_Enable.IsEnabled();
}

Core::IEventProvider& CParamControl::GetEnableChangedEventProvider()
{
    return m_Enable.GetEnableChangedEventProvider();
}

void CParamControl::Connect(CParamObject& param)
{
    m_WritableParam = &param;
    ConnectParam(param);
}

void CParamControl::BeginCapture()
{
    if (IsCaptured())
    {
        // A repeated begin is ignored unless the parameter's side of the gesture was cut; the
        // control's own gesture is still open then and is not begun twice.
        if (IsCaptureCut())
            m_WritableParam->BeginCapture();
        return;
    }
    GetGesture().BeginCapture();
    m_WritableParam->BeginCapture();
}

void CParamControl::SetPosition(double position)
{
    if (!IsEnabled())
        return;
    if (position >= 1.0)
        position = 1.0;
    // Also a NaN from a widget's arithmetic.
    if (!(position > 0.0))
        position = 0.0;
    m_WritableParam->SetValue(PositionToValue(position));
}

void CParamControl::ResetToDefault()
{
    // Writes the default as it is, without passing it through positions, where a coarse step count
    // could shift it.
    if (IsEnabled())
        m_WritableParam->SetValue(m_WritableParam->GetInfo().GetDefault());
}

void CParamControl::EndCapture()
{
    if (!IsCaptured())
        return;
    GetGesture().EndCapture();
    m_WritableParam->EndCapture();
}

bool CParamControl::IsCaptureCut() const
{
    // A parameter that does not offer the cut interface counts as not cut.
    auto const* const cut = dynamic_cast<Core::IConstCaptureCut const*>(m_WritableParam);
    return IsCaptured() && cut != nullptr && cut->IsCaptureCut();
}

CParamObject& CParamControl::GetParam()
{
    return *m_WritableParam;
}

double CParamControl::GetPageStepFactor() const
{
    return kPageStepFactor;
}

void CParamControl::SetFineMode(bool on)
{
    if (on == m_FineMode)
        return;
    m_FineMode = on;
    int const steps = GetStepsCount();
    if (steps == -1)
        return;
    if (on)
    {
        // Intervals are multiplied, not positions, so the coarse positions stay on the fine grid:
        // 11 steps with factor 10 give 10 * 10 + 1 = 101. The product is formed in 64 bits because
        // it can exceed an int.
        int const fine = Core::SaturateToInt((static_cast<std::int64_t>(steps) - 1) * m_FineModeFactor + 1);
        SetStepsCount(fine);
        // Integer, boolean and two-state parameters keep at most their natural count.
        if (GetStepsCount() != fine)
        {
            // A two-state parameter asked for 11 steps still has 2, so the old count and normal
            // mode come back.
            SetStepsCount(steps);
            m_FineMode = false;
        }
    }
    else
    {
        // The reverse of the refinement: 101 steps with factor 10 give 100 / 10 + 1 = 11.
        ApplyStepsCount((steps - 1) / m_FineModeFactor + 1);
    }
}

bool CParamControl::IsFineMode() const
{
    return m_FineMode;
}

void CParamControl::SetFineModeFactor(int factor)
{
    if (factor < 1)
        factor = 1;
    if (factor == m_FineModeFactor)
        return;
    if (m_FineMode)
    {
        // Leaves fine mode with the old factor, since dividing by the new one would miss the
        // coarse count: 101 steps return to 11 before factor 5 makes them 51.
        SetFineMode(false);
        m_FineModeFactor = factor;
        SetFineMode(true);
    }
    else
    {
        m_FineModeFactor = factor;
    }
}

int CParamControl::GetFineModeFactor() const
{
    return m_FineModeFactor;
}
}
