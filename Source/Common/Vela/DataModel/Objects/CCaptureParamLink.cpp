/*
 * Writes a source parameter's value to a target through a transfer function and both descriptions.
 * Update does the writing and remembers the last source value, which serves both diff mode and the
 * trigger-on-modify test. Option setters reach it through Refresh, and a change of the target's
 * description leads back through the source-change handler. The link templates for number
 * parameters are also instantiated here.
 */
#include "Vela/DataModel/Objects/CCaptureParamLink.h"

#include "Vela/DataModel/Objects/ParamLinkTransform.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"
#include "Vela/Math/FunctionsLibrary.h"
#include "Vela/Math/TFunction.h"

namespace Vela::DataModel
{
template class TBaseCaptureObjectLink<TIConstCaptureObject<double, Objects::IConstParamInfo>,
                                      TICaptureObject<double, Objects::IConstParamInfo>>;
template class TCaptureObjectLink<TIConstCaptureObject<double, Objects::IConstParamInfo>,
                                  TICaptureObject<double, Objects::IConstParamInfo>>;
}

namespace Vela::DataModel::Objects
{
namespace
{
Math::IFunction const* Identity()
{
    return Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance();
}

bool IsUnchanged(double a, double b)
{
    // Neither comparison holds for NaN, so NaN on either side counts as unchanged.
    return !(a < b) && !(a > b);
}
}

CCaptureParamLink::CCaptureParamLink(CSource* source, CTarget* target)
    : TCaptureObjectLink(source, target)
    , m_TransferFunction(Identity(), false)
{
    // The base stored the target without this class's hook; a target given here must
    // still refresh on a change of its range.
    OnTargetChanged();
}

void CCaptureParamLink::SetReverse(bool reversed)
{
    if (reversed == m_Reversed)
        return;
    m_Reversed = reversed;
    Refresh();
    m_ReverseChanged.Notify();
}

bool CCaptureParamLink::IsReversed() const
{
    return m_Reversed;
}

Core::IEventProvider& CCaptureParamLink::GetReverseChangedEventProvider()
{
    return m_ReverseChanged;
}

void CCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
        return;
    m_Normalized = normalized;
    Refresh();
}

bool CCaptureParamLink::IsNormalized() const
{
    return m_Normalized;
}

void CCaptureParamLink::SetDiffMode(bool diffMode)
{
    if (diffMode == m_DiffMode)
        return;
    m_DiffMode = diffMode;
    // Turning diff mode on leaves the target alone; turning it off replaces its value with the
    // plain transformed one.
    if (!diffMode)
        Refresh();
}

bool CCaptureParamLink::IsDiffMode() const
{
    return m_DiffMode;
}

void CCaptureParamLink::SetTransferFunction(Math::IFunction const* function, bool owned)
{
    // TransformValue dereferences the function without a test, so null is replaced by the shared
    // identity, which is never owned.
    if (function == nullptr)
        m_TransferFunction.Set(Identity(), false);
    else
        m_TransferFunction.Set(function, owned);
    Refresh();
}

void CCaptureParamLink::SetResponseCurve(int curve)
{
    Math::IFunction* function = nullptr;
    Math::IFunction* inverse = nullptr;
    GetParamValueCurveFunctions(curve, function, inverse);
    m_TransferFunction.Set(function, false);
    Refresh();
}

double CCaptureParamLink::TransformValue(double x) const
{
    // Both ends are dereferenced, so a caller must have tested them, as Update does.
    return TransformParamValue(x, *m_TransferFunction.GetPointer(), GetSource()->GetInfo(), GetTarget()->GetInfo(),
                               m_Normalized, m_Reversed);
}

void CCaptureParamLink::Update()
{
    CSource* const source = GetSource();
    if (source == nullptr)
        return;
    double const value = source->GetValue();
    CTarget* const target = GetTarget();
    if ((IsTriggerOnModify() && IsUnchanged(value, m_LastSourceValue)) || target == nullptr)
    {
        // Recorded even though nothing is written: if the source goes from 2 to 5 without a
        // target, a later step to 6 in diff mode counts from 5.
        m_LastSourceValue = value;
        return;
    }
    // With the target at 10 and the transformed source going from 2 to 5, the target is set to 13.
    if (m_DiffMode)
        target->SetValue(target->GetValue() + TransformValue(value) - TransformValue(m_LastSourceValue));
    else
        target->SetValue(TransformValue(value));
    m_LastSourceValue = value;
}

void CCaptureParamLink::OnConnected()
{
    // Diff mode measures from the value found on connecting, so an offset that already exists is
    // not added to the target.
    m_LastSourceValue = GetSource()->GetValue();
}

void CCaptureParamLink::OnTargetChanging()
{
    m_TargetInfoSubscription.Reset();
}

void CCaptureParamLink::OnTargetChanged()
{
    if (GetTarget() != nullptr)
        m_TargetInfoSubscription.Subscribe(&GetTarget()->GetInfo().GetInfoChangedEventProvider(), &m_TargetInfoCommand);
}

void CCaptureParamLink::OnTargetInfoChanged()
{
    // A new target range can change the result for the same source value, so it is handled like a
    // source change, except where only a modified source may write.
    if (!IsTriggerOnModify())
        OnSourceValueChanged();
}

void CCaptureParamLink::Refresh()
{
    // With trigger-on-modify, a changed option waits for the source's next change. In diff mode, a
    // refresh with an unmoved source adds no difference.
    if (!IsTriggerOnModify())
        Update();
}
}
