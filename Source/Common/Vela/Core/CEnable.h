#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IEnable.h"

namespace Vela::Core
{
// An enable flag that announces its real changes.
// Thread: one thread at a time.
class CEnable : public IEnable
{
public:
    explicit CEnable(bool enabled = true);

    bool IsEnabled() const override;
    IEventProvider& GetEnableChangedEventProvider() override;
    // Notifies only when the value changes.
    void SetEnabled(bool enabled) override;

private:
    bool m_Enabled;
    CEventProvider m_EnableChanged;
};
}
