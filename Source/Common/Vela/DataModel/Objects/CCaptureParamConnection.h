#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/CCaptureLinkSwitches.h"
#include "Vela/DataModel/IReverse.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/Math/IFunction.h"

#include <memory>

namespace Vela::DataModel::Objects
{
// Ties two parameters together both ways: a change of either is carried to the other
// through a response curve (its inverse from second to first), and an edit gesture on
// either is forwarded to the other, also while paused. With the constraint (normal mode
// only) a value the receiver could not take is pushed back to the sender. Neither
// parameter is owned or watched: whoever destroys one first disconnects the connection.
// Resuming an enabled connection disables and enables it again (two notifications),
// which carries first to second.
// Thread: one thread at a time, the one that changes the parameters; handlers run on it.
class CCaptureParamConnection : public CCaptureLinkSwitches, public IReverse
{
public:
    using CParam = TICaptureObject<double, IConstParamInfo>;

    // The model factory's order: the first argument becomes the second parameter and the
    // second the first. Born disabled, with the linear curve.
    CCaptureParamConnection(CParam* second, CParam* first);
    // Disables, which ends the captures the connection began.
    ~CCaptureParamConnection() override;

    // With both parameters set, enabling subscribes to both, forwards a capture in progress
    // and carries first to second; disabling unsubscribes and ends the captures it began.
    // With one missing only the flag changes.
    void SetEnabled(bool enabled) override;
    // Lets go of first, then of second, keeping the enabled flag.
    void Disconnect() override;

    // The option setters that carry first to second do so only while enabled.
    void SetReverse(bool reversed) override;
    bool IsReversed() const override;
    Core::IEventProvider& GetReverseChangedEventProvider() override;

    // Each keeps the enabled state around the change.
    void SetFirst(CParam* first);
    void SetSecond(CParam* second);
    // The shared curve and inverse of a response-curve code (EParamValueCurve); never owned.
    void SetResponseCurve(int curve);
    // Only leaving diff mode carries first to second.
    void SetDiffMode(bool diffMode);
    bool IsDiffMode() const;
    // Stored only.
    void SetConstraint(bool constraint);
    void SetNormalized(bool normalized);

protected:
    virtual void OnFirstBeginCapture();
    virtual void OnFirstValueChanged();
    virtual void OnFirstEndCapture();
    virtual void OnSecondBeginCapture();
    virtual void OnSecondValueChanged();
    virtual void OnSecondEndCapture();

private:
    using CCommand = Core::TCommand<CCaptureParamConnection>;
    // One param's commands, subscribed for as long as the connection is enabled.
    struct CListeners
    {
        CListeners(CParam& param, CCaptureParamConnection* owner, CCommand::CMember onValue, CCommand::CMember onBegin,
                   CCommand::CMember onEnd);

        CCommand valueChanged;
        CCommand beginCapture;
        CCommand endCapture;
        Core::CSubscription valueSubscription;
        Core::CSubscription beginSubscription;
        Core::CSubscription endSubscription;
    };

    void Propagate(CParam* from, CParam* to, double lastFromValue);
    double Transform(CParam const& from, CParam const& to, double x) const;

    CParam* m_First = nullptr;
    CParam* m_Second = nullptr;
    std::unique_ptr<CListeners> m_FirstListeners;
    std::unique_ptr<CListeners> m_SecondListeners;
    Math::IFunction const* m_Curve = nullptr;
    Math::IFunction const* m_InverseCurve = nullptr;
    bool m_Reversed = false;
    Core::CEventProvider m_ReverseChanged;
    bool m_Normalized = false;
    bool m_Constraint = false;
    int m_PropagationDepth = 0;
    bool m_DiffMode = false;
    double m_LastFirstValue = 0.0;
    double m_LastSecondValue = 0.0;
    bool m_SecondCapturedByConnection = false;
    bool m_FirstCapturedByConnection = false;
};
}
