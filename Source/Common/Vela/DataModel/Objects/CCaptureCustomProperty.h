#pragma once

#include "Vela/DataModel/Objects/CConstCaptureCustomProperty.h"

namespace Vela::DataModel::Objects
{
// A writable custom-property value: it starts as an owned empty value and holds a clone of
// every value set.
// Thread: one thread at a time (the thread that owns the model).
class CCaptureCustomProperty : public CConstCaptureCustomProperty,
                               public virtual TICaptureObject<IDynamicPropertyValue const&, IConstCustomPropertyInfo>
{
public:
    CCaptureCustomProperty();

    // Holds a clone and notifies, on every call: values are not compared. The object's own
    // GetValue may be passed.
    void SetValue(IDynamicPropertyValue const& value) override;
    void BeginCapture() override;
    void EndCapture() override;
};
}
