/*
 * Carries values and captures between two parameters. Their events reach the OnFirst and OnSecond
 * handlers through listener sets that exist only while the connection is enabled; value changes
 * then go through Propagate, which writes the receiver and records both values for diff mode. A
 * depth counter decides whether a change that comes back during a propagation is let through.
 * Replacing a parameter switches the connection off and on around the change.
 */
#include "Vela/DataModel/Objects/CCaptureParamConnection.h"

#include "Vela/Core/TScopedValue.h"
#include "Vela/DataModel/Objects/ParamLinkTransform.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"

namespace Vela::DataModel::Objects
{
CCaptureParamConnection::CCaptureParamConnection(CParam* second, CParam* first)
    : m_First(first)
    , m_Second(second)
{
    SetResponseCurve(kParamValueCurveLinear);
}

CCaptureParamConnection::~CCaptureParamConnection()
{
    // Touches both parameters if they are set, so they must still be alive. The virtual handlers
    // it may call resolve to this class's versions, not to a derived class's.
    SetEnabled(false);
}

void CCaptureParamConnection::SetEnabled(bool enabled)
{
    bool const wasEnabled = IsEnabled();
    if (m_First != nullptr && m_Second != nullptr)
    {
        if (enabled && !wasEnabled)
        {
            // Forwarded before second's listeners exist, so second's own begin event cannot come
            // back to first.
            if (m_First->IsCaptured())
                OnFirstBeginCapture();
            m_FirstListeners = std::make_unique<CListeners>(
                *m_First, this, &CCaptureParamConnection::OnFirstValueChanged,
                &CCaptureParamConnection::OnFirstBeginCapture, &CCaptureParamConnection::OnFirstEndCapture);
            // A capture just forwarded to second would look like one of its own, hence the test on
            // first.
            if (!m_First->IsCaptured() && m_Second->IsCaptured())
                OnSecondBeginCapture();
            m_SecondListeners = std::make_unique<CListeners>(
                *m_Second, this, &CCaptureParamConnection::OnSecondValueChanged,
                &CCaptureParamConnection::OnSecondBeginCapture, &CCaptureParamConnection::OnSecondEndCapture);
            SetEnabledFlag(true);
            // Read before the first propagation: in diff mode it then adds and subtracts the same
            // transformed value, so enabling leaves second where it was, apart from rounding.
            m_LastFirstValue = m_First->GetValue();
            m_LastSecondValue = m_Second->GetValue();
            OnFirstValueChanged();
        }
        else if (!enabled)
        {
            // Listeners go before the captures end, so ending one parameter's capture is not
            // forwarded to the other.
            m_SecondListeners.reset();
            m_FirstListeners.reset();
            if (m_SecondCapturedByConnection)
                OnFirstEndCapture();
            if (m_FirstCapturedByConnection)
                OnSecondEndCapture();
        }
    }
    // With a parameter missing, this flag is all that changes. A later SetFirst or SetSecond reads
    // it and subscribes once both parameters are there.
    SetEnabledFlag(enabled);
    if (enabled != wasEnabled)
        NotifyEnableChanged();
}

void CCaptureParamConnection::Disconnect()
{
    SetFirst(nullptr);
    SetSecond(nullptr);
}

void CCaptureParamConnection::SetReverse(bool reversed)
{
    if (reversed == m_Reversed)
        return;
    m_Reversed = reversed;
    if (IsEnabled())
        OnFirstValueChanged();
    m_ReverseChanged.Notify();
}

bool CCaptureParamConnection::IsReversed() const
{
    return m_Reversed;
}

Core::IEventProvider& CCaptureParamConnection::GetReverseChangedEventProvider()
{
    return m_ReverseChanged;
}

void CCaptureParamConnection::SetFirst(CParam* first)
{
    bool const enabled = IsEnabled();
    // Must run while the old parameter is still set, since it ends captures on it. If the
    // connection was enabled, enable-changed fires twice, for off and on.
    SetEnabled(false);
    m_First = first;
    SetEnabled(enabled);
}

void CCaptureParamConnection::SetSecond(CParam* second)
{
    bool const enabled = IsEnabled();
    SetEnabled(false);
    m_Second = second;
    SetEnabled(enabled);
}

void CCaptureParamConnection::SetResponseCurve(int curve)
{
    Math::IFunction* function = nullptr;
    Math::IFunction* inverse = nullptr;
    GetParamValueCurveFunctions(curve, function, inverse);
    m_Curve = function;
    m_InverseCurve = inverse;
    if (IsEnabled())
        OnFirstValueChanged();
}

void CCaptureParamConnection::SetDiffMode(bool diffMode)
{
    if (diffMode == m_DiffMode)
        return;
    m_DiffMode = diffMode;
    // Entering diff mode keeps whatever offset the two values have; leaving it closes that offset.
    if (!diffMode && IsEnabled())
        OnFirstValueChanged();
}

bool CCaptureParamConnection::IsDiffMode() const
{
    return m_DiffMode;
}

void CCaptureParamConnection::SetConstraint(bool constraint)
{
    m_Constraint = constraint;
}

void CCaptureParamConnection::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
        return;
    m_Normalized = normalized;
    if (IsEnabled())
        OnFirstValueChanged();
}

