#pragma once

#include "Vela/Core/CCapture.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/Math/IConstant.h"

namespace Vela::DataModel::Objects
{
// A math constant shown as a read-only parameter, so viewers and links can follow a computed
// number. The value is asked of the constant at every read, never clamped to the description's
// range and never captured. Derived classes that know when the constant's inputs change
// announce it with NotifyValueChanged.
// Thread: one thread at a time; the constant is evaluated on the caller's thread.
class CConstantToCaptureParamAdapter : public virtual TIConstCaptureObject<double, IConstParamInfo>
{
public:
    // A null constant gives an owned constant 0; otherwise the adapter deletes the constant
    // only when owned.
    explicit CConstantToCaptureParamAdapter(Math::IConstant const* constant = nullptr, bool owned = true);
    ~CConstantToCaptureParamAdapter() override = default;

    Core::IEventProvider& GetValueChangedEventProvider() override;
    double GetValue() const override;
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstParamInfo const& GetInfo() const override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    // Always false.
    bool IsCaptured() const override;

    // For the owner to configure the description.
    CParamInfo& GetWritableInfo();

    CConstantToCaptureParamAdapter(CConstantToCaptureParamAdapter const&) = delete;
    CConstantToCaptureParamAdapter& operator=(CConstantToCaptureParamAdapter const&) = delete;

protected:
    void NotifyValueChanged();
    Core::CCapture& GetCapture();

private:
    CParamInfo m_Info;
    Core::TOwnershipWithClone<Math::IConstant const> m_Constant;
    // Never begun: the adapter is read-only.
    Core::CCapture m_Capture;
    Core::CEventProvider m_ValueChanged;
};
}
