/*
 * Combines the values of several parameters into one number and writes it to the targets. Update
 * checks the trigger window, calls ComputeAggregate once and distributes the result, converting it
 * to each target's range when normalised. The option setters store their setting and call Refresh,
 * whereas the trigger setters only store, so a new window first counts at the next Update.
 */
#include "Vela/DataModel/Objects/CMultipleCaptureParamLink.h"

#include "Vela/Core/Containers/TStdConstIterator.h"
#include "Vela/Core/TValue.h"
#include "Vela/Math/FunctionsLibrary.h"

namespace Vela::DataModel
{
template class TMultipleCaptureObjectLink<TIConstCaptureObject<double, Objects::IConstParamInfo>,
                                          TICaptureObject<double, Objects::IConstParamInfo>>;
}

namespace Vela::DataModel::Objects
{
namespace
{
using CPosition = Core::TValue<double, Core::CEventProvider>;

double PositionOf(CMultipleCaptureParamLink::CSource const& object)
{
    IConstParamInfo const& info = object.GetInfo();
    return Math::FunctionsLibrary::Normalize(object.GetValue(), info.GetMin(), info.GetMax());
}
}

Core::TIConstValue<double> const& CMultipleCaptureParamLink::CItemToValue::Get(CItem const& item)
{
    // A source is itself a readable value, so the aggregation function reads it in place without a
    // copy.
    return *item.source;
}

void CMultipleCaptureParamLink::SetReverse(bool reversed)
{
    if (reversed == m_Reversed)
        return;
    m_Reversed = reversed;
    // The targets are refreshed before the notification, so listeners that react to the new
    // direction run after any refresh.
    Refresh();
    m_ReverseChanged.Notify();
}

bool CMultipleCaptureParamLink::IsReversed() const
{
    return m_Reversed;
}

Core::IEventProvider& CMultipleCaptureParamLink::GetReverseChangedEventProvider()
{
    return m_ReverseChanged;
}

void CMultipleCaptureParamLink::SetAggregationFunction(AggregationFunction function)
{
    m_AggregationFunction = function;
    Refresh();
}

void CMultipleCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
        return;
    m_Normalized = normalized;
    Refresh();
}

void CMultipleCaptureParamLink::SetTriggerMin(double value)
{
    m_TriggerMin = value;
}

void CMultipleCaptureParamLink::SetHasTriggerMin(bool has)
{
    m_HasTriggerMin = has;
}

void CMultipleCaptureParamLink::SetTriggerMax(double value)
{
    m_TriggerMax = value;
}

void CMultipleCaptureParamLink::SetHasTriggerMax(bool has)
{
    m_HasTriggerMax = has;
}

bool CMultipleCaptureParamLink::PassesTrigger(CSource const* object) const
{
    if (object == nullptr)
        return true;
    // The bounds are compared with a position when normalised and with the raw value otherwise, so
    // switching SetNormalized changes what the stored bounds mean.
    double const x = m_Normalized ? PositionOf(*object) : object->GetValue();
    // Written so that NaN fails the minimum and passes the maximum.
    bool const aboveMin = !m_HasTriggerMin || x >= m_TriggerMin;
    bool const belowMax = !m_HasTriggerMax || !(x > m_TriggerMax);
    return aboveMin && belowMax;
}

double CMultipleCaptureParamLink::ComputeAggregate() const
{
    double y = 0.0;
    if (m_Normalized)
    {
        // The aggregation function reads value objects, so the computed positions are wrapped in
        // some. The list must outlive the iterator built over it.
        std::list<CPosition> positions;
        for (CItem const& item : GetSources())
            positions.emplace_back(PositionOf(*item.source));
        Containers::TStdConstIterator<Core::TIConstValue<double>, std::list<CPosition>,
                                      Containers::TSameElementAdapter<Core::TIConstValue<double>>>
            values(positions);
        y = m_AggregationFunction(values);
        // NaN counts as the top of the range.
        if (!(y <= 1.0))
            y = 1.0;
        else if (y < 0.0)
            y = 0.0;
    }
    else
    {
        Containers::TStdConstIterator<Core::TIConstValue<double>, CItems, CItemToValue> values(GetSources());
        // The function pointer is not tested here or in the branch above. Update rules out null
        // beforehand, and a direct caller has to do the same.
        y = m_AggregationFunction(values);
    }
    // Applied after clamping, so a reversed position stays in [0, 1]: an aggregate of 0.7 becomes
    // 0.3.
    return m_Reversed ? 1.0 - y : y;
}

void CMultipleCaptureParamLink::Update(CSource* changed)
{
    // With no sources or no function the targets keep their values. A refresh passes null, which
    // PassesTrigger accepts.
    if (!PassesTrigger(changed) || GetSources().empty() || m_AggregationFunction == nullptr)
        return;
    // Computed once before any write, so a target that is also a source cannot change the result
    // for the targets after it.
    double const y = ComputeAggregate();
    bool const hasTriggerBound = m_HasTriggerMin || m_HasTriggerMax;
    for (CTarget* target : GetTargets())
    {
        // On a refresh with only a minimum of 0.5, a target at 0.6 is left alone and one at 0.3 is
        // written. The hasTriggerBound test matters because without bounds every target passes the
        // trigger, and a refresh would then write none.
        if (changed != nullptr ? IsSame(target, changed) : hasTriggerBound && PassesTrigger(target))
            continue;
        if (m_Normalized)
        {
            IConstParamInfo const& info = target->GetInfo();
            target->SetValue(Math::FunctionsLibrary::Denormalize(y, info.GetMin(), info.GetMax()));
        }
        else
        {
            target->SetValue(y);
        }
    }
}
}