void CCaptureParamConnection::OnFirstBeginCapture()
{
    // While both sides are subscribed, a begin event from second calls first's BeginCapture in
    // turn. The exchange stops only at a parameter that ignores a repeated begin, as
    // CCaptureParamAnimation does.
    m_SecondCapturedByConnection = true;
    m_Second->BeginCapture();
}

void CCaptureParamConnection::OnFirstValueChanged()
{
    Propagate(m_First, m_Second, m_LastFirstValue);
}

void CCaptureParamConnection::OnFirstEndCapture()
{
    m_SecondCapturedByConnection = false;
    m_Second->EndCapture();
}

void CCaptureParamConnection::OnSecondBeginCapture()
{
    m_FirstCapturedByConnection = true;
    m_First->BeginCapture();
}

void CCaptureParamConnection::OnSecondValueChanged()
{
    Propagate(m_Second, m_First, m_LastSecondValue);
}

void CCaptureParamConnection::OnSecondEndCapture()
{
    m_FirstCapturedByConnection = false;
    m_First->EndCapture();
}

// The commands are declared ahead of the subscriptions, so they exist before an event can arrive
// and are destroyed after the subscriptions.
CCaptureParamConnection::CListeners::CListeners(CParam& param, CCaptureParamConnection* owner,
                                                CCommand::CMember onValue, CCommand::CMember onBegin,
                                                CCommand::CMember onEnd)
    : valueChanged(onValue, owner)
    , beginCapture(onBegin, owner)
    , endCapture(onEnd, owner)
    , valueSubscription(&param.GetValueChangedEventProvider(), &valueChanged)
    , beginSubscription(&param.GetBeginCaptureEventProvider(), &beginCapture)
    , endSubscription(&param.GetEndCaptureEventProvider(), &endCapture)
{
}

void CCaptureParamConnection::Propagate(CParam* from, CParam* to, double lastFromValue)
{
    if (IsPaused())
        return;
    Core::TScopedValue<int> const depth(m_PropagationDepth, m_PropagationDepth + 1);
    // A nested propagation is the echo of this one; only the constraint in normal mode
    // lets it through, to carry back what the receiver really took.
    bool const nestedAllowed = m_Constraint && !m_DiffMode;
    if ((m_PropagationDepth > 1 && !nestedAllowed) || from == nullptr || to == nullptr)
        return;
    if (m_DiffMode)
    {
        // Only the sender's step is added: if the transformed value goes from 6 to 8 and the
        // receiver stands at 10, it is set to 12.
        to->SetValue(to->GetValue() + Transform(*from, *to, from->GetValue()) - Transform(*from, *to, lastFromValue));
    }
    else
    {
        double const wanted = Transform(*from, *to, from->GetValue());
        to->SetValue(wanted);
        double const taken = to->GetValue();
        // If 8 is wanted and the receiver stops at 5, 5 is sent back. A receiver already at 5 may
        // raise no change event, so its echo cannot be relied on. Only the outermost call does
        // this, which keeps the two from recursing here; the 0.0 matters only to diff mode.
        if ((taken < wanted || taken > wanted) && m_Constraint && m_PropagationDepth == 1)
            Propagate(to, from, 0.0);
    }
    // Both are recorded, since the receiver moved too and its next own step in diff mode is
    // measured from here.
    m_LastFirstValue = m_First->GetValue();
    m_LastSecondValue = m_Second->GetValue();
}

double CCaptureParamConnection::Transform(CParam const& from, CParam const& to, double x) const
{
    // The direction is told by address: first as the sender takes the curve, any other sender the
    // inverse.
    Math::IFunction const& curve = &from == m_First ? *m_Curve : *m_InverseCurve;
    return TransformParamValue(x, curve, from.GetInfo(), to.GetInfo(), m_Normalized, m_Reversed);
}
}
