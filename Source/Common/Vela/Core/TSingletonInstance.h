#pragma once

#include <type_traits>

namespace Vela::Core
{
// One process-wide Instance shared by every holder that asks for it: the first holder to
// acquire it creates it, the last holder to be destroyed deletes it (a message-loop thread
// that all plug-in instances of one library share, for example).
// Instance: default-constructible; its constructor and destructor run under the shared lock.
// Lock: default-constructible, with Lock and Unlock (a Vela::System::CCriticalSection).
// Thread: any. Acquiring and releasing take the shared lock; one holder belongs to one
// thread at a time.
template <class Instance, class Lock>
class TSingletonInstance
{
    static_assert(std::is_default_constructible_v<Instance>, "the shared instance is created without arguments");

public:
    TSingletonInstance() = default;

    ~TSingletonInstance()
    {
        if (!m_Acquired)
            return;
        CShared& shared = Shared();
        shared.lock.Lock();
        if (--shared.count == 0)
        {
            delete shared.instance;
            shared.instance = nullptr;
        }
        shared.lock.Unlock();
    }

    // The shared instance; the first call through this holder acquires it, creating it
    // when no other holder has.
    Instance* GetInstance()
    {
        if (!m_Acquired)
        {
            m_Acquired = true;
            CShared& shared = Shared();
            shared.lock.Lock();
            if (++shared.count == 1)
                shared.instance = new Instance();
            m_Instance = shared.instance;
            shared.lock.Unlock();
        }
        return m_Instance;
    }

    bool IsAcquired() const { return m_Acquired; }

    TSingletonInstance(TSingletonInstance const&) = delete;
    TSingletonInstance& operator=(TSingletonInstance const&) = delete;

private:
    struct CShared
    {
        Lock lock;
        int count = 0;
        Instance* instance = nullptr;
    };

    // Built on first use, so that holders in static objects of other units find it ready.
    static CShared& Shared()
    {
        static CShared shared;
        return shared;
    }

    bool m_Acquired = false;
    // The instance stays alive while this holder counts, so no lock is needed to read it.
    Instance* m_Instance = nullptr;
};
}
