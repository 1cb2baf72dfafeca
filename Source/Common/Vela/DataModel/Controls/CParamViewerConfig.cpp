/*
 * Converts between a parameter's values and positions on a widget, by way of scale, response
 * curve, direction, steps and zoom. ValueToPosition applies these in that order and
 * PositionToValue undoes them in reverse, so a change to one needs its counterpart in the other.
 * Range terms are cached by RefreshFromParamInfo and zoom terms by UpdateZoomTerms, and both must
 * be current before config-changed goes out, because listeners convert positions at once. A step
 * count of -1 stands for a continuous configuration throughout.
 */
#include "Vela/DataModel/Controls/CParamViewerConfig.h"

#include "Vela/Core/SaturatedInt.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"

#include <cmath>

namespace Vela::DataModel::Controls
{
namespace
{
void GetResponsePair(int responseCode, Math::IFunction const*& response, Math::IFunction const*& inverse)
{
    // Starts from null, which Evaluate treats as the identity, so a missing function means a
    // straight line.
    Math::IFunction* function = nullptr;
    Math::IFunction* inverseFunction = nullptr;
    Objects::GetParamValueCurveFunctions(responseCode, function, inverseFunction);
    response = function;
    inverse = inverseFunction;
}

double Evaluate(Math::IFunction const* function, double t)
{
    return function != nullptr ? function->Evaluate(t) : t;
}
}

CParamViewerConfig::CParamViewerConfig(Objects::IConstParamInfo const& paramInfo)
    : m_ParamInfo(&paramInfo)
{
    GetResponsePair(Objects::kParamValueCurveLinear, m_Response, m_InverseResponse);
    SetParamInfo(paramInfo);
}

void CParamViewerConfig::SetParamInfo(Objects::IConstParamInfo const& paramInfo)
{
    m_ParamInfo = &paramInfo;
    // Takes the place of the subscription to the previous description, whose changes then no
    // longer refresh this configuration.
    m_RefreshSubscription.Subscribe(&m_ParamInfo->GetInfoChangedEventProvider(), &m_RefreshCommand);
    // Runs before the notification below, so listeners to the new description already find its
    // range and step count.
    RefreshFromParamInfo();
    m_ParamInfoChanged.Notify();
}

void CParamViewerConfig::RefreshFromParamInfo()
{
    // A range narrowed from 0..10 to 0..4 lowers the natural count from 11 to 5, and a stored 11
    // follows it down.
    int const natural = GetParamStepsCount();
    // A continuous configuration of a discrete parameter takes its positions, and a smaller
    // natural count (a narrowed range) replaces a larger stored one.
    if (m_StepsCount == -1 || (natural != -1 && natural < m_StepsCount))
        ApplyStepsCount(natural);
    else
        ApplyStepsCount(m_StepsCount);

    m_Min = m_ParamInfo->GetMin();
    m_Max = m_ParamInfo->GetMax();
    // An empty range gets 0 instead of a division by zero, which puts its values at scaled
    // position 0.
    m_InverseRange = m_Max != m_Min ? 1.0 / (m_Max - m_Min) : 0.0;
    m_InverseLogRatio = 0.0;
    // A minimum of 0 has no logarithmic scale; m_Ratio then keeps its old value, and both
    // conversions test m_Min before using it. For 20..20000 the ratio is 1000, so 200 lies at ln
    // 10 / ln 1000, a third of the way.
    if (m_Min != 0.0)
    {
        m_Ratio = m_Max / m_Min;
        if (m_Ratio != 1.0)
            m_InverseLogRatio = 1.0 / std::log(m_Ratio);
    }
    m_ConfigChanged.Notify();
}

int CParamViewerConfig::GetParamStepsCount() const
{
    switch (m_ParamInfo->GetType())
    {
    case Objects::kParamTypeReal:
        return -1;
    case Objects::kParamTypeInteger:
        // Counts both ends: 1..8 gives 8 + 1 - 1 = 8 positions.
        return Core::TruncateToInt(m_ParamInfo->GetMax() + 1.0 - m_ParamInfo->GetMin());
    case Objects::kParamTypeBoolean:
    case Objects::kParamTypeTwoState:
        return 2;
    default:
        return -1;
    }
}

// The factor by which zooming refines the step grid. With a base above 1 it is the largest power
// not above the zoom: base 2 and zoom 5.7 give 4. Otherwise it is the whole part, here 5. Without
// quantization it stays 1, so zooming adds no steps.
double CParamViewerConfig::GetQuantizedZoom() const
{
    if (!m_ZoomQuantized || m_Zoom < 1.0)
        return 1.0;
    double quantized = 0.0;
    if (m_ZoomQuantizationBase > 1.0)
    {
        double exponent = std::floor(std::log(m_Zoom) / std::log(m_ZoomQuantizationBase));
        // The quotient of logarithms may fall just short of a whole number (ln 1000 / ln 10
        // gives 2.9999…), which would drop an exact power of the base to the one below.
        if (std::pow(m_ZoomQuantizationBase, exponent + 1.0) <= m_Zoom)
            exponent += 1.0;
        quantized = std::pow(m_ZoomQuantizationBase, exponent);
    }
    else
    {
        quantized = std::floor(m_Zoom);
    }
    // A maximum of -1 sets no limit; the last line keeps the result at 1 or more even under a
    // smaller maximum.
    if (m_MaxQuantizedZoom != -1.0 && m_MaxQuantizedZoom < quantized)
        quantized = m_MaxQuantizedZoom;
    return quantized < 1.0 ? 1.0 : quantized;
}

void CParamViewerConfig::SetReverse(bool reversed)
{
    if (reversed == m_Reversed)
        return;
    m_Reversed = reversed;
    m_ReverseChanged.Notify();
    m_ConfigChanged.Notify();
}

bool CParamViewerConfig::IsReversed() const
{
    return m_Reversed;
}

Core::IEventProvider& CParamViewerConfig::GetReverseChangedEventProvider()
{
    return m_ReverseChanged;
}

Objects::IConstParamInfo const& CParamViewerConfig::GetParamInfo() const
{
    return *m_ParamInfo;
}

void CParamViewerConfig::SetResponse(int responseCode)
{
    GetResponsePair(responseCode, m_Response, m_InverseResponse);
    m_ConfigChanged.Notify();
}

// The pointers are kept, not the functions copied, so both must outlive their use here. They
// should undo each other, or a value would not return to the position it was set from; null stands
// for the identity.
void CParamViewerConfig::SetResponseFunctions(Math::IFunction const* response, Math::IFunction const* inverse)
{
    m_Response = response;
    m_InverseResponse = inverse;
    m_ConfigChanged.Notify();
}

void CParamViewerConfig::SetLogarithmic(bool logarithmic)
{
    // Takes precedence over the position mapper in both conversions when both are on.
    if (logarithmic == m_Logarithmic)
        return;
    m_Logarithmic = logarithmic;
    m_ConfigChanged.Notify();
}

void CParamViewerConfig::SetUsePositionMapper(bool use)
{
    if (use == m_UsePositionMapper)
        return;
    m_UsePositionMapper = use;
    m_ConfigChanged.Notify();
}

void CParamViewerConfig::SetZoom(double zoom)
{
    // NaN differs even from itself, so it would pass the equality test and spread into the zoom
    // terms.
    if (std::isnan(zoom) || zoom == m_Zoom)
        return;
    // At least 1, which also keeps the division in UpdateZoomTerms away from zero.
    m_Zoom = zoom < 1.0 ? 1.0 : zoom;
    UpdateZoomTerms();
    m_ZoomChanged.Notify();
    m_ConfigChanged.Notify();
}

double CParamViewerConfig::GetZoom() const
{
    return m_Zoom;
}

void CParamViewerConfig::SetZoomOffset(double offset)
{
    if (offset == m_ZoomOffset)
        return;
    m_ZoomOffset = offset;
    UpdateZoomTerms();
    m_ZoomOffsetChanged.Notify();
    m_ConfigChanged.Notify();
}

double CParamViewerConfig::GetZoomOffset() const
{
    return m_ZoomOffset;
}

void CParamViewerConfig::SetZoomQuantized(bool quantized)
{
    if (quantized == m_ZoomQuantized)
        return;
    m_ZoomQuantized = quantized;
    m_ConfigChanged.Notify();
}

bool CParamViewerConfig::IsZoomQuantized() const
{
    return m_ZoomQuantized;
}

void CParamViewerConfig::SetZoomQuantizationBase(int base)
{
    if (base == m_ZoomQuantizationBase)
        return;
    m_ZoomQuantizationBase = base;
    m_ConfigChanged.Notify();
}

void CParamViewerConfig::SetMaxQuantizedZoom(int maximum)
{
    if (maximum == m_MaxQuantizedZoom)
        return;
    m_MaxQuantizedZoom = maximum;
    m_ConfigChanged.Notify();
}

void CParamViewerConfig::SetStepsCount(int count)
{
    int const previous = m_StepsCount;
    ApplyStepsCount(count);
    // Compares the count after limiting, so a request that the parameter's natural count cuts back
    // to the present one notifies nobody.
    if (m_StepsCount != previous)
        m_ConfigChanged.Notify();
}

int CParamViewerConfig::GetStepsCount() const
{
    return m_StepsCount;
}

int CParamViewerConfig::GetZoomedStepsCount() const
{
    if (m_StepsCount < 1)
        return m_StepsCount;
    // Refines intervals, so the unzoomed positions stay on the grid: 11 steps at quantized zoom 4
    // give 4 * 10 + 1 = 41.
    return Core::TruncateToInt(std::trunc(GetQuantizedZoom()) * (m_StepsCount - 1.0) + 1.0);
}

double CParamViewerConfig::GetZoomedStepsCountReal() const
{
    if (m_StepsCount < 1)
        return m_StepsCount;
    // The steps that fit in the visible part, which need not be whole: 11 steps at zoom 5,
    // quantized to 4, have 40 intervals in all and 40 / 5 = 8 in view, hence 9.
    return (m_StepsCount - 1.0) * m_InverseZoom * GetQuantizedZoom() + 1.0;
}

void CParamViewerConfig::ResetStepsCount()
{
    SetStepsCount(GetParamStepsCount());
}

double CParamViewerConfig::GetDefaultPosition(bool clamp) const
{
    return ValueToPosition(m_ParamInfo->GetDefault(), clamp);
}

double CParamViewerConfig::GetStartPosition(bool clamp) const
{
    // Reversed, the maximum lies at the low end. Zoom can move either end out of view: a linear
    // range at zoom 4 and offset 0.5 starts at -1.5 and ends at 2.5 unless clamped.
    return ValueToPosition(m_Reversed ? m_ParamInfo->GetMax() : m_ParamInfo->GetMin(), clamp);
}

double CParamViewerConfig::GetEndPosition(bool clamp) const
{
    return ValueToPosition(m_Reversed ? m_ParamInfo->GetMin() : m_ParamInfo->GetMax(), clamp);
}

// The position on the visible part of the axis. Without clamp it may lie outside 0..1, which tells
// that the value is out of view.
double CParamViewerConfig::ValueToPosition(double value, bool clamp) const
{
    double scaled = 0.0;
    if (m_Logarithmic)
        scaled = m_Min == 0.0 ? 0.0 : std::log(value / m_Min) * m_InverseLogRatio;
    else if (m_UsePositionMapper)
        scaled = m_ParamInfo->GetPositionMapper()->ValueToPosition(value);
    else
        scaled = (value - m_Min) * m_InverseRange;

    double position = InverseResponse(scaled);
    if (m_Reversed)
        position = 1.0 - position;

    if (m_StepsCount != -1)
    {
        // Snaps to the nearest step before zooming, as the steps divide the whole range: with 11
        // steps, 0.34 gives index 3 and position 0.3. A single step has no intervals and would
        // divide by zero, so its index is used directly.
        double const intervals = GetZoomedStepsCount() - 1.0;
        int const index = Core::TruncateToInt(intervals * position + 0.5);
        position = intervals > 0.0 ? index / intervals : index;
    }

    position = position * m_Zoom - m_ZoomOffsetTerm;
    if (clamp)
    {
        if (position >= 1.0)
            position = 1.0;
        // Written as a negation so that NaN also ends up at 0.
        if (!(position > 0.0))
            position = 0.0;
    }
    return position;
}

// The position is not limited here; one outside 0..1 can give a value outside the range, so
// callers such as CParamControl clamp first.
double CParamViewerConfig::PositionToValue(double position) const
{
    double t = (position + m_ZoomOffsetTerm) * m_InverseZoom;
    int const steps = GetZoomedStepsCount();
    // Rounds to the nearest step of the zoomed grid. A single step leads to the start of the
    // scale, and a continuous configuration skips both branches.
    if (steps >= 2)
    {
        double const intervals = steps - 1.0;
        t = Core::TruncateToInt(t * intervals + 0.5) / intervals;
    }
    else if (steps == 1)
    {
        t = 0.0;
    }

    // The direction is undone before the response is applied, mirroring ValueToPosition, which
    // reverses after the inverse response.
    double const response = Response(m_Reversed ? 1.0 - t : t);
    double value = 0.0;
    // For 20..20000 a response of one third gives 20 * 1000^(1/3) = 200.
    if (m_Logarithmic)
        value = m_Min == 0.0 ? 0.0 : m_Min * std::pow(m_Ratio, response);
    else if (m_UsePositionMapper)
        value = m_ParamInfo->GetPositionMapper()->PositionToValue(response);
    else
        value = m_Min + (m_Max - m_Min) * response;
    return SnapToType(value);
}

Core::IEventProvider& CParamViewerConfig::GetConfigChangedEventProvider()
{
    return m_ConfigChanged;
}

Core::IEventProvider& CParamViewerConfig::GetZoomChangedEventProvider()
{
    return m_ZoomChanged;
}

Core::IEventProvider& CParamViewerConfig::GetZoomOffsetChangedEventProvider()
{
    return m_ZoomOffsetChanged;
}

Core::IEventProvider& CParamViewerConfig::GetParamInfoChangedEventProvider()
{
    return m_ParamInfoChanged;
}

// Stores a count without notifying; SetStepsCount and RefreshFromParamInfo announce the change,
// while CParamControl uses the silent form to leave fine mode.
void CParamViewerConfig::ApplyStepsCount(int count)
{
    if (m_ParamInfo->GetType() != Objects::kParamTypeReal)
    {
        int const natural = GetParamStepsCount();
        // Parameters other than real ones hold at most their natural count, and a negative request
        // means that count: an integer 0..10 turns 101 or -1 into 11. Types whose natural count is
        // -1 thus stay continuous.
        if (count > natural || count < 0)
            count = natural;
    }
    if (count == m_StepsCount)
        return;
    // Zero becomes a single step, so the stored count is either -1 or at least 1.
    if (count == 0)
        m_StepsCount = 1;
    else
        m_StepsCount = count < 0 ? -1 : count;
}

double CParamViewerConfig::Response(double t) const
{
    return Evaluate(m_Response, t);
}

double CParamViewerConfig::InverseResponse(double t) const
{
    return Evaluate(m_InverseResponse, t);
}

double CParamViewerConfig::SnapToType(double value) const
{
    int const type = m_ParamInfo->GetType();
    if (type == Objects::kParamTypeReal)
        return value;
    if (type == Objects::kParamTypeBoolean || type == Objects::kParamTypeTwoState)
    {
        double const min = m_ParamInfo->GetMin();
        double const max = m_ParamInfo->GetMax();
        // The exact middle belongs to the minimum: in 0..1, 0.5 gives 0 and 0.51 gives 1.
        return value - min > (max - min) * 0.5 ? max : min;
    }
    // Halves away from zero, saturated to 32 bits (NaN gives 0).
    return value > 0.0 ? Core::TruncateToInt(value + 0.5) : Core::TruncateToInt(value - 0.5);
}

void CParamViewerConfig::UpdateZoomTerms()
{
    // The offset chooses which part is in view, 0 its start and 1 its end. Zoom 4 with offset 0.5
    // gives the term 1.5, so positions 0 and 1 show 1.5 / 4 = 0.375 and 2.5 / 4 = 0.625 of the
    // axis.
    m_ZoomOffsetTerm = (m_Zoom - 1.0) * m_ZoomOffset;
    m_InverseZoom = 1.0 / m_Zoom;
}
}
