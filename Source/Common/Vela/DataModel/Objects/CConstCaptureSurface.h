#pragma once

#include "Vela/Core/CCapture.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/DataModel/Objects/CSurfaceInfo.h"
#include "Vela/DataModel/TICaptureObject.h"

namespace Vela::DataModel::Objects
{
// A surface value, read-only: a function of x and y with its description and capture state.
// Objects that compute their surface derive from it, pass a function they own themselves
// (owned clear) and announce its changes with NotifyValueChanged.
// Thread: one thread at a time (the thread that owns the model).
class CConstCaptureSurface : public virtual TIConstCaptureObject<Math::IBinaryFunction const&, IConstSurfaceInfo>
{
public:
    // A null function gives an owned average of x and y; otherwise the object deletes the
    // function only when owned.
    explicit CConstCaptureSurface(Math::IBinaryFunction const* function, bool owned);
    ~CConstCaptureSurface() override = default;

    Core::IEventProvider& GetValueChangedEventProvider() override;
    // Valid until the function is replaced.
    Math::IBinaryFunction const& GetValue() const override;
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstSurfaceInfo const& GetInfo() const override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;

    // For the owner to configure the description.
    CSurfaceInfo& GetWritableInfo();

    CConstCaptureSurface(CConstCaptureSurface const&) = delete;
    CConstCaptureSurface& operator=(CConstCaptureSurface const&) = delete;

protected:
    // Holds the function, deleting the previous one when it was owned and is not the new one.
    void SetFunction(Math::IBinaryFunction const* function, bool owned);
    void NotifyValueChanged();
    Core::CCapture& GetCapture();

private:
    CSurfaceInfo m_Info;
    Core::TOwnershipWithClone<Math::IBinaryFunction const> m_Function;
    Core::CEventProvider m_ValueChanged;
    Core::CCapture m_Capture;
};
}
