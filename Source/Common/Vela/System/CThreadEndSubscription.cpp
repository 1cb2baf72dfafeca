#include "Vela/System/CThreadEndSubscription.h"

#include "Platform/Locks/CMutex.h"

#include <algorithm>
#include <mutex>
#include <pthread.h>
#include <utility>
#include <vector>

namespace Vela::System
{
namespace
{
void OnThreadEnded(void* mark);

// The callbacks of the live subscriptions and the key that marks threads, made on first use.
// They go at the image's unload (or the process's exit), after every subscription made after
// them: the key first, so that a thread that ends from then on calls nothing.
struct CSubscriptions
{
    CSubscriptions() { m_HasKey = pthread_key_create(&m_Key, &OnThreadEnded) == 0; }

    ~CSubscriptions()
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
        if (m_HasKey)
            pthread_key_delete(m_Key);
        m_HasKey = false;
    }

    CSubscriptions(CSubscriptions const&) = delete;
    CSubscriptions& operator=(CSubscriptions const&) = delete;

    Platform::Locks::CMutex m_Lock{Platform::Locks::ELock::ThreadEndSubscriptions};
    std::vector<std::function<void()> const*> m_Live;
    pthread_key_t m_Key{};
    bool m_HasKey = false;
};

CSubscriptions& GetSubscriptions()
{
    static CSubscriptions subscriptions;
    return subscriptions;
}

void OnThreadEnded(void*)
{
    CSubscriptions& subscriptions = GetSubscriptions();
    std::lock_guard<Platform::Locks::CMutex> const lock(subscriptions.m_Lock);
    for (std::function<void()> const* const ended : subscriptions.m_Live)
        (*ended)();
}
}

CThreadEndSubscription::CThreadEndSubscription(std::function<void()> ended)
    : m_Ended(std::move(ended))
{
    CSubscriptions& subscriptions = GetSubscriptions();
    std::lock_guard<Platform::Locks::CMutex> const lock(subscriptions.m_Lock);
    subscriptions.m_Live.push_back(&m_Ended);
}

CThreadEndSubscription::~CThreadEndSubscription()
{
    CSubscriptions& subscriptions = GetSubscriptions();
    std::lock_guard<Platform::Locks::CMutex> const lock(subscriptions.m_Lock);
    auto& live = subscriptions.m_Live;
    live.erase(std::remove(live.begin(), live.end(), &m_Ended), live.end());
}

void CThreadEndSubscription::MarkCallingThread()
{
    // The key changes only at the unload, when no subscription is left to mark a thread for.
    CSubscriptions& subscriptions = GetSubscriptions();
    if (subscriptions.m_HasKey && pthread_getspecific(subscriptions.m_Key) == nullptr)
        pthread_setspecific(subscriptions.m_Key, &subscriptions);
}
}
