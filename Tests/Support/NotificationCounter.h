#pragma once

#include "Vela/Core/IEventProvider.h"
#include "Vela/Core/INotify.h"

namespace Vela::Testing
{
// Counts the notifications of one provider for as long as it lives.
class CNotificationCounter : public Vela::Core::INotify
{
public:
    explicit CNotificationCounter(Vela::Core::IEventProvider& provider)
        : m_Provider(provider)
    {
        m_Provider.AddListener(this);
    }
    ~CNotificationCounter() override
    {
        Vela::Core::INotify* self = this;
        m_Provider.RemoveListener(self, false);
    }

    void OnNotify() override { ++m_Count; }
    int GetCount() const { return m_Count; }
    // The count so far, starting again from zero.
    int Take()
    {
        int const count = m_Count;
        m_Count = 0;
        return count;
    }

    CNotificationCounter(CNotificationCounter const&) = delete;
    CNotificationCounter& operator=(CNotificationCounter const&) = delete;

private:
    Vela::Core::IEventProvider& m_Provider;
    int m_Count = 0;
};
}
