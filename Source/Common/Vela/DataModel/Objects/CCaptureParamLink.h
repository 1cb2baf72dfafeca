#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/IReverse.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TCaptureObjectLink.h"
#include "Vela/Math/IFunction.h"

namespace Vela::DataModel
{
extern template class TBaseCaptureObjectLink<TIConstCaptureObject<double, Objects::IConstParamInfo>,
                                             TICaptureObject<double, Objects::IConstParamInfo>>;
extern template class TCaptureObjectLink<TIConstCaptureObject<double, Objects::IConstParamInfo>,
                                         TICaptureObject<double, Objects::IConstParamInfo>>;
}

namespace Vela::DataModel::Objects
{
// The link between two parameters: the source value passes through a transfer function,
// optionally on positions in the two ranges, mirrored, or as differences that move the
// target from wherever it stands. A change of the target's description refreshes it.
// Thread: one thread at a time, as every link.
class CCaptureParamLink : public TCaptureObjectLink<TIConstCaptureObject<double, IConstParamInfo>,
                                                    TICaptureObject<double, IConstParamInfo>>,
                          public IReverse
{
public:
    using CSource = TIConstCaptureObject<double, IConstParamInfo>;
    using CTarget = TICaptureObject<double, IConstParamInfo>;

    // Either end may be null; the transfer function starts as the shared identity.
    CCaptureParamLink(CSource* source, CTarget* target);

    // The option setters below refresh the target at once, enabled and unpaused or not,
    // unless the link triggers on modify; each only when its value changes.
    void SetReverse(bool reversed) override;
    bool IsReversed() const override;
    Core::IEventProvider& GetReverseChangedEventProvider() override;
    void SetNormalized(bool normalized);
    bool IsNormalized() const;
    // Only leaving diff mode refreshes.
    void SetDiffMode(bool diffMode);
    bool IsDiffMode() const;
    // An owned function is deleted when another replaces it or the link dies. Null stands
    // for the identity. Always refreshes (unless triggered on modify).
    void SetTransferFunction(Math::IFunction const* function, bool owned);
    // The shared curve of a response-curve code (EParamValueCurve), not owned.
    void SetResponseCurve(int curve);

    // The source value x as the link writes it into the target's value space.
    double TransformValue(double x) const;

protected:
    void Update() override;
    void OnConnected() override;
    void OnTargetChanging() override;
    void OnTargetChanged() override;

private:
    void OnTargetInfoChanged();
    void Refresh();

    Core::TOwnership<Math::IFunction const> m_TransferFunction;
    bool m_Reversed = false;
    Core::CEventProvider m_ReverseChanged;
    bool m_Normalized = false;
    bool m_DiffMode = false;
    double m_LastSourceValue = 0.0;
    Core::TCommand<CCaptureParamLink> m_TargetInfoCommand{&CCaptureParamLink::OnTargetInfoChanged, this};
    Core::CSubscription m_TargetInfoSubscription;
};
}
