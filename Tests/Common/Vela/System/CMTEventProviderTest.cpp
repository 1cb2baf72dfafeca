#include "Vela/System/CMTEventProvider.h"

#include "Vela/Core/TConstCommand.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::INotify;
using Vela::System::CMTEventProvider;

// Calls back into the provider that notifies it, on the same thread, under its lock.
class CReentrantListener : public INotify
{
public:
    CReentrantListener(CMTEventProvider& provider, INotify& late)
        : m_Provider(provider)
        , m_Late(late)
    {
    }

    void OnNotify() override
    {
        ++calls;
        m_Provider.AddListener(&m_Late);
        m_Provider.SetEnabled(true);
        INotify* self = this;
        m_Provider.RemoveListener(self, false);
    }

    int calls = 0;

private:
    CMTEventProvider& m_Provider;
    INotify& m_Late;
};

struct CCounter : INotify
{
    void OnNotify() override { ++count; }
    int count = 0;
};

TEST(CMTEventProviderTest, ListenerMayCallBackIntoTheProviderOnItsOwnThread)
{
    CMTEventProvider provider;
    CCounter late;
    CReentrantListener listener(provider, late);
    provider.AddListener(&listener);

    // Added by the last listener of the walk, the late one waits for the next notification.
    provider.Notify();
    EXPECT_EQ(1, listener.calls);
    EXPECT_EQ(0, late.count);
    provider.Notify();
    EXPECT_EQ(1, listener.calls);
    EXPECT_EQ(1, late.count);
}

TEST(CMTEventProviderTest, BehavesAsAPlainProviderThroughItsBaseAndAsACommand)
{
    CMTEventProvider provider;
    Vela::Core::CEventProvider& base = provider;
    CCounter counter;
    base.AddListener(&counter);
    base.SetEnabled(false);
    base.Notify();
    EXPECT_EQ(1, provider.GetMissedCount());
    base.SetEnabled(true);
    EXPECT_EQ(0, provider.GetMissedCount());

    Vela::Core::TConstCommand<Vela::Core::CEventProvider> notify(&Vela::Core::CEventProvider::Notify, &provider);
    notify.Execute();
    EXPECT_EQ(1, counter.count);
}
// Removes itself from the provider during its first notification.
class CLeavingListener : public INotify
{
public:
    explicit CLeavingListener(CMTEventProvider& provider)
        : m_Provider(provider)
    {
    }

    void OnNotify() override
    {
        ++calls;
        INotify* self = this;
        m_Provider.RemoveListener(self, false);
    }

    int calls = 0;

private:
    CMTEventProvider& m_Provider;
};

// A provider without subscribers skips its lock; every way in or out of that state must still be
// seen by the next notification.
TEST(CMTEventProviderTest, AProviderLeftWithoutSubscribersWakesForTheNextOneAndCountsWhileDisabled)
{
    CMTEventProvider provider;
    CLeavingListener leaving(provider);
    provider.AddListener(&leaving);
    provider.Notify();
    EXPECT_TRUE(provider.TryNotify());
    EXPECT_EQ(1, leaving.calls);

    CCounter counter;
    provider.AddListener(&counter);
    EXPECT_TRUE(provider.TryNotify());
    provider.Notify();
    EXPECT_EQ(2, counter.count);

    INotify* listener = &counter;
    provider.RemoveListener(listener, false);
    provider.SetEnabled(false);
    provider.Notify();
    EXPECT_TRUE(provider.TryNotify());
    EXPECT_EQ(2, provider.GetMissedCount());
    provider.SetEnabled(true);
    provider.Notify();
    EXPECT_EQ(0, provider.GetMissedCount());
}
}
}
