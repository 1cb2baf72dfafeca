#pragma once

#include "Vela/Core/CCapture.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/DataModel/Objects/CCustomPropertyInfo.h"
#include "Vela/DataModel/TICaptureObject.h"

namespace Vela::DataModel::Objects
{
// A custom-property value, read-only: an object of a run-time class with its description and
// capture state.
// Thread: one thread at a time (the thread that owns the model).
class CConstCaptureCustomProperty
    : public virtual TIConstCaptureObject<IDynamicPropertyValue const&, IConstCustomPropertyInfo>
{
public:
    // A null value gives an owned empty value; otherwise the object deletes the value only
    // when owned.
    CConstCaptureCustomProperty(IDynamicPropertyValue const* value, bool owned);
    ~CConstCaptureCustomProperty() override = default;

    Core::IEventProvider& GetValueChangedEventProvider() override;
    // Valid until the value is replaced.
    IDynamicPropertyValue const& GetValue() const override;
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstCustomPropertyInfo const& GetInfo() const override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;

    // For the owner to configure the description.
    CCustomPropertyInfo& GetWritableInfo();

    CConstCaptureCustomProperty(CConstCaptureCustomProperty const&) = delete;
    CConstCaptureCustomProperty& operator=(CConstCaptureCustomProperty const&) = delete;

protected:
    // Holds the value, deleting the previous one when it was owned and is not the new one.
    void SetHeldValue(IDynamicPropertyValue const* value, bool owned);
    void NotifyValueChanged();
    Core::CCapture& GetCapture();

private:
    CCustomPropertyInfo m_Info;
    Core::TOwnershipWithClone<IDynamicPropertyValue const> m_Value;
    Core::CEventProvider m_ValueChanged;
    Core::CCapture m_Capture;
};
}
