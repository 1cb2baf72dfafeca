/*
 * Moves the target along a straight line between two stored end points. PrepareTransition must run
 * first, since ApplyTransition works from its values and never rereads the source.
 */
#include "Vela/DataModel/Objects/CCaptureParamTimeLink.h"

namespace Vela::DataModel
{
template class TCaptureObjectTimeLink<TIConstCaptureObject<double, Objects::IConstParamInfo>,
                                      TICaptureObject<double, Objects::IConstParamInfo>>;
}

namespace Vela::DataModel::Objects
{
CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider& timerProvider, CSource* source, CTarget* target,
                                             System::CPreciseCPUWatch const& watch)
    : TCaptureObjectTimeLink(timerProvider, source, target, watch)
{
}

CCaptureParamTimeLink::~CCaptureParamTimeLink() = default;

bool CCaptureParamTimeLink::PrepareTransition()
{
    CSource* const source = GetSource();
    CTarget* const target = GetTarget();
    if (source == nullptr || target == nullptr)
        return false;
    m_StartValue = target->GetValue();
    m_EndValue = source->GetValue();
    return m_StartValue != m_EndValue;
}

bool CCaptureParamTimeLink::ApplyTransition(double progress)
{
    CTarget* const target = GetTarget();
    if (target == nullptr)
        return true;
    if (target->GetValue() == m_EndValue)
        return false;
    // Steps start from the stored value, not the current one, so they do not compound: from 2 to
    // 10, progress 0.25 gives 4.
    target->SetValue(m_StartValue + (m_EndValue - m_StartValue) * progress);
    // Reads the target back, so the answer rests on what it kept.
    return target->GetValue() != m_EndValue;
}
}
